// The operator's side of the configuration file: the alt-C dialog that saves it (the map cursor put on the
// own station first) or deletes it, and the questions a station without one starts with.
#include "app/ConfigDialogs.h"

#include "core/ClockTexts.h"
#include "core/Config.h"
#include "core/ErrorHandler.h"
#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "geo/Geo.h"
#include "map/Map.h"

namespace tavr {

// Sets up and stores a station's configuration through one-line prompts, all working on the shared
// ProgramState. The first-run questions fill it with callsign, TNC, UTC offset and second port,
// and put a placeholder own record in positList[0]. Saving takes the cursor position from that
// same record and builds configFileName from the typed extension before calling
// writeConfiguration. Deleting removes whatever configFileName holds at that moment, so a save
// under another extension also changes which file a later delete removes.
void saveConfiguration(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;

    st.curPosit = 0;
    LatLon p;
    latLonFromRecord(st.positList[0].view(), p);
    if (p.lat != 0 || p.lon != 0) {  // a new station has no position yet
        st.cursorLat = p.lat;
        st.cursorLon = p.lon;
    }
    drawCursor(s);
    st.viewMode = View::Map;

    // Whole rows: the shorter texts would leave the end of the control panel or the monitor line beside them.
    using Row = FixedText<Framebuffer::kCols>;
    fb.printAt(24, 1, Row(" You may specify a 3 char extension to your CFIG filename so that when you").view());
    fb.printAt(25, 1, Row(" invoke TAVR from DOS, you can use a /XXX switch to choose your CFIG file.").view());
    // Frames text rows 24 and 25, which count from 1: with a row height of 14 the box runs from y
    // 322 to 349.
    fb.box(0, 23 * rh, 639, 25 * rh - 1, 14);
    std::string extension = askLine(s, "Enter an alternate CFIGfile extension (ie, GPS,WX,HF,MOB, etc) (TAV)");
    if (extension.empty()) {
        extension = "TAV";
    } else {
        // One leading slash is dropped because the hint on screen writes the extension as /XXX.
        // The rest is cut or blank-padded to exactly three characters: /MOBILE gives MOB, and HF
        // gives HF plus one blank.
        if (extension[0] == '/') extension.erase(0, 1);
        extension = (extension.substr(0, 3) + "   ").substr(0, 3);
    }
    st.configFileName = "\\CFIG403." + extension;
    closePrompt(s);
    writeConfiguration(s);
}

void saveOrDeleteConfiguration(Station& s) {
    ProgramState& st = s.st;
    openPrompt(s);
    s.screen().print("Save configuration file or Delete it (S or D)? _");
    const std::string answer = readOneKey(s);
    if (answer == "S") {
        saveConfiguration(s);
    } else if (answer == "D") {
        st.currentFileName = st.configFileName;
        const int e = guarded(s, [&] { return s.pf.files().remove(st.configFileName); });
        // A file that was not there is as good as deleted; any other failure leaves it, and the station.
        if (e != 0 && e != err::kFileNotFound) return;
        // Reached only once the file is gone, so a failed delete keeps the callsign in memory.
        st.myCall.clear();
        openPrompt(s);
        s.screen().print(st.configFileName + " has been deleted.  Quit and RESTART program to reconfigure.");
    }
}

void firstRunQuestions(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    clearNotice(s);
    fb.box(0, 0, 638, 21 * st.rowHeight, 14);

    std::string call = askLine(s, "Enter your  CALLSIGN or USERID ?  ");
    if (call.size() < 3) call = "NOCALL";
    st.myCall.assign(upper(call));

    // Defaults come first; the answers below overwrite only what differs, so an empty reply keeps
    // COM1, 9600 baud, VHF and TAPR.
    st.tncBaud = "9600";
    st.tncMode = "TNC";
    st.tncPort = "COM1:";
    st.auxPort = "COM2:";
    st.unprotoPath = "RELAY";

    const std::string tncPort = askLine(s, "COM(1), COM(2), or (N)one for TNC (1)");
    if (tncPort == "N" || tncPort == "n") {
        st.tncAttached = false;
        st.tncPort = "NONE";
        // With no TNC there is nothing to send through; this flag also holds back the repeated
        // queries of the periodic pass.
        st.transmitEnabled = false;
    } else {
        st.tncAttached = true;
        if (tncPort == "2") st.tncPort = "COM2:";
        if (const std::string baud = askLine(s, "TNC baud rate (9600)"); !baud.empty()) st.tncBaud = baud;
        if (upper(askLine(s, "Band HF or VHF (VHF)")).starts_with('H')) {
            st.hfMode = true;
            st.unprotoPath = "NONE";
        }
        if (upper(askLine(s, "Type of TNC (AEA or TAPR)")).starts_with('A')) st.tncIsAea = true;
    }

    // Stays in force when the number entered is not strictly between -12 and 12: an entry of 14
    // leaves -5.
    st.utcOffset = -5;
    std::string offset;
    // Asks again until the reply is empty or a number, so numberValue never gets other text.
    do {
        offset = askLine(s, "Enter UTC offset (0 if UTC, -5 if EST, -8 if PST etc)");
    } while (!offset.empty() && !isNumberText(offset));
    const double hours = numberValue(offset);
    if (hours > -12 && hours < 12) st.utcOffset = static_cast<float>(hours);

    const std::string auxPort = askLine(s, "COM(1), COM(2), or (N)one for GPS/LORAN/WX/DF (N)");
    if (auxPort != "1" && auxPort != "2") {
        st.auxPort = "NONE";
    } else {
        st.auxPort = "COM" + auxPort + ":";
        // Both names have the form COMn: so they compare directly; a TNC port of NONE can never
        // match. On a conflict the device question is skipped and no device mode is switched on.
        if (st.auxPort == st.tncPort) {
            openPrompt(s);
            fb.print("*** COMM PORT CONFLICT.  GPS/LORAN/WX/DF IGNORED!");
        } else {
            const std::string device =
                upper(askLine(s, "(W)eather station, (D)opplerDF or (G)PS/LORAN connected to " + st.auxPort));
            if (device == "W") {
                st.wxStationMode = true;
                st.auxBaud = "2400";
                // Seconds the main loop lets pass between two reads of the second port.
                st.auxReadInterval = 20;
                const std::string unit = askLine(s, "RainGuage in 100ths, 10ths or none (100,10, or 0)");
                st.rainGaugeUnit = unit == "100" ? 100 : unit == "10" ? 10 : 0;
            } else if (device == "D") {
                st.dfUnitMode = true;
                st.auxBaud = "2400";
                st.auxReadInterval = 10;
            } else {
                // Any reply other than W or D, an empty one included, means GPS.
                st.gpsMode = true;
                st.fixedReportPeriod = 300;
                const std::string baud = askLine(s, " NMEA-0183 baudrate (4800)");
                st.auxBaud = baud.empty() ? "4800" : baud;
            }
            askAuxTimings(s);
            openPrompt(s);
        }
    }

    st.viewMode = View::Map;
    drawCursor(s);
    renewClockTexts(s);  // the zone stamp follows the UTC offset just given
    // The zero coordinates mark a position not yet given: saveConfiguration then leaves the cursor
    // where it is.
    st.positList[0].assign(st.myCall.str() + " " + st.dtg + " " + st.zoneStamp + "/0000.00N/00000.00W/NewUser");
    // Lets the Insert key place the own station at the cursor without hooking it first.
    st.ownPositionUnset = true;
    fb.locate(25, 1);
}

}  // namespace tavr
