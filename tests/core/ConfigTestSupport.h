// What the tests of the configuration file and of its dialogs share: the settings the file holds, its
// lines, and a station as start-up leaves it before the file is read.
#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/ClockTexts.h"
#include "core/Config.h"
#include "support/TestStation.h"

namespace tavr::test {

// Every setting the configuration file holds (auxActive is derived when reading), for comparisons.
inline std::string settings(const ProgramState& st) {
    std::ostringstream o;
    o.precision(9);
    o << st.positList[0].trimmed() << '|' << st.myCall.str() << '|' << st.tncPort << '|' << st.tncMode << '|'
      << st.tncIsAea << st.tncAttached << '|' << st.tncBaud << '|' << st.satnavMode << '|' << st.centreLat << ','
      << st.centreLon << ',' << st.range << '|' << st.unprotoPath << '|' << st.reservedLine13 << '|' << st.hfMode
      << st.gpsMode << '|' << st.auxPort << '|' << st.singlePortMode << st.hardwareSinglePortMode << '|'
      << st.auxBaud << '|' << st.wxStationMode << st.dfUnitMode << '|' << st.rainGaugeUnit << ','
      << st.auxReadInterval << ',' << st.fixedReportPeriod << '|' << st.utcOffset << '|' << st.quietMode;
    return o.str();
}

inline std::vector<std::string> fileLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the file ends with a line end";
    return lines;
}

// The text at the start of a screen row (or a dump from that row on).
inline void expectStart(const std::string& row, const std::string& text) { EXPECT_EQ(row.substr(0, text.size()), text); }

// A station as start-up leaves it before the configuration is read: the clock texts are set.
inline void prepare(TestStation& t, const std::string& commandTail = "") {
    renewClockTexts(t.s);
    t.s.st.configFileName = configFileNameFor(commandTail);
}

}  // namespace tavr::test
