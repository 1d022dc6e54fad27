// The folders of src/ stand on each other in layers (docs/hacking.md): a file may include headers of its
// own folder and of the layers below it, never of one above. A wrong include builds and runs, so only a
// look at the includes themselves keeps the layers as they are drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::set<std::string> kSubsystems = {"tnc", "tables", "map", "tx", "wxdf", "help", "gps"};

// The folders whose headers a file of the given folder may include.
bool mayInclude(const std::string& folder, const std::string& included) {
    if (included == folder || folder == "app") return true;
    if (folder == "platform") return false;
    if (folder == "core") return included == "platform";
    if (folder == "geo") return included == "core";
    return kSubsystems.count(folder) > 0 && included != "app";
}

TEST(Layers, NoFileIncludesAHeaderOfALayerAboveIt) {
    const fs::path src = fs::path(TAVR_SOURCE_DIR) / "src";
    const std::regex include(R"(^\s*#\s*include\s+"([a-z]+)/)");
    std::map<std::string, int> filesPerFolder;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const std::string folder = fs::relative(entry.path(), src).begin()->string();
        ++filesPerFolder[folder];
        std::ifstream in(entry.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            EXPECT_TRUE(mayInclude(folder, m[1].str()))
                << fs::relative(entry.path(), src).string() << ":" << n << " includes " << m[1] << "/";
        }
    }
    // The walk saw every layer, so a moved source tree cannot pass by finding nothing.
    for (const char* folder : {"app", "core", "geo", "gps", "help", "map", "platform", "tables", "tnc", "tx", "wxdf"})
        EXPECT_GT(filesPerFolder[folder], 0) << folder;
}

}  // namespace
