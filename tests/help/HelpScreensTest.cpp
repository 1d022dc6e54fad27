/*
 * Drives the help screens by key presses and checks them by reading back text rows and single
 * pixels. Most tests build a HelpStation, queue keys with press(), which hands them to
 * dispatchKey() until none are left, and then compare the view, the text and the colours. State
 * carries over from one press() to the next in a test, so later checks depend on the keys before
 * them. Text rows and columns count from 1 and pixels from 0; on the large screen a text row is 14
 * pixels high, so row r covers y = (r - 1) * 14 to r * 14 - 1.
 */
#include <gtest/gtest.h>

#include "app/Dispatcher.h"
#include "help/Help.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

using test::TestStation;

// Gives exactly 80 characters, the length of a whole screen row as row() returns it: shorter text
// is filled with blanks and longer text is cut. Comparing a padded row therefore also proves that
// nothing is left over to the right of the text.
std::string padded(const std::string& text) { return (text + std::string(80, ' ')).substr(0, 80); }

// A station with its help labels built, as start-up leaves it.
struct HelpStation {
    // The member t is constructed before this body runs, although it is declared last, so t.s is
    // ready here.
    HelpStation() { buildHelpLabels(t.s); }
    // Returns when the script is empty rather than after a count of keys, so a handler may take
    // more than one entry itself.
    void press(const std::string& script) {
        t.script(script);
        while (!t.pf.script().empty()) dispatchKey(t.s);
    }
    TestStation t;
};

// The 22 rows of page 1 from screen row 3 to row 24. The order matters, as entry i is compared
// with row 3 + i.
const char* const kKeyList[] = {
    " A - All Bcns   F - Full length K - Kill msgs    P - Posits      U - Unhook   ",
    " B - BEACON txt G - GridSquare  L - Latest Bcns  Q - Quit        ",
    " C - Controls   H - Help (F1)   M - Msgs & Xmt   R - Read mail   W - When heard",
    " D - Digis Used I - Info        N - Non-Std TNCs S - Send msg    X - cross fiX",
    " E - Erase Send J - Just 1 Type O - Order Latest T - Txmt now!   Z - CAP grids",
    " CONTROL KEYS    ^O - Other packets  ALTERNATE KEYS       alt L - LOAD BACKUP",
    " ^A - Append file^P - Ping digi path alt A - Add station  alt N - NWS WX update",
    " ^B - BeamHeading^Q - Query TAVR net alt B - alter BText  alt M - Map Borders",
    " ^C - CW on/off  ^R - Range rings    alt C - Config File  alt P - Posit filter",
    " ^D - DeadReckon ^S - Save file      alt D - DOS shell    alt R - Replay Histry",
    " ^F - Fix Ur Posn^T - TalkTo TNC/GPS alt E - Enter WX rpt alt S - Set POS rate",
    " ^G - loG on/off ^U - Uplink on/off  alt F - map Features alt U - see map Under",
    " ^H - HF/VHF     ^V - Via DIGI path  alt G - GRDSQ in BCN alt V - View packets",
    " ^I - Init TNC   ^W - WX query       alt I - INPUT LatLon alt W - Weather rpts",
    " ^L - Load file  ^X - XMT on/off     alt K - Kill old BCN alt Z - Zero memory",
    " SpaceBar # or *- Display MAP or Spcl(#/*)   shftF1 - Set MYAlias to WIDE",
    " White Arrows   - Move cursor (shift x 5)    shftF2 - Set Single Port Mode",
    " Home           - Home screen to cursor      shftF4 - Set BEEPS off",
    " PgDn/Up  (ctrl)- ZOOM in/out (ctrl x 8)     shftF5 - Set Screen Saver ON",
    " End (Shift=USA)- Draw Map @ saved position  shftF6 - Get NWS positions on map",
    " Return or (+/-)- Hook (select) station      shftF7 - Set HSP mode",
    "                                             shftF10- Set DGPS on",
};

TEST(HelpCycle, HFiveTimesShowsPagesOneToFourAndOneAgain) {
    HelpStation h;
    h.t.s.st.positCount = 5;
    h.t.s.st.latestCount = 3;
    // The view expected after each press. The even rounds press h and the odd ones ?, so both keys
    // have to step the same cycle; the fifth press, i = 4, must be back at page 1.
    const View views[] = {View::Help1, View::Help2, View::Help3, View::Info, View::Help1};
    for (int i = 0; i < 5; ++i) {
        // Set again in each round, since otherwise the check below would prove nothing after the
        // first page had cleared it.
        h.t.s.st.messageWindowShown = true;
        h.press(i % 2 ? "key ?" : "key h");
        SCOPED_TRACE(i);
        EXPECT_EQ(h.t.s.st.viewMode, views[i]);
        EXPECT_FALSE(h.t.s.st.messageWindowShown);
        // Every page is framed in white round the whole screen.
        EXPECT_EQ(h.t.s.screen().pixel(638, 200), 15);
        EXPECT_EQ(h.t.s.screen().pixel(320, 349), 15);
    }
}

