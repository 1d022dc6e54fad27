/*
 * Maps station names onto real paths under a root directory and reads, writes, deletes and lists
 * files there. Each operation on a named file first calls resolve, which matches the name part by
 * part against the directory entries, and then makes its system calls, returning 0 or an err code.
 * Writing goes through a temporary file; list hides such files, and removeLeftovers deletes those
 * an interrupted write left behind.
 */
#include "platform/posix/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <strings.h>

#include "platform/Ascii.h"

namespace tavr {

namespace {

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The entry of dir whose name equals part without regard to case; part itself when there is none.
std::string matchEntry(const std::string& dir, const std::string& part) {
    // A directory that cannot be opened yields part unchanged, so the failure shows up later, when
    // the path is used.
    DIR* d = ::opendir(dir.c_str());
    if (!d) return part;
    std::string found = part;
    std::vector<std::string> candidates;
    while (dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, part.c_str()) == 0) candidates.emplace_back(e->d_name);
    }
    ::closedir(d);
    if (!candidates.empty()) {
        // An exact match wins; otherwise the first in sorted order, so the choice is stable.
        if (std::find(candidates.begin(), candidates.end(), part) == candidates.end()) {
            // Byte order puts capitals first: for "Ev.bk", the entries "ev.bk" and "EV.BK" give
            // "EV.BK".
            std::sort(candidates.begin(), candidates.end());
            found = candidates.front();
        }
    }
    return found;
}

// "c:\ev.bk" is "\ev.bk": the station directory is the whole drive.
std::string withoutDrive(const std::string& name) {
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) return name.substr(2);
    return name;
}

int errorFromErrno(int e, bool forDirectory) {
    switch (e) {
        // For a read or delete the file itself is missing; for a write, which creates its file,
        // ENOENT means the directory is missing.
        case ENOENT: return forDirectory ? err::kPathNotFound : err::kFileNotFound;
        case ENOTDIR: return err::kPathNotFound;
        case EISDIR:
        case ENAMETOOLONG:
        case EINVAL: return err::kBadFileName;
        case EACCES:
        case EPERM:
        case EROFS: return err::kPermissionDenied;
        case ENOSPC:
        case EDQUOT: return err::kDiskFull;
        default: return err::kDeviceIo;
    }
}

int readWhole(const std::string& path, std::string& contents) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errorFromErrno(errno, false);
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return err::kBadFileName;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's string as it was; a
    // later read error leaves it partly filled.
    contents.clear();
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            return err::kDeviceIo;
        }
        if (n == 0) break;
        contents.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return 0;
}

// A file is written whole under this name beside it first, and renamed over the old one.
constexpr std::string_view kTemporary = ".tmp~";

// The names in a directory, without "." and "..".
std::vector<std::string> entries(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = ::opendir(dir.c_str());
    if (!d) return names;
    while (dirent* e = ::readdir(d)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..") names.push_back(n);
    }
    ::closedir(d);
    return names;
}

// Uses lstat, so a symbolic link is not a regular file and removeLeftovers passes it by.
bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        const ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return err::kDeviceIo;
        data.remove_prefix(static_cast<size_t>(n));
    }
    return 0;
}

}  // namespace

bool wildcardMatch(const std::string& pattern, const std::string& name) {
    // star is the position of the last '*' met, mark the place in name where the text after it is
    // tried. On a mismatch the '*' takes one more character and matching restarts behind it. With
    // "*.BK" and "a.b.bk", the try at the first dot fails at the second dot against 'K', so mark
    // moves on until ".bk" fits at 3.
    size_t p = 0, n = 0, star = std::string::npos, mark = 0;
    auto same = [](char a, char b) { return upper(a) == upper(b); };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

int PosixFiles::resolve(const std::string& base, const std::string& name, std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    // The added backslash ends the last part, so it is stored like the others; empty parts from
    // leading or doubled separators drop out.
    for (char c : withoutDrive(name) + "\\") {
        if (c == '\\' || c == '/') {
            // Blanks that pad a DOS name are not part of it: "CFIG403.X  " is CFIG403.X.
            const std::string_view bare = withoutTrailingBlanks(part);
            if (!bare.empty() && bare != ".") parts.emplace_back(bare);
            part.clear();
        } else if (static_cast<unsigned char>(c) < 32 || c == 127 || c == '*' || c == '?') {
            return err::kBadFileName;  // wildcards belong to patterns, never to the name of one file
        } else {
            part += c;
        }
    }
    if (parts.empty()) return err::kBadFileName;
    path = base;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "..") return err::kBadFileName;  // the station never leaves its directory
        // Each part is looked up in the directory found so far. The last may be missing and then
        // keeps its spelling, so write can create it: "C:\LOGS/New.bk" with a directory "logs"
        // becomes base + "/logs/New.bk".
        path += "/" + matchEntry(path, parts[i]);
        if (i + 1 < parts.size() && !isDirectory(path)) return err::kPathNotFound;
    }
    return 0;
}

