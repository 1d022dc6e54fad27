// What stands behind "COM1:" and "COM2:": a real serial port, a TCP byte stream, a KISS TNC on either,
// the gpsd daemon, the simulated TNC, a replayed receiver or nothing.
#pragma once
#include <memory>
#include <string>

#include "platform/Platform.h"

namespace tavr {

// "" when a device given as to --com1 or --com2 (a serial path, kiss:, tcp:, kiss-tcp:, gpsd:, sim-tnc:,
// replay: or none) can be used, else a message saying what is wrong with it.
std::string checkDeviceSpec(const std::string& spec);

// Opens the device so named (see checkDeviceSpec); null with err set when it cannot be opened.
std::shared_ptr<SerialPort> openDevice(const std::string& spec, const std::string& baud, Clock& clock,
                                       const std::string& tncLogPath, int& err);

// Real serial port by device path at a baud rate ("300" to "115200"), 8N1, no flow control. err 64 for
// a rate the port cannot run at, 57 when the device cannot be opened.
std::shared_ptr<SerialPort> openSerialDevice(const std::string& path, const std::string& baud, int& err);
// Byte stream to HOST:PORT. err 64 when hostPort is not of that form, 57 when no connection was made.
// The greeting is written first on every connection made (the first and each one made again).
std::shared_ptr<SerialPort> openTcpPort(const std::string& hostPort, int& err, const std::string& greeting = "");
// Splits "HOST:PORT" ("[::1]:8001" for an IPv6 address); false unless both parts are there and PORT is
// a number from 1 to 65535.
bool splitHostPort(const std::string& hostPort, std::string& host, std::string& port);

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
    bool lost() override { return device_->lost(); }
    PortWake wake() override { return device_->wake(); }

private:
    std::shared_ptr<SerialPort> device_;
};

}  // namespace tavr
