#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/Dispatcher.h"
#include "core/Prompt.h"
#include "help/Help.h"
#include "map/Map.h"
#include "map/MapTestSupport.h"
#include "platform/Keys.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using test::press;
using test::TestOptions;
using test::TestStation;

// --- What each key does, seen from outside ---

// The station every key case starts from: the own station N0CALL at the map cursor, the map NEAR.MAP
// at range 64 (WIDE.MAP is the map under it), N0CALL-1 to the north-east with a beacon longer than a
// row, N0CALL-2 a weather station last heard two days ago, N0CALL-3 due north, a TNC that takes what it
// is sent, and a backup BACKUP.BK that holds one other station, N0CALL-9.
class KeyStation {
public:
    KeyStation() : t(options()) {
        ProgramState& st = t.s.st;
        st.myCall.assign("N0CALL");
        st.tncAttached = true;
        st.tncMode = "TNC";
        EXPECT_TRUE(openChannel(t.s, kTncChannel, "COM1:", "9600"));
        st.positList[0].assign("N0CALL    151200 z151200/3830.00N/07700.00W-Home station");
        st.positList[1].assign("N0CALL-1  151100 *151100/3900.00N/07630.00W>mobile");
        st.positList[2].assign("N0CALL-2  130900 *130900/3900.00N/07700.00W_270/010/T065");
        st.positList[3].assign("N0CALL-3  151000 *151000/3900.00N/07700.00W-portable");
        st.latestList[0].assign("N0CALL    151200 z151200/Home station");
        st.latestList[1].assign(padded("N0CALL-1  151100 mobile", 80) + "on the way north");
        st.latestList[2].assign("N0CALL-2  130900 weather");
        st.latestList[3].assign("N0CALL-3  151000 portable");
        st.positCount = st.latestCount = 3;
        st.homeLat = 38.97f;
        st.homeLon = 77.04f;
        st.homeRange = 64;
        buildHelpLabels(t.s);
        std::filesystem::create_directories(t.dir.file("BAKS"));
        t.dir.write("BAKS/BACKUP.BK",
                    " 1  1  0  0 \r\n 38.5  77  64 \r\nN0CALL-9  151200 loaded\r\n"
                    "N0CALL-9  151200 *151200/3845.00N/07715.00W-loaded\r\n");
        test::writeMapList(t, "38.5\n77\n16\n", {"WIDE.MAP, 38.5, 77, 1000", "NEAR.MAP, 38.5, 77, 200"});
        readMapList(t.s);
        st.range = 64;
        selectMap(t.s);
    }

    TestStation t;
    std::vector<std::string> before;  // the screen before the key
    std::string switchesBefore;       // silentSwitches before the key
    std::vector<std::string> asked;   // the screen when the key's command first wanted a key

private:
    static TestOptions options() {
        TestOptions o = test::noShippedData();
        o.tncScenario = "";
        // A key that waits for more answers than its case gives ends the run instead of holding it.
        o.endWithScript = true;
        return o;
    }
};

std::vector<std::string> screenRows(const std::string& dump) {
    std::vector<std::string> rows;
    std::istringstream in(dump);
    for (std::string row; std::getline(in, row);) rows.push_back(row);
    return rows;
}

std::string trimmed(std::string_view text) { return std::string(withoutTrailingBlanks(text)); }

// What a case looks at once its key is done.
using Look = std::function<std::string(KeyStation&)>;