int PosixFiles::read(const std::string& name, std::string& contents) {
    std::string path;
    if (int e = resolve(root_, name, path)) return e;
    return readWhole(path, contents);
}

int PosixFiles::readData(const std::string& name, std::string& contents) {
    const int e = read(name, contents);
    // The data directory is a fallback only for a missing file or path; any other error stands. If
    // the fallback fails too, the caller gets the first error.
    if ((e != err::kFileNotFound && e != err::kPathNotFound) || dataDir_.empty()) return e;
    std::string path;
    if (resolve(dataDir_, name, path) != 0) return e;
    return readWhole(path, contents) == 0 ? 0 : e;
}

int PosixFiles::write(const std::string& name, std::string_view contents) {
    std::string path;
    if (int e = resolve(root_, name, path)) return e;
    if (isDirectory(path)) return err::kBadFileName;
    // The same directory means the same file system, which rename needs to replace the old file in
    // one step.
    const std::string temp = path + std::string(kTemporary);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errorFromErrno(errno, true);
    int e = writeAll(fd, contents);
    // The data must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    if (e == 0 && ::fsync(fd) != 0) e = err::kDeviceIo;
    if (::close(fd) != 0 && e == 0) e = err::kDeviceIo;
    if (e == 0 && ::rename(temp.c_str(), path.c_str()) != 0) e = errorFromErrno(errno, true);
    if (e != 0) ::unlink(temp.c_str());
    return e;
}

int PosixFiles::remove(const std::string& name) {
    std::string path;
    if (int e = resolve(root_, name, path)) return e;
    if (::unlink(path.c_str()) != 0) return errorFromErrno(errno, false);
    return 0;
}

std::vector<std::string> PosixFiles::list(const std::string& pattern) {
    std::vector<std::string> names;
    const std::string rest = withoutDrive(pattern);
    const size_t cut = rest.find_last_of("\\/");
    std::string dir = root_;
    // A separator at position 0 means the root itself. "c:\logs\*.bk" becomes "\logs\*.bk" with
    // cut 5, so "\logs" is resolved and the mask is "*.bk".
    if (cut != std::string::npos && cut > 0 &&
        (resolve(root_, rest.substr(0, cut), dir) != 0 || !isDirectory(dir)))
        return names;
    const std::string mask = cut == std::string::npos ? rest : rest.substr(cut + 1);
    for (const std::string& n : entries(dir))
        if (!n.ends_with(kTemporary) && wildcardMatch(mask, n) && !isDirectory(dir + "/" + n)) names.push_back(n);
    std::sort(names.begin(), names.end());
    return names;
}

// Looks in the root and its direct subdirectories, no deeper. It must not run during a write,
// whose temporary file it would delete before the rename.
void PosixFiles::removeLeftovers() {
    std::vector<std::string> dirs{root_};
    for (const std::string& n : entries(root_))
        if (isDirectory(root_ + "/" + n)) dirs.push_back(root_ + "/" + n);
    for (const std::string& dir : dirs)
        for (const std::string& n : entries(dir))
            if (n.ends_with(kTemporary) && isRegularFile(dir + "/" + n)) ::unlink((dir + "/" + n).c_str());
}

}  // namespace tavr