TEST(HelpCycle, PageOneListsEveryKey) {
    HelpStation h;
    // These counts belong to the memory figures in the top row: 5 goes with 75 and 3 with 57,
    // adding up to 80 and 60.
    h.t.s.st.positCount = 5;
    h.t.s.st.latestCount = 3;
    h.press("key H");
    EXPECT_EQ(h.t.row(1), padded("   HELP vr 4.05      Use F1 for on-screen HELP      Memory: 75  57 "));
    for (int i = 0; i < 22; ++i) EXPECT_EQ(h.t.row(3 + i), padded(kKeyList[i])) << "row " << 3 + i;
    EXPECT_EQ(h.t.row(25), std::string(80, ' '));
    Framebuffer& fb = h.t.s.screen();
    EXPECT_EQ(fb.pixel(620, 8), 14);  // the yellow bar
    EXPECT_EQ(fb.pixel(620, 20), 0);
    // y = 98 is 7 * 14, the top of row 8 with the CONTROL KEYS heading, and y = 238 is 17 * 14,
    // the top of row 18 with the SpaceBar entry. The upright divider is at x = 290 between these
    // lines and at x = 350 below them.
    EXPECT_EQ(fb.pixel(600, 98), 15);  // the dividing lines
    EXPECT_EQ(fb.pixel(600, 238), 15);
    EXPECT_EQ(fb.pixel(290, 150), 15);
    EXPECT_EQ(fb.pixel(350, 300), 15);
    EXPECT_EQ(fb.pixel(290, 345), 0);
}

TEST(HelpCycle, LaterPagesCarryTheirHeadingsAndThePanel) {
    HelpStation h;
    h.t.s.st.tncAttached = true;
    h.press("key H\nkey H");
    // The arguments of at() are row, first column and length, so the length must match the
    // expected text, blanks included.
    EXPECT_EQ(h.t.at(1, 3, 14), " HELP... Pg 2 ");
    EXPECT_EQ(h.t.at(1, 21, 27), " Use F1 for on-screen HELP ");
    EXPECT_EQ(h.t.at(3, 1, 8), " SETUP: ");
    EXPECT_EQ(h.t.at(7, 1, 7), " TAVR  ");
    EXPECT_EQ(h.t.row(6), std::string(80, ' '));
    EXPECT_EQ(h.t.row(24), std::string(80, ' '));
    EXPECT_EQ(h.t.row(25), padded(" ***** all times are in DATE-TIME-GROUP format (DAY-HOUR-MIN (DDHHMM) ******"));

    h.press("key H");
    EXPECT_EQ(h.t.row(1), std::string(80, ' '));
    EXPECT_EQ(h.t.row(23), padded(" The CONTROL PANEL below (C key) shows the status of most TAVR on/off functions:"));
    EXPECT_EQ(h.t.at(24, 1, 52), "| TNC | XMT | UP | DR | LOG | DF | BCNS | cw | VHF |");

    h.press("key H");
    EXPECT_EQ(h.t.at(1, 1, 16), "   INFORMATION  ");
    EXPECT_EQ(h.t.s.screen().pixel(620, 8), 5);  // the magenta bar
    // y = 335 is the last pixel line of row 24. It is a second frame inside the one round the
    // whole screen, whose bottom is at y = 349.
    EXPECT_EQ(h.t.s.screen().pixel(320, 24 * 14 - 1), 15);  // the frame round rows 1 to 24
    EXPECT_EQ(h.t.row(23), std::string(80, ' '));
}

TEST(HelpCycle, TheInformationKeyShowsPageFourAndHThenStartsAgain) {
    HelpStation h;
    h.press("key i");
    EXPECT_EQ(h.t.s.st.viewMode, View::Info);
    EXPECT_EQ(h.t.at(1, 3, 13), " INFORMATION ");
    h.press("key H");
    EXPECT_EQ(h.t.s.st.viewMode, View::Help1);
    // The map or any other screen also starts the cycle at page 1.
    h.t.s.st.viewMode = View::Map;
    // The view was Help1, from which H would go on to Help2. Getting Help1 again shows that the
    // view decides the next page, not a separate count.
    h.press("key H");
    EXPECT_EQ(h.t.s.st.viewMode, View::Help1);
}

TEST(HelpCycle, PagesFitTheSmallScreen) {
    TestStation t;
    t.s.screen().setMode(ScreenMode::Cga);
    t.s.st.rowHeight = 8;
    // Must agree with the row height: 8 / 14 = 4 / 7, the same as 200 / 350 for the screen
    // heights.
    t.s.st.rowScale = 4.0f / 7;
    for (int i = 0; i < 4; ++i) {
        nextHelpPage(t.s);
        EXPECT_EQ(t.s.screen().pixel(320, 199), 15) << i;
    }
    // The four calls above end on the information page, so its magenta bar is the one measured
    // here.
    EXPECT_EQ(t.s.screen().pixel(620, 5), 5);
    EXPECT_EQ(t.s.screen().pixel(620, 11), 0);  // 18 pixels of the large screen are 10 here
}

// One case: the keys to press, the index of the entry in the window's top row, and the three
// labels of 16 characters shown.
struct Window {
    std::string script;
    int first;
    const char* rows[3];
};

