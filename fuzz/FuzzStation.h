// The station directory of a fuzz target: made once per run, with a MAPS directory, and the bytes of an
// input written into its files.
#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace tavr::fuzz {

inline std::string makeStationDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavr-fuzz-XXXXXX").string();
    std::string dir = ::mkdtemp(tmpl.data());
    std::filesystem::create_directories(dir + "/MAPS");
    return dir;
}

inline void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace tavr::fuzz
