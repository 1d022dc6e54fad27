// The one record of the station: settings, switches, timers, tables and their counts, screen geometry
// and the last error. Every subsystem reads and writes it directly; a Station owns it.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/FixedText.h"
#include "core/MapTypes.h"
#include "core/ReceivedText.h"
#include "core/Text.h"

namespace tavr {

using PositRecord = FixedText<80>;
using LatestRecord = FixedText<120>;
using DigiHeader = FixedText<50>;
using TrackRecord = FixedText<80>;
using MessageLine = FixedText<80>;

// Table sizes: entry 0 of the PositList and the LatestList is the own station.
constexpr int kPositEntries = 82;    // 0-81
constexpr int kPositCapacity = 80;
// The entry past the table's capacity that holds a record being replayed, so that it is plotted like any
// station without taking a station's place.
constexpr int kReplaySlot = kPositEntries - 1;
constexpr int kLatestEntries = 62;   // 0-61
constexpr int kLatestCapacity = 60;
constexpr int kHourSlots = 26;
constexpr int kWhenHeardStations = 61;
constexpr int kAllBeaconsEntries = 50;  // 0-49
constexpr int kObjectSlots = 81;
constexpr int kTrackEntries = 200;   // 0-199
constexpr int kMailEntries = 25;      // 0-24; slots 1-23 in use
constexpr int kMailSlots = 23;
constexpr int kIncomingEntries = 23;  // 0-22
constexpr int kIncomingCapacity = 22;
constexpr int kOutgoingEntries = 11;  // 0-10
constexpr int kOutgoingCapacity = 10;
constexpr int kHelpLabels = 82;      // 0-81; the on-screen help uses 1-78

constexpr int kMapListEntries = kMapListCapacity + 1;  // 0-140
constexpr int kMapSlots = 4;

// A record of a cached map: a point (x eastward, y southward from the reference point, in 1/S degree, y
// already scaled to the screen's vertical factor), or with x 0 a colour record whose y is the colour.
struct MapPoint {
    int16_t x = 0, y = 0;
};

// A slot of the map cache: which map it holds, its lines and labels, and how often it was drawn.
struct MapSlot {
    std::string name;  // the map list name; empty while unused
    float refLat = 0, refLon = 0, S = 1;
    std::vector<MapPoint> points;
    std::vector<MapLabel> labels;
    std::string problem;  // the first part of the file that could not be used; empty when all could
    float usage = 0;
};

// A monitored line being received and what its header says. Positions count from 1, as in the line.
struct MonitoredLine {
    std::string text;        // as read, the prompt taken off; an object's line once rewritten
    std::string fromCall;    // the sender: the text before ">", without a trailing "*"
    std::string stationKey;  // the callsign the line is filed under, padded to 9 and a blank
    std::string destPrefix;  // the first two characters of the destination
    int gtPos = 0;           // the length of the sender field: the ">" is at gtPos + 1
    int colonPos = 0;        // the ":" that ends the header; 0 when the line has none

