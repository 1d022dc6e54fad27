// The station of a fuzz target: made once per run, and given back for every input as it was set up (its
// state, screen, clock and keys), so that an input costs what it exercises and not the making of a
// station. Its directory is made for the run and removed at its end, in memory where the machine has a
// memory file system, so that the files an input writes cost no disk.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>

#include "core/Station.h"
#include "platform/headless/HeadlessPlatform.h"

namespace tavr::fuzz {

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

class FuzzStation {
public:
    using Prepare = std::function<void(PlatformOptions&)>;
    // prepare writes the files the station finds in its directory (options.root, which holds MAPS) and may
    // name its devices; setUp makes it the station every input finds.
    explicit FuzzStation(const Prepare& prepare = {}, const std::function<void(Station&)>& setUp = {})
        : platform(inNewDirectory(prepare)), s(platform) {
        if (setUp) setUp(s);
        keep();
    }
    ~FuzzStation() {
        std::error_code ignored;
        std::filesystem::remove_all(root(), ignored);
    }
    FuzzStation(const FuzzStation&) = delete;
    FuzzStation& operator=(const FuzzStation&) = delete;

    // The station as it is now is the one every input starts from.
    void keep() {
        state_ = s.st;
        screen_ = s.screen();
        now_ = platform.clock().now();
    }
    // The station as it was kept, with no keys waiting.
    Station& reset() {
        s.st = state_;
        s.screen() = screen_;
        platform.setNow(now_);
        while (!platform.script().takeKey().empty()) {
        }
        return s;
    }
    const std::string& root() const { return platform.options().root; }

    HeadlessPlatform platform;
    Station s;

private:
    static PlatformOptions inNewDirectory(const Prepare& prepare) {
        const std::filesystem::path memory = "/dev/shm";
        const std::filesystem::path base =
            ::access(memory.c_str(), W_OK) == 0 ? memory : std::filesystem::temp_directory_path();
        std::string tmpl = (base / "tavr-fuzz-XXXXXX").string();
        PlatformOptions o;
        o.root = ::mkdtemp(tmpl.data());
        std::filesystem::create_directories(o.root + "/MAPS");
        if (prepare) prepare(o);
        return o;
    }

    ProgramState state_;
    Framebuffer screen_;
    double now_ = 0;
};

}  // namespace tavr::fuzz