// The screen at a row and column, without trailing blanks.
Look screen(int row, int col, size_t n) {
    return [=](KeyStation& k) { return trimmed(k.t.at(row, col, n)); };
}
// Whole rows, each without trailing blanks, joined by " | ".
Look rows(int first, int last) {
    return [=](KeyStation& k) {
        std::string out;
        for (int r = first; r <= last; ++r) out += (r == first ? "" : " | ") + trimmed(k.t.row(r));
        return out;
    };
}
// The screen as the key's command first waited for a key: the question it asks.
Look asked(int row, int col, size_t n) {
    return [=](KeyStation& k) {
        return trimmed(k.asked.at(static_cast<size_t>(row - 1)).substr(static_cast<size_t>(col - 1), n));
    };
}
// The last lines written to the TNC, joined by " | ".
Look tnc(size_t last) {
    return [=](KeyStation& k) {
        const std::vector<std::string> lines = k.t.tnc().writtenLines();
        std::string out;
        for (size_t i = lines.size() - std::min(last, lines.size()); i < lines.size(); ++i)
            out += (out.empty() ? "" : " | ") + lines[i];
        return out;
    };
}
// A switch that no screen shows.
Look flag(bool ProgramState::*on) {
    return [=](KeyStation& k) { return std::string(k.t.s.st.*on ? "on" : "off"); };
}
// A PositList record.
Look posit(int i) {
    return [=](KeyStation& k) { return k.t.s.st.positList[i].trimmed(); };
}
// The own beacon text, as B shows it.
const Look beacon = [](KeyStation& k) { return trimmed(k.t.s.st.latestList[0].view(18)); };
// How many stations the LATEST and POSITS lists hold.
const Look counts = [](KeyStation& k) {
    return std::to_string(k.t.s.st.latestCount) + " LATEST, " + std::to_string(k.t.s.st.positCount) + " POSITS";
};
const Look queryRepeats = [](KeyStation& k) { return std::to_string(k.t.s.st.queryRepeats); };
// The settings that no screen shows at once (alt-M leaves the borders it takes off on the screen).
std::string silentSwitches(const ProgramState& st) {
    return "query " + std::to_string(st.queryRepeats) + ", screen saver " + (st.screenSaverEnabled ? "on" : "off") +
           ", DGPS " + (st.dgpsForward ? "on" : "off") + ", borders " + (st.showBorders ? "on" : "off");
}

// The rows the key changed on the screen, each with its text, the number of lines it sent to the TNC
// and the silent switches it changed; "" for a key that does nothing.
const Look changes = [](KeyStation& k) {
    std::vector<std::string> changed;
    const std::vector<std::string> now = screenRows(textGridDump(k.t.s.screen()));
    for (size_t r = 0; r < now.size(); ++r)
        if (now[r] != k.before.at(r)) changed.push_back("row " + std::to_string(r + 1) + ": " + trimmed(now[r]));
    if (const size_t n = k.t.tnc().writtenLines().size(); n != 0)
        changed.push_back(std::to_string(n) + " lines to the TNC");
    if (const std::string now = silentSwitches(k.t.s.st); now != k.switchesBefore) changed.push_back(now);
    std::string out;
    for (const std::string& c : changed) out += (out.empty() ? "" : "; ") + c;
    return out;
};
// The cursor readout in the corner of the map: range, latitude and longitude.
const Look readout = [](KeyStation& k) {
    return trimmed(k.t.at(1, 1, 15)) + " |" + trimmed(k.t.at(2, 1, 15)) + " |" + trimmed(k.t.at(3, 1, 15));
};

// Two outgoing and two incoming messages in the window, for the message keys to work on.
void messagesInTheWindow(Station& s) {
    ProgramState& st = s.st;
    st.outgoing[1] = "N0CALL-1 :Net at eight{1";
    st.outgoing[2] = "N0CALL-3 :Bring the map{2";
    st.incoming[1] = "N0CALL-2 :QSL tonight{3";
    st.incoming[2] = "N0CALL-3 :On my way{4";
    st.outgoingCount = st.incomingCount = 2;
    st.messageWindowShown = true;
}

void bordersOfMapsOver24Miles(Station& s) {
    s.st.showBorders = true;
    s.st.borderThreshold = 24;
}

// For the keys that do nothing: a station where every command would show, the borders drawn, the
// messages in the window, N0CALL-1 hooked and the cursor off the centre of the map.
void anyCommandWouldShow(Station& s) {
    messagesInTheWindow(s);
    bordersOfMapsOver24Miles(s);
    drawBorders(s);
    s.st.hooked = true;
    s.st.hookedPosit = 1;
    s.st.cursorLat = 38.75f;
}

struct KeyCase {
    const char* key;      // a script key name, or one of kUnnamedKeys
    const char* answers;  // script lines that answer what the key asks
    Look look;
    std::string expected;
    void (*setup)(Station&) = nullptr;
};

// Codes the keyboard sends that no script key name stands for.
const std::map<std::string, std::string> kUnnamedKeys = {
    {"ctrl-Right", keys::extended(keys::kCtrlRight)},  // 116 acts as 84, shift-F1
    {"ctrl-Home", keys::extended(keys::kCtrlHome)},    // 119 acts as 87, shift-F4
    {"Ins+x", std::string("\0\x52x", 3)},              // no key text of three characters
};