    int lineLength() const { return static_cast<int>(text.size()); }
    char at(int k) const { return nthChar(text, k); }
    // Character k of the information field.
    char info(int k) const { return nthChar(text, colonPos + k); }
    std::string_view from(int k) const { return textFrom(text, k); }
};

// The map feature switches of alt-F.
struct MapFeatures {
    bool all = true;       // A: the map lines at all
    bool border = true;    // B: lines in colour 6
    bool call = true;      // C: callsigns of stations
    bool dim = false;      // D: bright line colours dimmed
    bool heading = true;   // H: course vectors
    bool label = true;     // L: map labels
    bool road = true;      // R: lines in colours 12, 4 and 7
    bool water = true;     // W: lines in colour 11
    bool tint = false;     // T: dark grey on white
};

constexpr int kCapGridEntries = 37;

// What the screen shows (viewMode), for the parts whose keys and updates depend on it: the map, the list
// screens (the three pages of the LatestList, ALL BEACONS, POSITS), the mail list, the help cycle and its
// information page, the VIA page; Other for every other page.
enum class View { Other, Map, Latest, WhenHeard, Digipeaters, AllBeacons, Posits, Mail, Help1, Help2, Help3, Info, Via };

// The pages of the LatestList: LATEST, WHEN HEARD and DIGIPEATERS.
constexpr bool latestListPage(View v) { return v == View::Latest || v == View::WhenHeard || v == View::Digipeaters; }

struct ProgramState {
    // --- Station settings (the configuration file) ---------------------------------------------------
    FixedText<9> myCall;
    bool tncAttached = false;
    std::string tncPort;
    std::string tncBaud;
    bool tncIsAea = false;
    std::string tncMode = "TNC";
    bool hfMode = false;
    std::string unprotoPath = "RELAY";
    std::string auxPort;
    std::string auxBaud;
    bool gpsMode = false;
    bool satnavMode = false;
    bool wxStationMode = false;
    bool dfUnitMode = false;
    bool singlePortMode = false;
    bool hardwareSinglePortMode = false;
    float auxReadInterval = 30;
    float fixedReportPeriod = 600;
    float rainGaugeUnit = 0;
    float utcOffset = -5;
    bool quietMode = false;
    std::string reservedLine13;  // written back as it was read

    // --- Operator switches ------------------------------------------------------------------------------
    bool transmitEnabled = true;
    bool uplinkEnabled = true;
    bool deadReckoning = true;
    bool logEnabled = true;
    bool dfDisplay = true;
    bool beaconsOnly = true;
    bool cwIdEnabled = false;
    bool screenSaverEnabled = false;
    bool fineFilter = false;
    bool auxActive = false;
    bool dgpsForward = false;

    // --- Status and bookkeeping -------------------------------------------------------------------------
    std::string versionText = "4.05";
    std::string screenKind = "EGA";
    bool monoFallback = false;
    int rowHeight = 14;
    float ymid = 175;        // pixel row of the map centre
    float ys = 1;            // vertical map factor
    float rowScale = 1;      // text-row factor, 4/7 on the 640 x 200 screens
    View viewMode = View::Other;
    std::string lastKey;
    int lastError = 0;
    std::string currentFileName;  // the name the error messages show
    std::string configFileName = "\\CFIG403.TAV";
    std::string mapListFileName = "MAPLIST.tav";
    int modemControlPort = 0;
    int queryRepeats = 0;
    bool ownPositionUnset = false;
    bool alarmActive = false;
    int trackedPosit = -1;  // PositList entry marked T: the map follows it
    int alarmPosit = -1;    // PositList entry marked A: its moves raise the alarm
    bool panelDirty = false;  // the control panel wants a redraw
    // The device of channel 1 (the TNC) or 2 (the second port) is away, as the port last said.
    std::array<bool, 2> channelLost{};

    // Clock texts, renewed at start and on every periodic pass.
    std::string dtg;        // "DDHHMM"
    std::string zoneStamp;  // "z" or "@" and dtg
    int day = 0, hour = 0, minute = 0;

    // --- Main loop --------------------------------------------------------------------------------------
    float periodicTime = 0;
    float lastKeyTime = 0;
    float pendingFixTime = 0;
    float auxReadTime = 0;
    float gpsReadTime = 0;
    float lineOffTime = 0;
    int modemControlValue = 0;
    float paceFactor = 1;

    // --- TNC link ---------------------------------------------------------------------------------------
    ReceivedText tncLineBuffer;     // what the TNC sent after the last carriage return readTncLine took
    ReceivedText heldTncLines;      // monitored lines the TNC printed during a command exchange, for the reader
    ReceivedText auxLineBuffer;     // what the second port sent after the last line readAuxLine took
    bool dateFormatSwitch = false;  // the newer report formats are in use (set at every TNC initialisation)
    std::string pendingTncCommand;  // one command line sent before the next beacon; empty for none

