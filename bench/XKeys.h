// A second client of an X server that presses keys in the station's window, as the operator would.
#pragma once
#include <string>

namespace tavr::bench {

class XKeys {
public:
    explicit XKeys(const std::string& display);
    ~XKeys();
    XKeys(const XKeys&) = delete;
    XKeys& operator=(const XKeys&) = delete;
    // Finds the window titled "tavr"; false while there is none.
    bool findWindow();
    // Presses and releases the key of a letter in the window.
    void press(char letter);

private:
    void* display_ = nullptr;
    unsigned long window_ = 0;
};

}  // namespace tavr::bench
