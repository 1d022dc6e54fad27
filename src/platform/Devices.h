// What stands behind "COM1:" and "COM2:": a real serial port, a TCP byte stream, the simulated TNC,
// a replayed receiver or nothing.
#pragma once
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace tavr {

// "" when the spec names a device that can be used, else a message saying what is wrong with it.
std::string checkDeviceSpec(const std::string& spec);

// Opens the device of a spec (see checkDeviceSpec); null with err set when it cannot be opened.
std::shared_ptr<SerialPort> openDevice(const std::string& spec, const std::string& baud, Clock& clock,
                                       const std::string& tncLogPath, int& err);

// Real serial port by device path at a baud rate, 8N1, no flow control.
std::shared_ptr<SerialPort> openSerialDevice(const std::string& path, const std::string& baud, int& err);
// Byte stream to HOST:PORT.
std::shared_ptr<SerialPort> openTcpPort(const std::string& hostPort, int& err);

// A port the station owns while the platform keeps the device (tests reach the device through it).
class SharedPort : public SerialPort {
public:
    explicit SharedPort(std::shared_ptr<SerialPort> device) : device_(std::move(device)) {}
    int32_t waiting() override { return device_->waiting(); }
    std::string read(int32_t n) override { return device_->read(n); }
    void write(std::string_view text) override { device_->write(text); }
    int modemControl() override { return device_->modemControl(); }
    void setModemControl(int value) override { device_->setModemControl(value); }
    int takeError() override { return device_->takeError(); }

private:
    std::shared_ptr<SerialPort> device_;
};

}  // namespace tavr