    // --- Transmit scheduler -----------------------------------------------------------------------------
    bool netControl = false;  // NETCON: the objects of other stations are sent too
    float beaconPeriod = 120;
    float positionPeriod = 30;
    float nextBeaconTime = 0;
    float nextPositionTime = 0;
    std::array<float, kObjectSlots> objectNextTime{};
    std::array<float, kObjectSlots> objectPeriod{};
    // Killed by this station's Kill: the kill of an own object is announced on; another station's killed
    // object is not this station's to send.
    std::array<bool, kObjectSlots> ownKill{};
    float nextObjectTime = 0;     // earliest due time of the objects still sent, for the ToGo box
    bool objectsPending = false;  // the last object pass found an object it keeps sending
    float nextMessageTime = 0;     // earliest due time of the unacknowledged messages, for the ToGo box
    bool messagesPending = false;  // the last message pass found an unacknowledged message
    float lastTurnTime = 0;        // a later time than now means the clock passed midnight
    std::string lastSentPosition;  // the own report of the last position pass

    // --- Station tables ---------------------------------------------------------------------------------
    std::array<PositRecord, kPositEntries> positList{};
    std::array<bool, kPositEntries> positMarks{};  // marked for special display; stays with the index
    std::array<LatestRecord, kLatestEntries> latestList{};
    std::array<DigiHeader, kLatestEntries> digiHeaders{};
    std::array<std::array<int16_t, kWhenHeardStations>, kHourSlots> whenHeard{};
    int hourSlot = 0;
    std::array<LatestRecord, kAllBeaconsEntries> allBeacons{};
    std::array<TrackRecord, kTrackEntries> trackBuffer{};
    int positCount = 0;
    int latestCount = 0;
    int allCount = 0;
    int trackCount = 0;
    int curPosit = -1;   // PositList entry being worked on; -1 none
    int curLatest = -1;  // LatestList entry being worked on; -1 none
    std::string monitorTag;    // what became of the line being received ("Add:", "New:", ...)
    bool gridInBeacon = false;  // the own position goes out as a grid square; new beacons are logged then too
    int listFirst = 0, listLast = 0;    // LatestList entries on the page of the list screens
    int positFirst = 0, positLast = 0;  // PositList entries on the POSITS page

    // --- Backup files -----------------------------------------------------------------------------------
    std::string frequencyFileName;  // the FREQ or HF file last loaded: the name a save offers

    // --- Reception: the monitored line in hand, GPS and satellite-navigation fixes ----------------------
    MonitoredLine received;  // kept, like the scratch line, so that a line costs no allocation
    MonitoredLine relayed;   // the line a third-party packet carries, received after it
    std::string rewrittenLine;
    PositRecord pendingFix;    // a GGA or GLL fix waiting for the course and speed of a VTG
    bool gotPosition = false;  // this GPS read had a GGA, GLL or RMC
    bool fixComplete = false;  // ... and a course: an RMC, or a VTG after a position
    FixedText<9> satnavLat{"/0000.00N"};  // the last latitude and longitude lines of the receiver
    FixedText<10> satnavLon{"/00000.00W"};
    FixedText<3> satnavSpeed{"000"}, satnavHeading{"000"};

    // --- Weather and direction finding ------------------------------------------------------------------
    float rainBase = 0;          // rain value at the start of the hour
    bool rainBaseTaken = false;  // rainBase holds this hour's first reading of the weather station
    int wxCursor = 0;            // the PositList entry whose weather line row 1 shows; -1 for none
    float beamCancelTime = 0;    // when a temporary beam heading was entered; 0 when none is pending

