#include "platform/Screenshot.h"

#include <algorithm>
#include <cctype>

#include "platform/Ascii.h"

namespace tavr {

namespace {

// The number of a name of the form SHOTnnnn.PNG, in any case; 0 for any other name.
int shotNumber(const std::string& name) {
    const std::string n = upper(name);
    if (n.size() != 12 || !n.starts_with("SHOT") || !n.ends_with(".PNG")) return 0;
    int number = 0;
    for (size_t i = 4; i < 8; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(n[i]))) return 0;
        number = number * 10 + (n[i] - '0');
    }
    return number;
}

}  // namespace

std::string saveScreenshot(Files& files, Framebuffer& screen) {
    int highest = 0;
    for (const std::string& name : files.list("SHOT*.PNG")) highest = std::max(highest, shotNumber(name));
    const std::string number = std::to_string(highest + 1);
    const std::string name = "SHOT" + std::string(4 - std::min<size_t>(number.size(), 4), '0') + number + ".PNG";
    const std::string image = pngImage(screen);
    const bool saved = highest < 9999 && !image.empty() && files.write(name, image) == 0;
    const int row = screen.cursorRow(), col = screen.cursorCol();
    // Beside the readout, where the station's notices and the ToGo box at the right do not overwrite it.
    screen.printAt(1, 18, saved ? " " + name + " saved " : std::string(" Screenshot not saved "));
    screen.locate(row, col);
    return saved ? name : "";
}

}  // namespace tavr
