/*
 * Turns fixed tables of text into full-screen pages and a three-row help window, all written by
 * row and column to the station's framebuffer. Each page first calls startPage with its view, then
 * prints its table through printLines and draws its lines and boxes last, over the text. The help
 * cycle has no counter of its own: nextHelpPage picks the next page from viewMode alone. The
 * window works apart from the pages, on labels that buildHelpLabels must have copied into the
 * program state first and on an index kept there between calls.
 */
#include <iterator>

#include "core/NumberText.h"
#include "core/Screen.h"
#include "help/Help.h"
#include "map/Map.h"

namespace tavr {

namespace {

// The entries of the on-screen help window, 1 to 78: "^" is the Ctrl key, "@" the Alt key.
const char* const kOnScreenHelp[] = {
    "ON  SCREEN  HELP", "use up/dn arrows", "to cycle through", " A All Beacons",    "^A Append file",
    "@A Add Obj/stn",   " B Beacon Text",   "^B Bearing(DF)",   "@B alter BText",    " C Control Panel",
    "^C CW on/off  ",   "@C Config file",   " D Digi's used",   "^D DeadReckon of",  "@D DOS shell",
    " E Erase msg(To)", "                ", "@E Enter WX rept", " F Full length L", "^F Fix Position ",
    "@F Features(map)", " G Grid Sq2uare ", "^G LoG on/off   ", "",                  " H Help (4pages)",
    "^H HF/VHF toggle", "F1 HELP onscreen", " I Information  ", "^I Init TNC(TAB)",  "@I Input Lat/Lon",
    " J Just 1 symbol", " K Kill msg(frm)", "@K Kill old bcns", " L LATEST Bcns ",   "^L Load file   ",
    "@L Load BACKUP",   " M Messages    ",  "@M Map borders ",  " N Non Std TNCs",   " O Order L & P ",
    "^O Other packts",  "",                 " P POSIT list  ",  "^P Ping digis",     "@P Posit filter",
    " Q Quit        ",  "^Q Query TAVR  ",  "",                 " R Read Mail   ",   "^R Range Rings ",
    "@R Replay File ",  " S Send Message",  "^S Save File   ",  "@S Set pos rate",   " T Transmt now ",
    "^T Talk to TNC",   "",                 " U Unhook statn",  "^U Uplink on/ff",   "@U map UNDER",
    "",                 "^V Via DIGI",      "@V View packets",  " W When Heard",     "^W Wx query",
    "@W Weather stns",  " X CrossfiX(DF)",  "^X Xmt off/on",    "@Z Zero Memory",    "HOME map to cur",
    "END map to cfig",  "+- selects next",  "shftF1 MYA=WIDE",  "shftF2 SPM on",     "shftF4 BeepsOFF",
    "shftF5 ScrnSavr",  "shftF6 Load NWS",  "",
};
// Entries are numbered from 1 while the array starts at 0, so entry 78 is the array's element 77.
// The fill loop and the wrapping of the window both rely on this number, so it has to change with
// the table.
constexpr int kOnScreenEntries = 78;
// The first half keeps buildHelpLabels from reading past the table when an entry is added or
// removed without the count. The second is a strict "less than" because the labels are stored from
// index 1: 78 entries need index 78, hence at least 79 places.
static_assert(std::size(kOnScreenHelp) == kOnScreenEntries && kOnScreenEntries < kHelpLabels);
// The window shows three entries; it starts at most at the third from the end.
constexpr int kLastWindow = kOnScreenEntries - 2;

// Page 1 of the help cycle, from row 3: every key. The last line is written without a line end.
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

// Page 2, from row 3: how to set the station up and how it behaves on the air.
const char* const kOperatingNotes[] = {
    " SETUP: the TNC must talk at the baud rate of the CFIG file (alt-C saves it).",
    " Edit MAPLIST.tav to centre the maps on your own area.  Meet the other stations",
    " on the local calling frequency, and read the bulletins they send (R).",
    "",
    " TAVR  sends every new beacon, position, object and message at once, and then",
    " again after longer and longer periods: news spreads fast, old news hardly uses",
    " the channel.  The ToGo box at the top right counts the seconds (or minutes, m)",
    " until the next Beacon, Position, Object and Message; it reads OFF! while ^X",
    " has transmission off.  ^Q asks every station of the net to report now, and",
    " this station answers such a query itself after a short random wait.",
    "",
    " alt-A adds an object at the cursor (alt-I at a typed latitude and longitude);",
    " T sends everything that is due at once.  Heard packets give positions,",
    " objects, beacons, grid squares, queries, weather, DF bearings and GPS data.",
    " Messages (S to send, M to show them) repeat until the addressee acknowledges",
    " them.  A DF bearing is drawn as a line from the station that took it.  To see",
    " the station at work without a radio, load a demonstration backup with ^L and",
    " replay its track history with alt-R.  + and - hook the next and the previous",
    " station, Return the one nearest the cursor.",
    " alt-F chooses the map features drawn (roads, water, labels, calls, ...);",
    " ^G switches the beacon log, the record of heard packets, on and off.",
    "",
};

// Page 4, the information page, from row 3.
const char* const kInformation[] = {
    " A lists ALL beacons as heard, L the LATEST packet of each station and P the",
    " POSITS of stations and objects.  Symbols: automatic objects white, manual ones",
    " purple, the own station yellow, weather blue, dead-reckoned cyan, old grey.",
    "",
    " Your own position is typed with ^F, or follows a GPS or LORAN receiver on the",
    " second port.  A moving station is drawn where its last course and speed have",
    " taken it since it reported: dead reckoning, which ^D switches off and on.",
    " Place the own station or a hooked one at the cursor with Ins.",
    "",
    " Weather spotters send their observations with alt-E; satellite stations see",
    " who is in range; fox hunters bring the bearings of several stations together",
    " to find a hidden transmitter.  An ULTIMETER weather station on the second port",
    " is read by itself, and its wind, temperature and rain go out in the position",
    " report.  A Doppler DF unit there reports its bearings the same way; a bearing",
    " can also be typed with ^B, and X shows or hides the bearing lines.  alt-S sets",
    " how often the second port is read and how often the report is sent.  Choose",
    " the device at the first start, or in the CFIG file.",
    "",
    " alt-V shows every packet as it is heard, R reads the mail between other",
    " stations, and ^T talks straight to the TNC or to the GPS/WX/DF port.",
};

// The page on TNCs that do not start in the expected state, from row 1.
const char* const kNonStandardTnc[] = {
    "",
    "",
    " The station reads every heard packet as one plain line from the TNC: the",
    " source, \">\", the destination and digipeaters, then \":\" and the information.",
    " So it turns off extra line feeds, time stamps and separate header lines:",
    "",
    "    TAPR COMMAND   AEA PK-232 CMD  Function",
    "    ------------   --------------  ------------------------------- ",
    "    MON ON         MON 1           Sets up MONITOR function",
    "    SCR 0          ACRDISP 0       Turns off screen length limiter ",
    "    LFADD off      ALFP off        Turns off outgoing Linefeeds",
    "    AUTOLF off     ALFD off        Turns off incomming LineFeeds",
    "    MST off        MST off         Turns Time Stamp off",
    "    HEA off        HEA off         Turns Header line off",
    "",
    " A PK-232 without a memory battery forgets its settings when it is switched off",
    " and may wake up in another mode.  Talk to it with ^T, bring it back to its",
    " plain terminal mode at the baud rate of the CFIG file, then press ^I (TAB) to",
    " initialise it for this station again.  Any TNC that takes the commands of the",
    " table above can be made ready the same way.",
    "",
    " Make your TNC work with any dumb-terminal program, and it will work with TAVR!",
    "",
};

// The VIA page, from row 1, and the advice for the band after it.
const char* const kViaAdvice[] = {
    " VIA DIGIPEATER CONSIDERATIONS:",
    "",
    " A new station starts with the alias RELAY and the path TAVR VIA RELAY, so that",
    " newcomers are heard through their neighbours whatever digipeaters are around.",
    " That path is for the first days only: find the digipeater that serves you",
    " best and put its exact callsign in the path instead.",
    " Permanent digipeaters that cover a wide area should answer to the alias WIDE,",
    " so that mobiles can travel from area to area via WIDE.",
    " Avoid the generic calls (RELAY, WIDE) wherever you can: a station midway",
    " between two digipeaters of the same alias sets both of them off, and their",
    " copies collide.",
    " The C key shows the path in use at the end of the control panel; this screen",
    " lets you type a new one.",
    "",
};
// Printed by showViaPage when hfMode is set. The table starts at row 15 and the text cursor goes
// to row 21 afterwards, so it can grow from four lines to six before it reaches that row.
const char* const kHfPaths[] = {
    " On HF every station answers to the alias ECHO, so that users who still have",
    " RELAY in their path do not tie up the whole country.  To fill in the skip",
    " zone, go via the callsign of a strong distant station.  Go via ECHO only in a",
    " crisis: for an emergency, or when it is absolutely necessary.",
};
// The counterpart for hfMode off, in the same place on the page and under the same limit of six
// lines.
const char* const kVhfPaths[] = {
    " New nets: CALL,RELAY reaches beyond CALL; RELAY,CALL covers the neighbourhood",
    " and on toward CALL.  A station that digipeats for others takes the alias DIGI,",
    " or WIDE when it stands midway between two WIDEs.  Never use WIDE,RELAY.",
    " Mobiles go via WIDE, or via WIDE,WIDE for the greatest range.",
};

// Free entries of the PositList and the LatestList: how many more stations fit.
std::string memoryFigures(const Station& s) {
    // Both figures are what is left, not what is used, so they fall to 0 as the lists fill. No
    // separator is added here: the gap between the two numbers depends on how numberText formats
    // them.
    return " Memory:" + numberText(kPositCapacity - s.st.positCount) + numberText(kLatestCapacity - s.st.latestCount);
}

// Shared by the first two pages of the cycle. The title starts at column 3 and the F1 hint at
// column 21, so a title has 18 columns before the hint overwrites its end. " HELP vr " takes 9 and
// the closing blank 1, which leaves 8 for the version text.
void pageHeading(Station& s, const std::string& title) {
    Framebuffer& fb = s.screen();
    titleBar(s, 14, 17);
    fb.printAt(1, 3, title);
    fb.printAt(1, 21, " Use F1 for on-screen HELP ");
    fb.printAt(1, 52, memoryFigures(s));
}

// Every page of the cycle ends in a white frame round the whole screen.
void framePage(Station& s) { s.screen().box(0, 0, 638, 25 * s.st.rowHeight - 1, 15); }

// The 23 lines of the table fill rows 3 to 25 exactly, so a further key needs room in an existing
// line. The ruled lines are placed to suit the present grouping of the keys and must move with it.
void keyListPage(Station& s) {
    Framebuffer& fb = s.screen();
    const float k = s.st.rowScale;
    startPage(s, View::Help1);
    pageHeading(s, " HELP vr " + s.st.versionText + " ");
    printLines(fb, 3, kKeyList);
    // Heights are given for rows of 14 pixels and scaled by k. 98 is 7 x 14, the bottom of row 7,
    // where the five lines of plain keys end; 238 is 17 x 14, below the ten lines of control and
    // alternate keys.
    fb.line(0, 98 * k, 639, 98 * k, 15);
    fb.line(0, 238 * k, 639, 238 * k, 15);
    // The upright lines run through blank columns of the text. With 8 pixels to a column, x 290
    // falls in column 37, just before the "alt" keys, and x 350 in column 44, just before the
    // shifted function keys. Changing the spacing in the table would put a line through letters.
    fb.line(290, 98 * k, 290, 238 * k, 15);
    fb.line(350, 238 * k, 350, 350 * k, 15);
    framePage(s);
}

// The table's 22 lines take rows 3 to 24, counting the empty one at its end, and the note on times
// takes row 25. One more line in the table would be overwritten by that note.
void operatingNotesPage(Station& s) {
    startPage(s, View::Help2);
    pageHeading(s, " HELP... Pg 2 ");
    printLines(s.screen(), 3, kOperatingNotes);
    s.screen().printAt(25, 1, " ***** all times are in DATE-TIME-GROUP format (DAY-HOUR-MIN (DDHHMM) ******");
    framePage(s);
}

// Shows the live panel, not a sample, so merely paging through the help has the panel's side
// effects: panelDirty is cleared, and transmitEnabled is switched off when no TNC is attached. The
// caption sits on row 23 because the panel always draws itself on row 24.
void controlPanelPage(Station& s) {
    startPage(s, View::Help3);
    s.screen().printAt(23, 2, "The CONTROL PANEL below (C key) shows the status of most TAVR on/off functions:");
    drawControlPanel(s);
    framePage(s);
}

}  // namespace

// An empty string still uses up a row, which is how the tables make their gaps. There is no check
// against the bottom of the screen, so the caller must choose a start row from which the whole
// table fits.
void printLines(Framebuffer& fb, int row, Lines lines) {
    for (const char* line : lines) fb.printAt(row++, 1, line);
}

// Label i takes table element i - 1, and label 0 is left untouched because index 0 stands for no
// window in showOnScreenHelp. Until this has run, the window has no texts to show.
void buildHelpLabels(Station& s) {
    for (int i = 1; i <= kOnScreenEntries; ++i) s.st.helpLabels[static_cast<size_t>(i)].assign(kOnScreenHelp[i - 1]);
}

// The order is Help1, Help2, Help3, Info and back to Help1. Info has no case of its own: it falls
// to the default, as does every view outside the cycle, so help called from the map starts at page
// 1. The cycle moves on only as long as each page starts under its own view.
void nextHelpPage(Station& s) {
    switch (s.st.viewMode) {
        case View::Help1: operatingNotesPage(s); break;
        case View::Help2: controlPanelPage(s); break;
        case View::Help3: showInfoPage(s); break;
        default: keyListPage(s); break;
    }
}

// Serves both as page 4 of the cycle and as a page called directly. Since both set View::Info, the
// next help page after a direct call is page 1 again.
void showInfoPage(Station& s) {
    Framebuffer& fb = s.screen();
    const int rh = s.st.rowHeight;
    startPage(s, View::Info);
    titleBar(s, 5, 18);
    fb.printAt(1, 3, " INFORMATION ");
    printLines(fb, 3, kInformation);
    // This box and the full frame share their top and sides and differ only at the bottom: this
    // one ends with row 24, the frame with row 25. Together they set row 25 off as a strip of its
    // own.
    fb.box(0, 0, 638, 24 * rh - 1, 15);
    framePage(s);
}

// Uses View::Other and lies outside the help cycle, so nextHelpPage goes from here to page 1.
void showNonStandardTncPage(Station& s) {
    Framebuffer& fb = s.screen();
    startPage(s, View::Other);
    printLines(fb, 1, kNonStandardTnc);
    // With 14-pixel rows, 312 is just below the bottom of row 22 (22 x 14 = 308), the last row
    // with words on it. The bottom edge therefore runs through the table's empty last line; text
    // added there would be crossed by it.
    fb.box(0, 0, 639, 312 * s.st.rowScale, 14);
}

// The index is the number of the entry in the top row. It is held by reference, so a wrapped value
// is stored and the caller's next step starts from it.
void showOnScreenHelp(Station& s) {
    int& first = s.st.onScreenHelpIndex;
    // Index 0 means no window: the cursor is drawn again, neither wrap below applies, and the
    // range check then returns.
    if (first == 0) drawCursor(s);
    // Running off the top leads to the last full window, 76, which shows entries 76 to 78. Running
    // off the bottom, from 79 up, leads back to 1.
    if (first < 0) first = kLastWindow;
    else if (first > kOnScreenEntries) first = 1;
    // Besides 0, this turns away 77 and 78, which the wrap leaves alone: a window from 77 would
    // ask for label 79, beyond the last entry. In these cases nothing is drawn and the index stays
    // as it is.
    if (first < 1 || first > kLastWindow) return;
    Framebuffer& fb = s.screen();
    for (int r = 0; r < 3; ++r) fb.printAt(1 + r, 1, s.st.helpLabels[static_cast<size_t>(first + r)].view());
    fb.box(0, 0, 126, 3 * s.st.rowHeight - 1, 12);
}

// Prints the general advice first and then the advice for the band in use, and leaves the reading
// of a new path to the caller.
void showViaPage(Station& s) {
    Framebuffer& fb = s.screen();
    startPage(s, View::Via);
    printLines(fb, 1, kViaAdvice);
    // The start row follows from the length of the general advice: 14 lines from row 1 put the
    // band's text at row 15. Converting both tables to Lines gives the two branches one type even
    // if the tables come to differ in length.
    printLines(fb, 1 + static_cast<int>(std::size(kViaAdvice)), s.st.hfMode ? Lines(kHfPaths) : Lines(kVhfPaths));
    fb.locate(21, 1);
}

}  // namespace tavr
