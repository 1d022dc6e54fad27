/*
 * Opens the devices behind the two COM channels and keeps a shared reference to each, while the
 * caller gets only a SharedPort around it. That way the platform can still reach a device, and
 * collect its wake, after the caller has dropped its port.
 */
#include "platform/BasePlatform.h"

#include "platform/Devices.h"
#include "platform/posix/PosixFiles.h"

namespace tavr {

bool displayAccepts(ScreenMode best, ScreenMode mode) {
    if (mode == ScreenMode::Ega) return best == ScreenMode::Ega;
    if (mode == ScreenMode::Cga) return best != ScreenMode::Mono;
    return true;
}

BasePlatform::BasePlatform(const PlatformOptions& options)
    : options_(options), files_(std::make_unique<PosixFiles>(options.root, options.dataDir)),
      random_(options.seed) {}

BasePlatform::~BasePlatform() = default;

std::unique_ptr<SerialPort> BasePlatform::openPort(const std::string& name, const std::string& baud, int& err) {
    err = 0;
    int com = 0;
    if (name.size() >= 4 && (name.compare(0, 3, "COM") == 0 || name.compare(0, 3, "com") == 0)) com = name[3] - '0';
    if (com != 1 && com != 2) {
        err = err::kBadFileName;
        return nullptr;
    }
    auto device = openDevice(com == 1 ? options_.com1 : options_.com2, baud, clock(),
                             com == 1 ? options_.tncLog : "", err);
    // Stored even when null: a failed open also lets go of the device the channel had before, and
    // deviceWakes then passes over it.
    devices_[com - 1] = device;
    if (!device) return nullptr;
    return std::make_unique<SharedPort>(device);
}

std::vector<PortWake> BasePlatform::deviceWakes() const {
    std::vector<PortWake> wakes;
    for (const auto& d : devices_)
        if (d) wakes.push_back(d->wake());
    return wakes;
}

}  // namespace tavr
