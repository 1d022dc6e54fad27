#include <gtest/gtest.h>

#include "app/Dispatcher.h"
#include "core/Prompt.h"
#include "map/Map.h"
#include "platform/Keys.h"
#include "support/TestStation.h"
#include "tnc/Tnc.h"

namespace tavr {
namespace {

using test::TestOptions;
using test::TestStation;

// Runs the dispatcher until the queued script is used up.
void press(TestStation& t, const std::string& script) {
    t.script(script);
    while (!t.pf.script().empty()) dispatchKey(t.s);
}

struct KeyCase {
    const char* key;  // a script key name
    const char* command;
};

// What each key starts, upper-casing included: lower-case letters act as capitals, and extended keys
// whose scan code is a lower-case letter act as the key of the capital.
const KeyCase kKeyCases[] = {
    {"Enter", "hook"},
    {"q", "quitDialog"},
    {"Q", "quitDialog"},
    {"a", "showAllBeacons"},
    {"d", "deletePosit / showDigipeaters"},
    {"f", "showLatest"},
    {"?", "nextHelpPage"},
    {"o", "orderLists"},
    {"x", "toggle dfDisplay"},
    {"Space", "drawWholeMap"},
    {"*", "showMarkedStations"},
    {"-", "previous station"},
    {"6", "cursor right 20"},
    {"2", "cursor down 20"},
    {"1", "restoreListView"},
    {"Y", ""},
    {"ctrl-A", "loadBackup append"},
    {"ctrl-B", "ownBeamHeading"},
    {"ctrl-C", "toggleMorse"},
    {"Backspace", "HF/VHF"},
    {"Tab", "initTnc"},
    {"ctrl-N", "toggleNetControl"},
    {"ctrl-Q", "queryNet"},
    {"ctrl-T", "auxTerminal"},
    {"ctrl-U", "toggle uplinkEnabled"},
    {"ctrl-V", "changePath"},
    {"ctrl-W", "queryWeather"},
    {"ctrl-X", "toggle transmitEnabled"},
    {"ctrl-E", ""},
    {"Esc", ""},
    {"PgUp", "page -16 / zoom 2"},
    {"PgDn", "page +16 / zoom 0.5"},
    {"ctrl-PgUp", "page 0 / zoom 8"},
    {"ctrl-PgDn", "page 0 / zoom 0.125"},
    {"shift-F3", "page 0 / zoom 0.125"},
    {"Home", "page 0 / zoom 1"},
    {"Ins", "place at cursor"},
    {"Right", "cursor right 5"},
    {"alt-F6", "cursor right 5"},
    {"Up", "cursor up 5 / help back"},
    {"alt-F1", "cursor up 5 / help back"},
    {"Down", "cursor down 5 / help on"},
    {"End", "restoreHomeView"},
    {"Del", ""},
    {"alt-A", "addObject"},
    {"alt-B", "editBeaconText"},
    {"alt-C", "saveOrDeleteConfiguration"},
    {"alt-D", "DOS shell"},
    {"alt-E", "enterWeatherReport"},
    {"alt-F", "selectMapFeatures"},
    {"alt-G", "toggleGridInBeacon"},
    {"alt-I", "addObject at a typed position"},
    {"alt-K", "killOldBeacons"},
    {"alt-L", "loadBackup BACKUP.BK"},
    {"alt-M", "toggleMapBorders"},
    {"alt-N", "parseNwsReports"},
    {"alt-P", "toggle fine filter"},
    {"alt-R", "replayTracks"},
    {"alt-S", "askAuxTimings"},
    {"alt-U", "showMapUnder"},
    {"alt-V", "viewPackets"},
    {"alt-W", "nextWeatherStation"},
    {"alt-Z", "zeroLists"},
    {"alt-X", ""},
    {"F1", "on-screen help"},
    {"F2", ""},
    {"F3", "halveBorderThreshold"},
    {"F4", "doubleBorderThreshold"},
    {"shift-F1", "setWideAlias"},
    {"shift-F2", "single-port mode"},
    {"shift-F4", "toggle quietMode"},
    {"shift-F5", "toggle screenSaverEnabled"},
    {"shift-F6", "loadNwsPositions"},
    {"shift-F7", "hardware single-port mode"},
    {"shift-F10", "dgpsForward on"},
    {"ctrl-F4", ""},
};

TEST(KeyTables, EveryKeyStartsItsCommand) {
    for (const KeyCase& c : kKeyCases) {
        const std::string key = keys::fromName(c.key);
        ASSERT_FALSE(key.empty()) << c.key;
        EXPECT_EQ(keyCommand(key), c.command) << c.key;
    }
    // Codes the keyboard sends that no script name reaches.
    EXPECT_EQ(keyCommand(keys::extended(keys::kCtrlRight)), "setWideAlias");  // 116 acts as 84
    EXPECT_EQ(keyCommand(keys::extended(keys::kCtrlHome)), "toggle quietMode");  // 119 acts as 87
    EXPECT_EQ(keyCommand(std::string("\0\x52x", 3)), "");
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
