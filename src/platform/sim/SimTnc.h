// The simulated TNC behind a serial channel: monitored packets of a scenario come at their times, and
// every line the station writes is logged with the time it was written.
#pragma once
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "platform/sim/TimedLines.h"

namespace tavr {

class SimTnc : public SerialPort {
public:
    struct Written {
        double time;       // local clock seconds
        std::string text;  // one line as written, without its carriage return; control-C as "^C"
    };

    SimTnc(const std::string& scenario, Clock& clock, std::string logPath = "");
    int32_t waiting() override;
    std::string read(int32_t n) override;
    void write(std::string_view text) override;
    int modemControl() override { return modem_; }
    void setModemControl(int value) override { modem_ = value & 0xFF; }
    int takeError() override { return 0; }

    // Makes the TNC send text now, as if it had heard it.
    void inject(const std::string& text) { rx_ += text; }
    const std::vector<Written>& written() const { return written_; }
    // Just the texts of the written lines, in order.
    std::vector<std::string> writtenLines() const;

private:
    void logLine(const std::string& text);

    Clock& clock_;
    double opened_;
    TimedFeed feed_;
    std::string rx_, partial_, logPath_;
    std::vector<Written> written_;
    int modem_ = 3;
};

// A receiver (GPS, weather station, DF unit) that sends the timed lines of a file.
class ReplayPort : public SerialPort {
public:
    ReplayPort(const std::string& text, Clock& clock);
    int32_t waiting() override;
    std::string read(int32_t n) override;
    void write(std::string_view) override {}
    int modemControl() override { return modem_; }
    void setModemControl(int value) override { modem_ = value & 0xFF; }
    int takeError() override { return 0; }
    void inject(const std::string& text) { rx_ += text; }

private:
    Clock& clock_;
    double opened_;
    TimedFeed feed_;
    std::string rx_;
    int modem_ = 3;
};

}  // namespace tavr
