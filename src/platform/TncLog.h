// The transcript of the TNC's side of the link that --tnc-log keeps, for any kind of TNC: one line an event,
// "HH:MM:SS.cc KIND TEXT", with control characters shown in caret form so that every line stays one line.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace tavr {

// Text with its control characters as "^" and a letter (^M, ^J, ^? for delete) and bytes from 128 up as
// "\xHH", so that it shows every byte and can never act on a terminal.
std::string visibleText(std::string_view text);

class TncLog {
public:
    // Starts the file afresh.
    TncLog(std::string path, Clock& clock);
    void event(std::string_view kind, std::string_view text = {});

private:
    std::string path_;
    Clock& clock_;
};

// The transcript of a TNC the station talks to in text (a serial or TCP TNC): each line the station wrote
// up to its carriage return as "out" (a control-C as "^C" of its own), each line the TNC sent as "in", and
// "dev lost" / "dev back" when the device goes away and comes back.
class LoggedPort : public SerialPort {
public:
    LoggedPort(std::shared_ptr<SerialPort> device, std::unique_ptr<TncLog> log)
        : device_(std::move(device)), log_(std::move(log)) {}
    int32_t waiting() override;
    std::string read(int32_t n) override;
    void write(std::string_view text) override;
    int modemControl() override { return device_->modemControl(); }
    void setModemControl(int value) override { device_->setModemControl(value); }
    int takeError() override { return device_->takeError(); }
    bool lost() override;

private:
    static constexpr size_t kLongestLine = 4096;

    std::shared_ptr<SerialPort> device_;
    std::unique_ptr<TncLog> log_;
    std::string out_, in_;
    bool lost_ = false;
};

}  // namespace tavr