// What each key does, upper-casing included: lower-case letters act as capitals, and extended keys
// whose scan code is a lower-case letter act as the key of the capital.
const KeyCase kKeyCases[] = {
    {"Enter", "", screen(22, 1, 16), "Hooked N0CALL"},  // the station at the cursor
    {"q", "key Enter", asked(10, 1, 51), " Hit RETURN to go back to program.  Hit Q to quit.."},
    {"Q", "key Enter", asked(10, 1, 51), " Hit RETURN to go back to program.  Hit Q to quit.."},
    {"a", "", screen(1, 4, 45), " ALL BEACONS, SHOWN AT TIME OF FIRST RECEIPT"},
    {"B", "", screen(24, 1, 40), " Beacon Text is: z151200/Home station"},
    {"C", "", changes, "row 24: | TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
    {"d", "", screen(2, 5, 39), " DIGIPEATERS USED (raw packet headers)"},
    {"E", "", rows(20, 21), " | To N0CALL-3 :Bring the map", messagesInTheWindow},  // the oldest goes
    {"f", "", screen(8, 1, 20), "on the way north"},  // the full beacon, over two rows
    {"G", "", screen(4, 1, 16), " Grid-SQ FM19sa", [](Station& s) { s.st.trackedPosit = 1; }},  // N0CALL-1's
    {"H", "", screen(1, 3, 9), " HELP vr"},
    {"?", "", screen(1, 3, 9), " HELP vr"},
    {"I", "", screen(1, 3, 13), " INFORMATION"},
    {"J", "key Enter", asked(23, 1, 38), " Enter letter indicating object type?"},
    {"K", "", rows(20, 21), " | To N0CALL-1 :Net at eight", messagesInTheWindow},
    {"L", "", screen(8, 1, 24), "N0CALL-2  130900 weather"},
    {"M", "", tnc(3), "N0CALL-1 :Net at eight{1 | N0CALL-3 :Bring the map{2", messagesInTheWindow},  // and no more
    {"N", "", screen(7, 5, 12), "TAPR COMMAND"},
    {"o", "", screen(7, 1, 16), "N0CALL-2  130900"},  // the oldest first
    {"P", "", screen(2, 3, 38), " POSITIONS  (80 yard Pos filter is on)"},
    {"R", "", screen(24, 11, 20), "READING THE MAIL ..."},
    {"S", "line\nline", asked(25, 1, 80),
     " ***  TAVR msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  ***"},
    {"T", "", tnc(2), "z151200/Home station | @151200/3830.00N/07700.00W-Home station"},
    {"U", "", screen(22, 1, 16), "Cursr@"},
    {"W", "", screen(2, 5, 23), " BEACONS - WHEN HEARD."},
    {"x", "", changes, "row 24: | TNC | XMT | UP | DR | LOG | df | BCNS | cw | VHF | RELAY"},
    {"Z", "", screen(24, 1, 56), " No search-grid areas: the file CAPGRID.dat is missing"},
    // The map again, without the borders and their caption.
    {"Space", "", rows(24, 25), " |                |<-- 64 Statute Mi -->  |             Track Memory is 0 % full.",
     toggleMapBorders},
    {"#", "", screen(1, 17, 16), " Displaying Just"},
    {"*", "", screen(1, 17, 16), " Displaying Just"},
    {"+", "", screen(22, 1, 16), "Cursr@ N0CALL-1"},
    {"-", "", screen(22, 1, 16), "Cursr@ N0CALL-3"},
    {"6", "", readout, " Rng  64 Miles | Lat  38 30   N | Lon 076 52.32W"},
    {"4", "", readout, " Rng  64 Miles | Lat  38 30   N | Lon 077 07.68W"},
    {"8", "", readout, " Rng  64 Miles | Lat  38 37.68N | Lon 077 00   W"},
    {"2", "", readout, " Rng  64 Miles | Lat  38 22.32N | Lon 077 00   W"},
    {"1", "", readout, " Rng  16 Miles | Lat  38 30   N | Lon 077 00   W"},
    {"Y", "", changes, "", anyCommandWouldShow},
    {"ctrl-A", "line backup", counts, "4 LATEST, 4 POSITS"},
    {"ctrl-B", "line 90\nkey 5\nkey p", posit(0),
     "N0CALL    151200 @151200/3830.00N/07700.00W\\000/000/090/905/DF Bearing & Quality"},
    {"ctrl-C", "", changes, "row 24: | TNC | XMT | UP | DR | LOG | DF | BCNS | CW | VHF | RELAY"},
    {"ctrl-D", "", changes, "row 24: | TNC | XMT | UP | dr | LOG | DF | BCNS | cw | VHF | RELAY"},
    {"ctrl-F", "line 3845.00N\nline 07715.00W\nkey Enter\nline\nline\nline\nline\nline y", posit(0),
     "N0CALL    151200 @151200/3845.00N/07715.00W-Home station"},
    {"ctrl-G", "", changes, "row 24: | TNC | XMT | UP | DR | log | DF | BCNS | cw | VHF | RELAY"},
    {"Backspace", "", screen(24, 1, 58), "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | HF  | NONE"},
    {"Tab", "", tnc(3), "UN TAVR via RELAY | MYA RELAY | conv"},
    {"ctrl-L", "line backup", counts, "1 LATEST, 1 POSITS"},
    {"ctrl-N", "", screen(24, 1, 34), "***  CAUTION !  NETCON is enabled!"},
    {"ctrl-O", "", changes, "row 24: | TNC | XMT | UP | DR | LOG | DF | othr | cw | VHF | RELAY"},
    {"ctrl-P", "", tnc(1), "Ping! (test pkt via RELAY)"},
    {"ctrl-Q", "", queryRepeats, "2"},
    {"ctrl-R", "", screen(4, 1, 13), " B/R 000 0 mi"},
    {"ctrl-S", "line keys", screen(24, 1, 30), "SAVING BACKUP=keys.BK"},
    {"ctrl-T", "key t\nkey Esc", tnc(8), "FLOW on | BK off | Echo ON | ^C | Echo OFF | FLOW off | D | CONV"},
    {"ctrl-U", "", changes, "row 24: | TNC | XMT | up | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
    {"ctrl-V", "line WIDE", tnc(3), "UNPROTO TAVR VIA WIDE | UN  | conv"},
    {"ctrl-W", "", tnc(1), "?WX?"},
    {"ctrl-X", "", changes, "row 24: | TNC | xmt | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
    {"ctrl-E", "", changes, "", anyCommandWouldShow},
    {"Esc", "", changes, "", anyCommandWouldShow},
    // On the map the paging keys zoom about the cursor.
    {"PgUp", "", readout, " Rng 128 Miles | Lat  38 30   N | Lon 077 00   W"},
    {"PgDn", "", readout, " Rng  32 Miles | Lat  38 30   N | Lon 077 00   W"},
    {"ctrl-PgUp", "", readout, " Rng 512 Miles | Lat  38 30   N | Lon 077 00   W"},
    {"ctrl-PgDn", "", readout, " Rng   8 Miles | Lat  38 30   N | Lon 077 00   W"},
    {"shift-F3", "", readout, " Rng   8 Miles | Lat  38 30   N | Lon 077 00   W"},
    {"Home", "", readout, " Rng  64 Miles | Lat  38 45   N | Lon 077 00   W",
     [](Station& s) { s.st.cursorLat = 38.75f; }},
    {"Ins", "key Enter\nline\nline\nline\nline\nline y", posit(1),
     "N0CALL-1  151200 +151200/3830   N/07700   W>mobile", [](Station& s) {
         s.st.hooked = true;
         s.st.hookedPosit = 1;
     }},
    {"Right", "", readout, " Rng  64 Miles | Lat  38 30   N | Lon 076 58.08W"},
    {"alt-F6", "", readout, " Rng  64 Miles | Lat  38 30   N | Lon 076 58.08W"},
    {"Left", "", readout, " Rng  64 Miles | Lat  38 30   N | Lon 077 01.92W"},
    {"Up", "", readout, " Rng  64 Miles | Lat  38 31.92N | Lon 077 00   W"},
    {"alt-F1", "", readout, " Rng  64 Miles | Lat  38 31.92N | Lon 077 00   W"},
    {"Down", "", readout, " Rng  64 Miles | Lat  38 28.08N | Lon 077 00   W"},
    {"End", "", readout, " Rng  64 Miles | Lat  38 58.20N | Lon 077 02.40W"},
    {"Del", "", changes, "", anyCommandWouldShow},
    {"alt-A", "line", asked(23, 1, 37), " Enter callsign or object name to add"},
    {"alt-B", "line Net tonight", beacon, "@151200/Net tonight"},
    {"alt-C", "key Esc", asked(23, 1, 49), " Save configuration file or Delete it (S or D)? _"},
    {"alt-D", "line", asked(23, 1, 57), " Hit ENTER for DOS Shell (EXIT to return) or type DOS cmd"},
    {"alt-E", "line\nline\nline\nline\nline\nline\nline", asked(23, 1, 21), " Enter Wind direction"},
    {"alt-F", "key Enter", asked(23, 1, 80),
     " Select: All, Boarder, Call, Dim, Heading, Label, MsgTrc, Road, Water, Tint ? _"},
    {"alt-G", "", beacon, "[FM18mm]Home station"},
    {"alt-I", "line 3845.00N\nline 07715.00W\nline N0CALL-5\nkey Enter\nline\nline\nline\nline\nline y",
     posit(4), "N0CALL-5  151200 +151200/3845.00N/07715.00W/object"},
    {"alt-K", "", counts, "2 LATEST, 3 POSITS"},  // the beacon of two days ago goes
    {"alt-L", "", counts, "1 LATEST, 1 POSITS"},
    {"alt-M", "", screen(24, 1, 28), " Showing BORDERS of all MAPS"},
    {"alt-N", "line", asked(23, 1, 54), " Enter filename for NWS data if other than NWSDATA.TXT"},
    {"alt-P", "", screen(2, 3, 18), " P-Filter = 30 ft"},
    {"alt-R", "key m\nline", asked(23, 1, 53), " REPLAY from track history (F)ile or from (M)emory? _"},
    {"alt-S", "line\nline", asked(23, 1, 60), " Enter desired GPS/LORAN/WX/DF screen refresh period in secs"},
    {"alt-U", "", rows(1, 1), " Rng  64 Miles                                        ReDrawing WIDE.MAP"},
    {"alt-V", "", screen(25, 1, 17), "****  VIEW IS ON"},
    {"alt-W", "", screen(22, 1, 16), "Hooked N0CALL-2"},
    {"alt-Z", "", counts, "0 LATEST, 0 POSITS"},
    {"alt-X", "", changes, "", anyCommandWouldShow},
    {"F1", "", screen(1, 1, 16), "ON  SCREEN  HELP"},
    {"F2", "", changes, "", anyCommandWouldShow},
    {"F3", "", screen(24, 56, 24), "ranges greater than 12", bordersOfMapsOver24Miles},
    {"F4", "", screen(24, 56, 24), "ranges greater than 32", bordersOfMapsOver24Miles},
    {"shift-F1", "key y", tnc(2), "MYA WIDE | conv"},
    {"ctrl-Right", "key y", tnc(2), "MYA WIDE | conv"},
    {"shift-F2", "", changes, "row 24: | spm | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
    {"shift-F4", "", screen(4, 1, 16), " Beeps are  OFF"},
    {"ctrl-Home", "", screen(4, 1, 16), " Beeps are  OFF"},
    {"shift-F5", "", flag(&ProgramState::screenSaverEnabled), "on"},
    {"shift-F6", "", screen(1, 60, 21), "NWSposns.dat-NotFound"},
    {"shift-F7", "", changes, "row 24: | hsp | XMT | UP | DR | LOG | DF | BCNS | cw | VHF | RELAY"},
    {"shift-F10", "", flag(&ProgramState::dgpsForward), "on"},
    {"ctrl-F4", "", changes, "", anyCommandWouldShow},
    {"Ins+x", "", changes, "", anyCommandWouldShow},
};

TEST(KeyTables, EveryKeyDoesItsCommand) {
    for (const KeyCase& c : kKeyCases) {
        KeyStation k;
        if (c.setup) c.setup(k.t.s);
        k.before = screenRows(textGridDump(k.t.s.screen()));
        k.switchesBefore = silentSwitches(k.t.s.st);
        if (const auto unnamed = kUnnamedKeys.find(c.key); unnamed != kUnnamedKeys.end()) {
            k.t.pf.script().addKey(unnamed->second);
        } else {
            ASSERT_FALSE(keys::fromName(c.key).empty()) << c.key;
            k.t.script(std::string("key ") + c.key);
        }
        // The screen is written out at the first key the command asks for, or else right after it; the
        // wait lets the run end there without asking for a further key.
        k.t.script("text " + k.t.dir.file("asked.txt") + "\n" + c.answers + "\nwait 1");
        try {
            while (!k.t.pf.script().empty()) dispatchKey(k.t.s);
        } catch (const StationExit&) {
            ADD_FAILURE() << c.key << " waits for more than the answers " << ::testing::PrintToString(c.answers);
            continue;
        }
        k.asked = screenRows(k.t.dir.read("asked.txt"));
        EXPECT_EQ(c.look(k), c.expected) << c.key;
    }
}

TEST(Dispatch, AnyKeyIsNotedAndNoKeyIsNothing) {
    TestStation t;
    t.s.st.lastKey = "P";
    t.s.st.lastKeyTime = 7;
    EXPECT_FALSE(dispatchKey(t.s));
    EXPECT_EQ(t.s.st.lastKey, "P");
    EXPECT_EQ(t.s.st.lastKeyTime, 7);

    for (const char* name : {"y", "F2"}) {
        t.s.pf.clock().wait(3);
        t.script(std::string("key ") + name);
        EXPECT_TRUE(dispatchKey(t.s));
        EXPECT_EQ(t.s.st.lastKey, upper(keys::fromName(name)));
        EXPECT_EQ(t.s.st.lastKeyTime, t.s.now());
    }
}

TEST(Dispatch, SwitchTogglesInvertAndAskForThePanel) {
    TestStation t;
    bool sw = true;
    toggleSwitch(t.s, sw);
    EXPECT_FALSE(sw);
    EXPECT_TRUE(t.s.st.panelDirty);

    ProgramState& st = t.s.st;
    st.tncAttached = true;  // without a TNC the panel keeps transmission off
    press(t, "key ctrl-X\nkey ctrl-G\nkey ctrl-O\nkey ctrl-D\nkey ctrl-C\nkey x");
    EXPECT_FALSE(st.transmitEnabled);
    EXPECT_FALSE(st.logEnabled);
    EXPECT_FALSE(st.beaconsOnly);
    EXPECT_FALSE(st.deadReckoning);
    EXPECT_TRUE(st.cwIdEnabled);
    EXPECT_FALSE(st.dfDisplay);
    press(t, "key ctrl-X\nkey ctrl-G\nkey ctrl-O\nkey ctrl-D\nkey ctrl-C\nkey X");
    EXPECT_TRUE(st.transmitEnabled);
    EXPECT_TRUE(st.logEnabled);
    EXPECT_TRUE(st.beaconsOnly);
    EXPECT_TRUE(st.deadReckoning);
    EXPECT_FALSE(st.cwIdEnabled);
    EXPECT_TRUE(st.dfDisplay);
}

TEST(Dispatch, UplinkTogglesOnlyForTheTncModesThatUseIt) {
    const std::pair<const char*, bool> cases[] = {{"TNC", false}, {"ModemOff", false}, {"KISS", true}, {"", true}};
    for (const auto& [mode, after] : cases) {
        TestStation t;
        t.s.st.tncMode = mode;
        press(t, "key ctrl-U");
        EXPECT_EQ(t.s.st.uplinkEnabled, after) << mode;
    }
}

TEST(Dispatch, HfVhfSwitchFollowsThePath) {
    struct Case {
        const char* path;
        const char* onHf;
        const char* backOnVhf;
    };
    const Case cases[] = {
        {"RELAY", "NONE", "RELAY"},
        {"RELAY,WIDE", "NONE", "RELAY"},
        {"WIDE", "WIDE", "WIDE"},
        {"NONE", "NONE", "RELAY"},
        {"N0CALL-9,RELAY", "N0CALL-9,RELAY", "N0CALL-9,RELAY"},
    };
    for (const Case& c : cases) {
        TestStation t;
        t.s.st.unprotoPath = c.path;
        press(t, "key Backspace");
        EXPECT_TRUE(t.s.st.hfMode);
        EXPECT_EQ(t.s.st.unprotoPath, c.onHf) << c.path;
        press(t, "key Backspace");
        EXPECT_FALSE(t.s.st.hfMode);
        EXPECT_EQ(t.s.st.unprotoPath, c.backOnVhf) << c.path;
    }
}

TEST(Dispatch, QueriesAndPingReachTheTnc) {
    TestOptions o;
    o.tncScenario = "";
    TestStation t(o);
    t.s.st.tncAttached = true;
    ASSERT_TRUE(openChannel(t.s, kTncChannel, "COM1:", "9600"));
    t.s.st.transmitEnabled = false;

    press(t, "key ctrl-Q");
    EXPECT_EQ(t.s.st.queryRepeats, 2);
    // The weather query goes out even with transmission off; the ping does not.
    press(t, "key ctrl-W\nkey ctrl-P");
    EXPECT_EQ(t.tnc().writtenLines(), std::vector<std::string>{"?WX?"});
    t.s.st.transmitEnabled = true;
    t.s.st.unprotoPath = "WIDE,RELAY";
    press(t, "key ctrl-P");
    EXPECT_EQ(t.tnc().writtenLines().back(), "Ping! (test pkt via WIDE,RELAY)");
}

TEST(Dispatch, SecondPortModesAndStationSwitches) {
    TestStation t;
    ProgramState& st = t.s.st;
    st.auxActive = true;
    press(t, "key shift-F2");
    EXPECT_TRUE(st.singlePortMode);
    EXPECT_FALSE(st.hardwareSinglePortMode);
    EXPECT_FALSE(st.auxActive);

    TestStation t2;
    t2.s.st.auxActive = true;
    press(t2, "key shift-F7\nkey shift-F5\nkey shift-F10");
    EXPECT_TRUE(t2.s.st.singlePortMode);
    EXPECT_TRUE(t2.s.st.hardwareSinglePortMode);
    EXPECT_FALSE(t2.s.st.auxActive);
    EXPECT_TRUE(t2.s.st.screenSaverEnabled);
    EXPECT_TRUE(t2.s.st.dgpsForward);
    press(t2, "key shift-F5");
    EXPECT_FALSE(t2.s.st.screenSaverEnabled);
}

TEST(Dispatch, BeepSwitchTellsAndBeepsWhenBeepsComeOn) {
    TestStation t;
    press(t, "key shift-F4");
    EXPECT_TRUE(t.s.st.quietMode);
    EXPECT_EQ(t.at(4, 1, 16), " Beeps are  OFF ");
    EXPECT_TRUE(t.pf.tones().empty());
    press(t, "key shift-F4");
    EXPECT_FALSE(t.s.st.quietMode);
    EXPECT_EQ(t.at(4, 1, 16), " Beeps are   ON ");
    ASSERT_EQ(t.pf.tones().size(), 1u);
    EXPECT_EQ(t.pf.tones()[0].hz, 800);
}

TEST(Dispatch, DosShellRunsTheLineInTextModeAndComesBackInGraphics) {
    struct Case {
        ScreenMode best;
        const char* line;
        ScreenMode after;
    };
    for (const Case& c : {Case{ScreenMode::Ega, "ls -l", ScreenMode::Ega}, Case{ScreenMode::Cga, "", ScreenMode::Cga},
                          Case{ScreenMode::Mono, "exit", ScreenMode::Mono}}) {
        TestOptions o;
        o.best = c.best;
        TestStation t(o);
        t.s.st.screenKind = c.best == ScreenMode::Ega ? "EGA" : "CGA";
        t.s.st.monoFallback = c.best == ScreenMode::Mono;
        t.s.screen().setMode(c.best == ScreenMode::Ega ? ScreenMode::Cga : ScreenMode::Ega);
        t.script("key alt-D");
        t.script(std::string("line ") + c.line);
        dispatchKey(t.s);
        EXPECT_EQ(t.pf.shellCommands(), std::vector<std::string>{c.line});
        EXPECT_EQ(t.s.screen().mode(), c.after);
    }
}

TEST(Dispatch, DosShellAsksInThePromptBox) {
    TestStation t;
    t.script("key alt-D\ntype dir");
    t.script("text " + t.dir.file("screen.txt"));
    t.script("key Enter");
    dispatchKey(t.s);
    const std::string screen = t.dir.read("screen.txt");
    EXPECT_NE(screen.find(" Hit ENTER for DOS Shell (EXIT to return) or type DOS cmddir"), std::string::npos);
}

TEST(Dispatch, PagingKeysPageListScreens) {
    // The list screens of tables of 40 entries start at LatestList entry 20 and PositList entry 3.
    struct Case {
        View view;
        const char* keyName;
        int listFirst, positFirst;
        const char* lastKey;
    };
    const Case cases[] = {
        {View::WhenHeard, "PgDn", 36, 3, "W"},
        {View::Latest, "PgUp", 4, 3, "L"},
        {View::Digipeaters, "ctrl-PgDn", 20, 3, "D"},
        {View::Latest, "Home", 20, 3, "L"},
        {View::Posits, "PgDn", 20, 19, "P"},
        {View::Posits, "PgUp", 20, 0, "P"},  // back from the first page stays on it
        {View::Posits, "ctrl-PgUp", 20, 3, "P"},
    };
    for (const Case& c : cases) {
        TestStation t;
        t.s.st.viewMode = c.view;
        t.s.st.latestCount = t.s.st.positCount = 40;
        t.s.st.listFirst = 20;
        t.s.st.positFirst = 3;
        press(t, std::string("key ") + c.keyName);
        EXPECT_EQ(t.s.st.listFirst, c.listFirst) << c.keyName;
        EXPECT_EQ(t.s.st.positFirst, c.positFirst) << c.keyName;
        EXPECT_EQ(t.s.st.lastKey, c.lastKey) << c.keyName;
    }
    TestStation t;
    t.s.st.viewMode = View::Latest;
    t.s.st.listFirst = 10;
    press(t, "key PgUp");
    EXPECT_EQ(t.s.st.listFirst, 0);
}

TEST(Dispatch, LastKeyAfterCommandsThatSetIt) {
    struct Case {
        View view;
        const char* key;
        std::string lastKey;
    };
    const Case cases[] = {
        {View::Map, "m", ""},
        {View::Map, "o", "L"},
        {View::Map, "alt-L", "\x0c"},
        {View::Map, "alt-A\nkey Enter", "ADD"},  // an object not named is not added
        {View::Latest, "alt-A", keys::fromName("alt-A")},  // no objects added from a list screen
    };
    for (const Case& c : cases) {
        TestStation t;
        t.s.st.viewMode = c.view;
        press(t, std::string("key ") + c.key);
        EXPECT_EQ(t.s.st.lastKey, c.lastKey) << c.key;
    }
}

TEST(Dispatch, AfterEveryKeyOffTheMapTheHookGoesAndTheFilterLifts) {
    TestStation t;
    ProgramState& st = t.s.st;
    st.viewMode = View::Map;
    st.hooked = true;
    st.showAllStations = false;
    press(t, "key y");
    EXPECT_TRUE(st.hooked);
    EXPECT_FALSE(st.showAllStations);
    st.viewMode = View::Latest;
    press(t, "key y");
    EXPECT_FALSE(st.hooked);
    EXPECT_TRUE(st.showAllStations);
}

TEST(Dispatch, EveryKeyEndsViewModeAndListKeysEndTheBackupWindow) {
    TestStation t;
    ProgramState& st = t.s.st;
    for (const char* name : {"l", "P", "F"}) {
        st.allPacketsView = true;
        st.backupLoadTime = 500;
        press(t, std::string("key ") + name);
        EXPECT_FALSE(st.allPacketsView);
        EXPECT_EQ(st.backupLoadTime, 0) << name;
    }
    st.backupLoadTime = 500;
    press(t, "key w");
    EXPECT_EQ(st.backupLoadTime, 500);
}

TEST(Dispatch, OnScreenHelpScrollsWithTheArrowsUntilAnotherKey) {
    TestStation t;
    ProgramState& st = t.s.st;
    press(t, "key F1");
    EXPECT_EQ(st.onScreenHelpIndex, 1);
    press(t, "key Down\nkey Down");
    EXPECT_EQ(st.onScreenHelpIndex, 7);
    press(t, "key Up");
    EXPECT_EQ(st.onScreenHelpIndex, 4);
    press(t, "key Right");
    EXPECT_EQ(st.onScreenHelpIndex, 0);
}

TEST(Dispatch, DeleteTakesTheHookedStationButNeverTheOwn) {
    TestStation t;
    readMapList(t.s);
    ProgramState& st = t.s.st;
    st.viewMode = View::Map;
    st.hooked = true;
    st.hookedPosit = 5;
    st.curPosit = 2;
    press(t, "key d");
    EXPECT_EQ(st.curPosit, 5);
    EXPECT_FALSE(st.hooked);

    st.hooked = true;
    st.hookedPosit = 0;
    st.curPosit = 2;
    press(t, "key D");
    EXPECT_EQ(st.curPosit, 2);
}

TEST(Dispatch, UnhookShowsTheCursorAndEndsTheAlarm) {
    TestStation t;
    t.s.st.viewMode = View::Map;
    t.s.st.hooked = true;
    t.s.st.alarmActive = true;
    press(t, "key u");
    EXPECT_EQ(t.at(22, 1, 6), "Cursr@");
    EXPECT_FALSE(t.s.st.alarmActive);
}

TEST(Dispatch, InsertPlacesTheOwnStationUntilItHasAPosition) {
    TestStation t;
    ProgramState& st = t.s.st;
    st.curPosit = 4;
    press(t, "key Ins");
    EXPECT_EQ(st.curPosit, 4);  // nothing hooked, own position known: nothing to place
    st.ownPositionUnset = true;
    // The editor on the own station, its answers left as they are and the position not confirmed.
    press(t, "key Ins\nkey Enter\nline\nline\nline\nline\nline n");
    EXPECT_EQ(st.curPosit, 0);
}

TEST(Dispatch, EndReturnsToTheHomeView) {
    TestStation t;
    readMapList(t.s);
    ProgramState& st = t.s.st;
    st.homeLat = 38.97f;
    st.homeLon = 77.04f;
    st.homeRange = 64;
    st.centreLat = 10;
    st.range = 2;
    st.viewMode = View::Latest;
    press(t, "key End");
    EXPECT_EQ(st.centreLat, 38.97f);
    EXPECT_EQ(st.centreLon, 77.04f);
    EXPECT_EQ(st.range, 64);
}

}  // namespace
}  // namespace tavr
