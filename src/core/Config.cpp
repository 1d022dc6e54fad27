#include "core/Config.h"

#include "core/DataFile.h"

namespace tavr {

std::string configFileNameFor(const std::string& commandTail) {
    const size_t slash = commandTail.find('/');
    std::string extension = slash == std::string::npos ? "TAV" : commandTail.substr(slash + 1, 3);
    while (!extension.empty() && extension.back() == ' ') extension.pop_back();
    return "\\CFIG403." + extension;
}

// The lines of the file are taken with the configuration dialogue; start-up only needs to know whether
// there is one.
void readConfiguration(Station& s) {
    s.st.lastError = 0;
    InputFile in(s, s.st.configFileName);
}

void firstRunQuestions(Station&) {}

}  // namespace tavr