TEST(OnScreenHelp, F1AndTheArrowsScrollThroughTheEntriesAndWrapAround) {
    // Each line ends in a newline so that another key can be appended directly.
    const std::string down25 = [] {
        std::string s;
        for (int i = 0; i < 25; ++i) s += "key Down\n";
        return s;
    }();
    // A window holds three entries and each arrow moves by a whole window, so n Downs after F1
    // give index 1 + 3 * n: 5 give 16, 7 give 22 and 25 give 76, the last window. Up from index 1
    // wraps to 76. Blank labels count as entries.
    const Window windows[] = {
        {"key F1", 1, {"ON  SCREEN  HELP", "use up/dn arrows", "to cycle through"}},
        {"key F1\nkey Down", 4, {" A All Beacons  ", "^A Append file  ", "@A Add Obj/stn  "}},
        {"key F1\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down", 16,
         {" E Erase msg(To)", "                ", "@E Enter WX rept"}},
        {"key F1\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down\nkey Down", 22,
         {" G Grid Sq2uare ", "^G LoG on/off   ", "                "}},
        {"key F1\n" + down25, 76, {"shftF5 ScrnSavr ", "shftF6 Load NWS ", "                "}},
        {"key F1\nkey Up", 76, {"shftF5 ScrnSavr ", "shftF6 Load NWS ", "                "}},
        {"key F1\nkey Up\nkey Up", 73, {"shftF1 MYA=WIDE ", "shftF2 SPM on   ", "shftF4 BeepsOFF "}},
    };
    for (const Window& w : windows) {
        HelpStation h;
        // Row 4 is just below the window, so this text must survive the drawing and scrolling.
        h.t.s.screen().printAt(4, 1, "under the window");
        h.press(w.script);
        SCOPED_TRACE(w.script);
        EXPECT_EQ(h.t.s.st.onScreenHelpIndex, w.first);
        for (int r = 0; r < 3; ++r) EXPECT_EQ(h.t.at(1 + r, 1, 17), std::string(w.rows[r]) + " ");
        EXPECT_EQ(h.t.at(4, 1, 16), "under the window");
        EXPECT_EQ(h.t.s.screen().pixel(126, 20), 12);  // the red outline
        EXPECT_EQ(h.t.s.screen().pixel(60, 3 * 14 - 1), 12);
    }
    // One more Down from the last window starts at the first again.
    HelpStation h;
    // 26 Downs would give 1 + 3 * 26 = 79, which is past the last window.
    h.press("key F1\n" + down25 + "key Down");
    EXPECT_EQ(h.t.s.st.onScreenHelpIndex, 1);
    EXPECT_EQ(h.t.at(1, 1, 16), "ON  SCREEN  HELP");
}

TEST(OnScreenHelp, AnyOtherKeyEndsItAndTheArrowsMoveTheCursorAgain) {
    HelpStation h;
    ProgramState& st = h.t.s.st;
    h.press("key F1\nkey Down");
    // Taken while the help is still on. There Up would step the window back; after y has ended the
    // help it must raise the latitude instead and leave the index at 0.
    const float lat = st.cursorLat;
    h.press("key y");
    EXPECT_EQ(st.onScreenHelpIndex, 0);
    EXPECT_EQ(h.t.at(1, 1, 16), " A All Beacons  ");  // left on the screen until drawn over
    h.press("key Up");
    EXPECT_EQ(st.onScreenHelpIndex, 0);
    EXPECT_GT(st.cursorLat, lat);
}

TEST(NonStandardTncPage, ShowsTheCommandsOfBothFamilies) {
    HelpStation h;
    h.press("key n");
    const char* const table[] = {
        "    TAPR COMMAND   AEA PK-232 CMD  Function",
        "    ------------   --------------  ------------------------------- ",
        "    MON ON         MON 1           Sets up MONITOR function",
        "    SCR 0          ACRDISP 0       Turns off screen length limiter ",
        "    LFADD off      ALFP off        Turns off outgoing Linefeeds",
        "    AUTOLF off     ALFD off        Turns off incomming LineFeeds",
        "    MST off        MST off         Turns Time Stamp off",
        "    HEA off        HEA off         Turns Header line off",
    };
    EXPECT_EQ(h.t.row(1), std::string(80, ' '));
    EXPECT_EQ(h.t.row(2), std::string(80, ' '));
    EXPECT_EQ(h.t.row(6), std::string(80, ' '));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(h.t.row(7 + i), padded(table[i]));
    EXPECT_EQ(h.t.row(15), std::string(80, ' '));
    EXPECT_EQ(h.t.row(22), padded(" Make your TNC work with any dumb-terminal program, and it will work with TAVR!"));
    EXPECT_EQ(h.t.s.screen().pixel(639, 150), 14);  // the yellow outline down to pixel 312
    // Row 22, the last text checked, ends at y = 307, so the bottom edge runs below it, inside row
    // 23.
    EXPECT_EQ(h.t.s.screen().pixel(320, 312), 14);
}

}  // namespace
}  // namespace tavr
