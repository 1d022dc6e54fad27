// Placeholder until the serial and TCP devices are written.
#include "platform/Devices.h"

namespace tavr {

std::shared_ptr<SerialPort> openSerialDevice(const std::string&, const std::string&, int& err) {
    err = err::kDeviceIo;
    return nullptr;
}

std::shared_ptr<SerialPort> openTcpPort(const std::string&, int& err) {
    err = err::kDeviceIo;
    return nullptr;
}

}  // namespace tavr