    // --- Messages ---------------------------------------------------------------------------------------
    // Outgoing slots 1..outgoingCount, oldest first: addressee (9), ":", text, "{" and the line digit;
    // "*ACK* " or "*REJ* " over characters 10-15 once acknowledged. Their schedule moves with them.
    std::array<std::string, kOutgoingEntries> outgoing{};
    std::array<float, kOutgoingEntries> messageNextTime{};
    std::array<float, kOutgoingEntries> messagePeriod{};
    int outgoingCount = 0;
    int messageLineNumber = 0;  // the digit of the last message sent, 1-9 in turn
    // Incoming slots 1..incomingCount, oldest first: sender (9) and the message from its ":" on.
    std::array<std::string, kIncomingEntries> incoming{};
    std::array<int, kIncomingEntries> duplicateCount{};
    int incomingCount = 0;
    // Messages heard between other stations, and the hour marks, in rotation over slots 1-23.
    std::array<MessageLine, kMailEntries> mailList{};
    int mailNewest = 0;  // the slot written last
    // The window of messages is on the bottom rows; screens drawn over them set this false.
    bool messageWindowShown = false;

    // --- Operator keys: what the key commands read and set of the lists, hooking, help and VIEW mode -----
    bool hooked = false;           // a station is hooked on the map
    int hookedPosit = 0;           // PositList index of the hooked station; the own station at start
    bool showAllStations = true;   // the station filter of the map is lifted
    bool readoutPending = false;   // the cursor readout waits until the keys pause
    bool allPacketsView = false;   // VIEW mode: every raw packet is shown
    int onScreenHelpIndex = 0;     // first entry of the on-screen help window; 0 when it is closed
    float backupLoadTime = 0;      // when a backup file was last loaded

    // --- Help screens and control panel -------------------------------------------------------------------
    std::array<FixedText<16>, kHelpLabels> helpLabels{};  // the entries of the on-screen help window

    // --- Map display -----------------------------------------------------------------------------------
    // The map list, numbered from 1 (entry 0 unused); mapCount is the number of the last kept entry.
    std::array<MapListEntry, kMapListEntries> mapList{};
    int mapCount = 0;
    std::string mapListProblem;  // the first part of the map list that could not be used; empty when all could
    // The view: centre and range (half-height in miles), the cursor, the map shown and the one under it.
    double centreLat = 0;  // positions in double precision, so that their texts read back as they were
    double centreLon = 0;
    float range = 0;
    double cursorLat = 0, cursorLon = 0;
    int currentMap = 1;
    int alternateMap = 0;
    float cosLat = 0;  // of the centre, renewed by every map choice
    double listLat = 0, listLon = 0;  // the view the map list file gives (Shift+End)
    float listRange = 0;
    double homeLat = 0, homeLon = 0;  // the view at the end of start-up (End)
    float homeRange = 0;
    bool showBorders = false;
    float borderThreshold = 256;  // only maps larger than this are outlined
    bool mapsEverLoaded = false;
    std::array<MapSlot, kMapSlots> mapCache{};
    int nextSlot = 0;
    // Projection of the last map drawing.
    float kx = 40;      // pixels per degree of latitude before ys
    float xk = 0;       // horizontal factor: pixel aspect times the cosine of the centre latitude
    float stepDiv = 1;  // turns a cursor step in pixels into degrees
    float cursorX = 0, cursorY = 0;  // where the cursor circle was drawn
    uint64_t cursorScreen = 0;       // the screen it was drawn on (Framebuffer::screenNumber), 0 for none
    std::string cursorPosition;      // "/" latitude text "/" longitude text of the cursor
    std::string justSymbol;  // the one symbol shown while showAllStations is off

    // --- Map drawing, station plotting and hooking -------------------------------------------------------
    MapFeatures features;
    std::array<std::string, kCapGridEntries> capGrid{};  // the search-grid areas of CAPGRID.dat
    float hookCircleX = 0, hookCircleY = 0;  // where the hook circle was drawn
    uint64_t hookCircleScreen = 0;           // the screen it was drawn on, 0 for none
    int cycleIndex = 0;                      // the PositList entry + and - stepped to last
};

}  // namespace tavr
