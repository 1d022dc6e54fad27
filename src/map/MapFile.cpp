/*
 * Reads map files and the map list from text and writes them back as text. The two parsers do not
 * fail: they return what was usable along with a list of problems, each under the line it was
 * found on. A line goes through its own ItemReader, numbers are checked one at a time, and entry
 * lines share one reader for a name and three numbers. The writers produce the layout that the
 * parsers expect and clean names and comments first, so that a stray comma or line end cannot
 * shift what follows.
 */
#include "map/MapFile.h"

#include <cmath>
#include <optional>

#include "core/ItemReader.h"
#include "core/NumberText.h"
#include "core/Text.h"

namespace tavr {

namespace {

constexpr size_t kProblemsKept = 20;

// The problems of one file: the first few in full, the rest counted.
class Problems {
public:
    explicit Problems(std::vector<std::string>& out) : out_(out) {}
    ~Problems() {
        if (more_ > 0) out_.push_back("and " + std::to_string(more_) + " more problems");
    }
    void add(int line, const std::string& what) {
        if (out_.size() < kProblemsKept) out_.push_back("line " + std::to_string(line) + ": " + what);
        else ++more_;
    }

private:
    // The caller's list, which has to outlive this object because the destructor still uses it.
    std::vector<std::string>& out_;
    int more_ = 0;
};

// An item as it can be shown in a problem: printable characters only, not too long.
std::string shown(const std::string& item) {
    std::string out = "\"";
    for (size_t i = 0; i < item.size() && i < 16; ++i) {
        const unsigned char c = static_cast<unsigned char>(item[i]);
        out += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    return out + (item.size() > 16 ? "...\"" : "\"");
}

std::optional<double> numberOf(const std::string& item) {
    // strtod alone stops at the first character it cannot use and would turn "12abc" into 12, so
    // the whole item is checked first.
    if (!isNumberText(item)) return std::nullopt;
    const double v = std::strtod(item.c_str(), nullptr);
    // strtod returns infinity for a value too large for a double; such an item counts as no
    // number.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

// The next number item of a line, or a problem.
std::optional<double> readNumberItem(ItemReader& items, int line, Problems& problems) {
    const std::string item = items.readNumberText();
    const std::optional<double> v = numberOf(item);
    if (!v) problems.add(line, shown(item) + " is not a number");
    return v;
}

bool blankLine(const std::string& line) { return ItemReader(line).onlyBlanksLeft(); }

// A number as written in map files: the station's number form without its blanks.
std::string plain(double v) {
    std::string t = numberTextBare(v);
    if (t[0] == ' ') t.erase(0, 1);
    return t;
}

// Control characters (line ends above all) never reach a written line.
std::string oneLine(std::string text) {
    // The cast keeps bytes above 127 from comparing as negative where char is signed; they would
    // be blanked too.
    for (char& c : text)
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    return text;
}

// Commas and quotes become blanks because they would split or quote the item when the line is read
// again. Leading blanks go before the cut, so they do not use up the length, and trailing ones
// after it, since the cut can leave a blank at the end. The result may be empty.
std::string cleanName(std::string name, size_t length) {
    name = oneLine(std::move(name));
    for (char& c : name)
        if (c == ',' || c == '"') c = ' ';
    const size_t first = name.find_first_not_of(' ');
    name = first == std::string::npos ? "" : name.substr(first, length);
    return std::string(withoutTrailingBlanks(name));
}

// The items of an entry line: a name and up to three numbers.
struct NamedNumbers {
    std::string name;
    // Latitude, longitude and a range, in the order they stand on the line.
    double values[3] = {0, 0, 0};
};

// All or nothing: the first bad number is reported and the whole entry is dropped.
std::optional<NamedNumbers> readNamedNumbers(const std::string& text, int line, Problems& problems) {
    ItemReader items(text);
    NamedNumbers out;
    out.name = items.readItem();
    for (double& v : out.values) {
        const std::optional<double> n = readNumberItem(items, line, problems);
        if (!n) return std::nullopt;
        v = *n;
    }
    return out;
}

std::vector<std::string> splitLines(std::string text) {
    ItemReader lines(std::move(text));
    std::vector<std::string> out;
    while (!lines.eof()) out.push_back(lines.readLine());
    return out;
}

}  // namespace

// One reader hands out the lines for the header, the vectors and the labels in turn, so each part
// starts where the one before stopped. line goes up with each line taken, which keeps the numbers
// in the problems right.
MapFileReading parseMapFile(std::string text) {
    MapFileReading out;
    MapFile& map = out.map;
    Problems problems(out.problems);
    ItemReader lines(std::move(text));
    int line = 0;

    float header[7] = {0, 0, 0, 0, 0, 0, 0};
    for (float& value : header) {
        ++line;
        if (lines.eof()) {
            problems.add(line, "the file ends inside the header");
            return out;
        }
        ItemReader items(lines.readLine());
        // Only the first item counts, so text may follow the number. A bad number leaves the value
        // at 0 and reading goes on.
        if (const std::optional<double> v = readNumberItem(items, line, problems)) value = static_cast<float>(*v);
    }
    map.refLat = header[0];
    map.refLon = header[1];
    map.S = header[2];
    map.range = header[3];
    ++line;
    map.comment = lines.readLine();
    if (!(map.S > 0)) {
        problems.add(3, "the resolution must be above 0; the map has no usable records");
        return out;
    }

    // The vector part: records take the next two items wherever they stand; a colour record takes a third
    // and ends its line. A bad item drops the rest of its line and the record it was part of.
    std::vector<double> record;
    bool vectorsEnded = false;
    while (!vectorsEnded && !lines.eof()) {
        ++line;
        ItemReader items(lines.readLine());
        while (!items.onlyBlanksLeft()) {
            const std::optional<double> v = readNumberItem(items, line, problems);
            if (!v) {
                record.clear();
                break;
            }
            // A record may run over a line end: "10,20,30" followed by "40" gives the points 10,20
            // and 30,40.
            record.push_back(*v);
            // The unrounded value decides: 0.3 makes a point, which is then refused for rounding
            // to 0, while an exact 0 waits for its third item.
            if (record.size() == 2 && record[0] != 0) {
                const double px = std::round(record[0]), py = record[1];
                // Checked before the conversion, because casting a double outside the range of
                // int16_t is undefined.
                if (px < INT16_MIN || px > INT16_MAX || py < INT16_MIN || py > INT16_MAX)
                    problems.add(line, "the point " + plain(record[0]) + "," + plain(py) + " is out of range");
                else if (px == 0)  // stored, it would read as a colour record and black out the line after it
                    problems.add(line, "the point " + plain(record[0]) + "," + plain(py) + " rounds to 0 east");
                else
                    map.records.push_back({static_cast<int16_t>(px), static_cast<float>(py), 0});
                record.clear();
            } else if (record.size() == 3) {
                double colour = record[2];
                // The record is kept with a substitute colour, since it also breaks the line being
                // drawn and may be the terminator: "0,-1,99" still ends the vectors.
                if (colour != std::round(colour) || colour < 0 || colour > 15) {
                    problems.add(line, "the colour " + plain(colour) + " is not 0 to 15; drawn as 15");
                    colour = 15;
                }
                map.records.push_back({0, static_cast<float>(record[1]), static_cast<int16_t>(colour)});
                // The terminator is stored like other colour records, so it is there when the map
                // is written again.
                vectorsEnded = record[1] == -1;
                record.clear();
                break;  // the rest of a colour record's line is free text
            }
        }
    }
    // For example a last line "0,5" with no colour after it; the partial record is not stored.
    if (!record.empty()) problems.add(line, "the file ends inside a record");
    if (!vectorsEnded) problems.add(line, "the vectors have no terminating record (0,-1,colour)");

    while (!lines.eof()) {
        ++line;
        const std::string text = lines.readLine();
        if (blankLine(text)) continue;
        // A bad label costs only its own line; the labels after it are still read.
        if (const std::optional<NamedNumbers> label = readNamedNumbers(text, line, problems))
            map.labels.push_back({label->name.substr(0, kLabelNameLength), static_cast<float>(label->values[0]),
                                  static_cast<float>(label->values[1]), static_cast<float>(label->values[2])});
    }
    return out;
}

// The same cleaning that mapFileText applies, so a name that has been through here is written
// unchanged.
std::string mapLabelName(std::string name) { return cleanName(std::move(name), kLabelNameLength); }

std::string mapFileText(const MapFile& map) {
    std::string out;
    out += numberText(map.refLat) + "reference latitude, degrees north\r\n";
    out += numberText(map.refLon) + "reference longitude, degrees west\r\n";
    out += numberText(map.S) + "points per degree\r\n";
    out += numberText(map.range) + "range, miles\r\n";
    out += numberText(static_cast<double>(map.records.size())) + "records\r\n";
    out += numberText(static_cast<double>(map.labels.size())) + "labels\r\n";
    // Fills the seventh header line; without it the parser would take the comment for a number.
    out += " 0 reserved\r\n";
    out += oneLine(map.comment) + "\r\n";
    // No terminator is added here. The records must already end with a colour record whose py is
    // -1, or the labels would be read as vectors.
    for (const MapRecord& r : map.records) {
        if (r.isColour()) out += "0," + plain(r.py) + "," + std::to_string(r.colour) + "\r\n";
        else out += std::to_string(r.px) + "," + plain(r.py) + "\r\n";
    }
    for (const MapLabel& l : map.labels)
        out += mapLabelName(l.name) + "," + plain(l.lat) + "," + plain(l.lon) + "," + plain(l.maxRange) + "\r\n";
    return out;
}

MapListReading parseMapList(std::string text) {
    MapListReading out;
    Problems problems(out.problems);
    const std::vector<std::string> lines = splitLines(std::move(text));
    // The targets in file order; a bad number leaves its field at its initial value.
    float* view[3] = {&out.lat, &out.lon, &out.range};
    for (int i = 0; i < 3; ++i) {
        if (static_cast<size_t>(i) >= lines.size()) {
            problems.add(i + 1, "the file ends before the default view");
            return out;
        }
        ItemReader items(lines[i]);
        if (const std::optional<double> v = readNumberItem(items, i + 1, problems)) *view[i] = static_cast<float>(*v);
    }
    size_t i = 4;  // line 4 is always skipped, whatever follows its number
    while (i < lines.size() && lines[i] != "* BEGIN *") ++i;
    if (i >= lines.size()) {
        problems.add(static_cast<int>(lines.size()), "there is no \"* BEGIN *\" line before the maps");
        return out;
    }
    // Starts after the marker line. Once the list is full, further lines are ignored without a
    // problem.
    for (++i; i < lines.size() && out.entries.size() < kMapListCapacity; ++i) {
        const int line = static_cast<int>(i) + 1;
        if (blankLine(lines[i])) continue;
        const std::optional<NamedNumbers> entry = readNamedNumbers(lines[i], line, problems);
        if (!entry || entry->name.starts_with("*")) continue;
        out.entries.push_back({entry->name.substr(0, kMapNameLength), static_cast<float>(entry->values[0]),
                               static_cast<float>(entry->values[1]), static_cast<float>(entry->values[2])});
    }
    return out;
}

std::string mapListText(float lat, float lon, float range) {
    return numberText(lat) + "default centre latitude, degrees north\r\n" + numberText(lon) +
           "default centre longitude, degrees west\r\n" + numberText(range) + "default range, miles\r\n" +
           " 0 the maps follow, the largest first\r\n* BEGIN *\r\n";
}

// Replaces the entries of the same cleaned name, or adds a new one, keeping the larger ranges
// first. Without a marker line it returns false and leaves text as it was.
bool addMapListEntry(std::string& text, const MapListEntry& entry) {
    std::vector<std::string> lines = splitLines(text);
    size_t begin = 4;
    while (begin < lines.size() && lines[begin] != "* BEGIN *") ++begin;
    if (begin >= lines.size()) return false;

    const std::string name = cleanName(entry.name, kMapNameLength);
    // Lines that cannot be read stay in the list; their problems go to this scratch list and are
    // dropped.
    std::vector<std::string> unused;
    Problems quiet(unused);
    const auto entryAt = [&](size_t i) { return readNamedNumbers(lines[i], 0, quiet); };
    // Runs from the end so that erasing a line does not move those still to be looked at.
    for (size_t i = lines.size(); i-- > begin + 1;) {
        const std::optional<NamedNumbers> old = entryAt(i);
        if (old && cleanName(old->name, kMapNameLength) == name)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
    }
    // The new line goes before the first smaller range, after equal ones: 100 added to 500, 100,
    // 20 lands before 20. As at only moves past lines that are not blank, blank lines at the end
    // stay behind the new entry.
    size_t at = begin + 1;
    for (size_t i = begin + 1; i < lines.size(); ++i) {
        const std::optional<NamedNumbers> old = entryAt(i);
        if (old && old->values[2] < entry.range) break;
        if (!blankLine(lines[i])) at = i + 1;
    }
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at),
                 name + "," + plain(entry.lat) + "," + plain(entry.lon) + "," + plain(entry.range));
    text.clear();
    for (const std::string& l : lines) text += l + "\r\n";
    return true;
}

}  // namespace tavr
