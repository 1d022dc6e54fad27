/*
 * Checks the status panel on row 24 against the program state, drawn directly and after key
 * presses. Drawing shows switches such as XMT and DR in capitals when on, adds the path, clears
 * the dirty flag and turns transmission off when no TNC is attached. The key tests don't draw for
 * themselves, so they pass only if dispatching a key renews the panel.
 */
#include <gtest/gtest.h>

#include "app/Dispatcher.h"
#include "help/Help.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

using test::TestStation;

// Dispatches until the script is used up, so a key that is not taken from it would keep this loop
// running for ever.
void press(TestStation& t, const std::string& script) {
    t.script(script);
    while (!t.pf.script().empty()) dispatchKey(t.s);
}

// A VHF station with a TNC only, transmission and uplink on, dead reckoning, logging, the DF display and
// Morse off, beacon-only filtering on and the path RELAY; each case changes some of that.
struct PanelCase {
    const char* name;
    // A plain function pointer, so the lambdas can't capture; it runs after the common settings
    // and can override them.
    void (*set)(ProgramState&);
    std::string panel;  // the whole panel, the path field included
};

// Five letters and 16 blanks fill the 21 places of the path. This has to stay above kPanelCases,
// whose strings are built from it, since a file's globals are initialized in order.
const std::string kRelay = "| RELAY" + std::string(16, ' ');

// The first field names one port: GPS goes before hsp, then spm, df and wx, with TNC when none is
// set. A path of three characters or more is cut or padded to 21 places; a shorter one is followed
// by 18 blanks, so NO takes 20 and an empty path 18.
const PanelCase kPanelCases[] = {
    {"the example", [](ProgramState&) {}, "| TNC | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"every switch the other way",
     [](ProgramState& st) {
         st.transmitEnabled = st.uplinkEnabled = st.beaconsOnly = false;
         st.deadReckoning = st.logEnabled = st.dfDisplay = st.cwIdEnabled = st.hfMode = true;
     },
     "| TNC | xmt | up | DR | LOG | DF | othr | CW | HF  " + kRelay},
    {"weather station", [](ProgramState& st) { st.wxStationMode = true; },
     "| wx  | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"weather station in use", [](ProgramState& st) { st.wxStationMode = st.auxActive = true; },
     "| WX  | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"DF unit over weather", [](ProgramState& st) { st.wxStationMode = st.dfUnitMode = true; },
     "| df  | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"single port over DF", [](ProgramState& st) { st.dfUnitMode = st.singlePortMode = true; },
     "| spm | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"hardware single port", [](ProgramState& st) { st.singlePortMode = st.hardwareSinglePortMode = true; },
     "| hsp | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"GPS over all",
     [](ProgramState& st) {
         st.wxStationMode = st.dfUnitMode = st.singlePortMode = st.hardwareSinglePortMode = st.gpsMode = true;
         st.auxActive = true;
     },
     "| GPS | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"GPS and weather, not in use", [](ProgramState& st) { st.wxStationMode = st.gpsMode = true; },
     "| gps | XMT | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"no TNC", [](ProgramState& st) { st.tncAttached = false; },
     "| TNC | xmt | UP | dr | log | df | BCNS | cw | VHF " + kRelay},
    {"long path cut", [](ProgramState& st) { st.unprotoPath = "N0CALL-1,N0CALL-2,N0CALL-3"; },
     "| TNC | XMT | UP | dr | log | df | BCNS | cw | VHF | N0CALL-1,N0CALL-2,N0C"},
    {"path of three", [](ProgramState& st) { st.unprotoPath = "ABC"; },
     "| TNC | XMT | UP | dr | log | df | BCNS | cw | VHF | ABC" + std::string(18, ' ')},
    {"short path", [](ProgramState& st) { st.unprotoPath = "NO"; },
     "| TNC | XMT | UP | dr | log | df | BCNS | cw | VHF | NO" + std::string(18, ' ')},
    {"no path", [](ProgramState& st) { st.unprotoPath = ""; },
     "| TNC | XMT | UP | dr | log | df | BCNS | cw | VHF | " + std::string(18, ' ')},
};

TEST(ControlPanel, ShowsThePortEverySwitchAndThePathOnRow24) {
    for (const PanelCase& c : kPanelCases) {
        TestStation t;
        ProgramState& st = t.s.st;
        st.tncAttached = true;
        st.deadReckoning = st.logEnabled = st.dfDisplay = false;
        c.set(st);
        st.panelDirty = true;
        t.s.screen().printAt(24, 1, std::string(80, '#'));
        // With RELAY the fields take 51 columns and the path part 23, so 74 are written and six #
        // remain; an empty path leaves nine.
        drawControlPanel(t.s);
        // What the panel does not cover of the row is left as it was.
        EXPECT_EQ(t.row(24), c.panel + std::string(80 - c.panel.size(), '#')) << c.name;
        EXPECT_FALSE(st.panelDirty) << c.name;
        // The "no TNC" case doesn't touch transmitEnabled, so this holds there only because
        // drawing clears it.
        EXPECT_EQ(st.transmitEnabled, c.panel.substr(6, 6) == "| XMT ") << c.name;
    }
}

TEST(ControlPanel, IsFramedInYellowOnRow24) {
    for (const ScreenMode mode : {ScreenMode::Ega, ScreenMode::Cga}) {
        TestStation t;
        t.s.screen().setMode(mode);
        t.s.st.rowHeight = t.s.screen().rowHeight();
        const int rh = t.s.st.rowHeight;
        drawControlPanel(t.s);
        // The frame lies inside its row, unlike the prompt's: with 14-line rows the edges are at
        // 322 and 335, and 336 already belongs to row 25.
        EXPECT_EQ(t.s.screen().pixel(300, 23 * rh), 14);
        EXPECT_EQ(t.s.screen().pixel(300, 24 * rh - 1), 14);
        EXPECT_EQ(t.s.screen().pixel(639, 23 * rh + 3), 14);
        EXPECT_NE(t.s.screen().pixel(300, 24 * rh), 14);
    }
}

TEST(ControlPanel, FollowsEverySwitchKeyAtOnce) {
    TestStation t;
    ProgramState& st = t.s.st;
    st.tncAttached = true;
    press(t, "key C");
    EXPECT_EQ(t.at(24, 1, 52), "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF |");
    // Seven keys change seven fields, while the band stays VHF.
    press(t, "key ctrl-X\nkey ctrl-D\nkey ctrl-G\nkey x\nkey ctrl-O\nkey ctrl-C\nkey ctrl-U");
    EXPECT_EQ(t.at(24, 1, 52), "| TNC | xmt | up | dr | log | df | othr | CW | VHF |");
    press(t, "key Backspace");  // HF: the path follows the band
    EXPECT_EQ(t.row(24).substr(0, 62), "| TNC | xmt | up | dr | log | df | othr | CW | HF  | NONE     ");
    press(t, "key shift-F7");
    EXPECT_EQ(t.at(24, 1, 6), "| hsp ");
    EXPECT_FALSE(st.panelDirty);
}

TEST(ControlPanel, TransmissionStaysOffWithoutATnc) {
    TestStation t;
    press(t, "key ctrl-X");
    EXPECT_FALSE(t.s.st.transmitEnabled);
    EXPECT_EQ(t.at(24, 7, 6), "| xmt ");
    // A plain toggle would come on again at one of two presses, so both are needed to show that it
    // stays off.
    press(t, "key ctrl-X");
    EXPECT_EQ(t.at(24, 7, 6), "| xmt ");
}

}  // namespace
}  // namespace tavr
