// The parts of a platform that the window and the headless backend share: station files, the shell,
// random numbers and the devices on the two serial channels.
#pragma once
#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace tavr {

struct PlatformOptions {
    std::string root = ".";       // station directory
    std::string dataDir;          // installed read-only data; empty for none
    std::string com1 = "none";    // device specs, see Devices.h
    std::string com2 = "none";
    std::string tncLog;           // log of what the station wrote to a simulated TNC
    uint64_t seed = 1;            // random numbers
};

// Whether a display whose best graphics mode is best sets mode; the text mode it always sets.
bool displayAccepts(ScreenMode best, ScreenMode mode);

class MersenneRandom : public Random {
public:
    explicit MersenneRandom(uint64_t seed) : engine_(seed) {}
    double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 engine_;
};

class BasePlatform : public Platform {
public:
    explicit BasePlatform(const PlatformOptions& options);
    ~BasePlatform() override;
    Files& files() override { return *files_; }
    Random& random() override { return random_; }
    std::unique_ptr<SerialPort> openPort(const std::string& name, const std::string& baud, int& err) override;
    // The device last opened on channel "COM1:" (1) or "COM2:" (2), or null.
    std::shared_ptr<SerialPort> device(int com) const { return devices_.at(com - 1); }
    // What the devices of both channels wait on (see SerialPort::wake).
    std::vector<PortWake> deviceWakes() const;
    const PlatformOptions& options() const { return options_; }

protected:
    PlatformOptions options_;

private:
    std::unique_ptr<Files> files_;
    MersenneRandom random_;
    std::array<std::shared_ptr<SerialPort>, 2> devices_;
};

}  // namespace tavr
