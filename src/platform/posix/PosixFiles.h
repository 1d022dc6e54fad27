// Station files in a directory of the machine, under the DOS names the station uses.
#pragma once
#include <string>

#include "platform/Platform.h"

namespace tavr {

class PosixFiles : public Files {
public:
    PosixFiles(std::string root, std::string dataDir) : root_(std::move(root)), dataDir_(std::move(dataDir)) {}
    int read(const std::string& name, std::string& contents) override;
    int readData(const std::string& name, std::string& contents) override;
    int write(const std::string& name, std::string_view contents) override;
    int remove(const std::string& name) override;
    std::vector<std::string> list(const std::string& pattern) override;
    void removeLeftovers() override;

    // The path of a station name inside base: drive letter dropped, backslashes as separators, every
    // part matched without regard to case against what exists. 0, or 64 for a name that is not allowed
    // (empty, "..", control characters, wildcards), or 76 when a directory on the way does not exist.
    static int resolve(const std::string& base, const std::string& name, std::string& path);

private:
    std::string root_, dataDir_;
};

// DOS wildcard match ("*" and "?") without regard to case.
bool wildcardMatch(const std::string& pattern, const std::string& name);

}  // namespace tavr
