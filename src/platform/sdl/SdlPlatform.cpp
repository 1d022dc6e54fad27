// Placeholder until the window backend is written.
#include "platform/sdl/SdlPlatform.h"

#include <stdexcept>

namespace tavr {

class SdlPlatform::Impl {};

SdlPlatform::SdlPlatform(const PlatformOptions& options, const WindowOptions&) : BasePlatform(options) {
    throw std::runtime_error("no window backend yet");
}
SdlPlatform::~SdlPlatform() = default;
Display& SdlPlatform::display() { throw std::runtime_error("no window"); }
Keyboard& SdlPlatform::keyboard() { throw std::runtime_error("no window"); }
Shell& SdlPlatform::shell() { throw std::runtime_error("no window"); }
Speaker& SdlPlatform::speaker() { throw std::runtime_error("no window"); }
Clock& SdlPlatform::clock() { throw std::runtime_error("no window"); }
Script& SdlPlatform::script() { throw std::runtime_error("no window"); }

}  // namespace tavr
