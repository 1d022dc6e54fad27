// A device on a serial channel that takes everything it is sent and never says a word.
#pragma once
#include <string>

#include "platform/Platform.h"

namespace tavr::test {

class SilentPort : public SerialPort {
public:
    explicit SilentPort(std::string& written) : written_(written) {}
    int32_t waiting() override { return 0; }
    std::string read(int32_t) override { return ""; }
    void write(std::string_view text) override { written_ += text; }
    int modemControl() override { return 3; }
    void setModemControl(int) override {}
    int takeError() override { return 0; }

private:
    std::string& written_;
};

}  // namespace tavr::test
