// Transmission and messaging: the transmit scheduler and its ToGo box, own reports, objects, messages,
// queries and Morse.
#pragma once
#include <string>
#include <string_view>

#include "core/Station.h"

namespace tavr {

// --- Transmit scheduler ----------------------------------------------------------------------------------
// One pass over the beacon, own position, object and message streams, each sent when its due time has
// passed (or at once when lastKey is "T", without touching the periods). Clears lastKey.
void transmitTurn(Station& s);
// The message pass alone: the earliest unacknowledged message to each addressee that is due (or all of
// them at once for "T", and for "M" while the message window is shown).
void messageStream(Station& s);
// A query was heard (general: from anybody, with a random spread; else sent to this station): the beacon
// and the position become due shortly, objects and messages follow them. Nothing is put off.
void answerQuery(Station& s, bool general);
// The ToGo box and the clock on row 1, and the AUTO-TRACK notice.
void showToGo(Station& s);

// --- Own reports -------------------------------------------------------------------------------------
// The own position report: the own record from its stamp on, or the grid square and comment.
std::string positionReport(const Station& s);
// Renews the stamp of the own record when it tells nothing (a station standing still, an "(auto)"
// report); false when the stamp was kept.
bool renewOwnStamp(Station& s);
// True once the own station has a latitude.
bool ownPositionKnown(const ProgramState& st);
// The command that leaves a report in the TNC's own beacon, for when the station is not running.
std::string tncBeaconCommand(const Station& s, const std::string& report);
// The own beacon: the text sent, shown, edited (true when a new text was entered), the grid square in
// it toggled.
std::string beaconText(const Station& s);
void showBeaconText(Station& s);
bool editBeaconText(Station& s);
void toggleGridInBeacon(Station& s);

// --- Messages ----------------------------------------------------------------------------------------
// A heard message (the information field starts after colonPos, 1-based, of line; fromCall is its
// sender): to this station it is stored, shown and acknowledged at once; between others it is mail.
// colonForm: the addressee came behind a ":" of its own, and the acknowledgement goes back so.
void decodeMessage(Station& s, std::string_view line, int colonPos, std::string_view fromCall, bool colonForm = false);
// An acknowledgement (kind "ACK" or "REJ") from sender9 (padded to 9) for the message of line digit.
void acknowledgementReceived(Station& s, std::string_view sender9, char digit, std::string_view kind);
// A message between other stations into the mail list, unless it is an acknowledgement or already there.
void storeMail(Station& s, std::string_view line, int colonPos, std::string_view sender, std::string_view addressee);
// Puts the hourly time mark into the mail list.
void hourlyMailTick(Station& s);
// The operator's message keys: S, M, E, K and R.
void sendMessage(Station& s);
void showMessages(Station& s);
void eraseOutgoing(Station& s);
void killIncoming(Station& s);
void readMail(Station& s);
// Rows the message window holds above row 24 while it is open at the bottom of the screen; 0 when closed.
int messageWindowLines(const Station& s);
// The message window on the bottom rows: outgoing lines over incoming lines.
void drawMessageWindow(Station& s);
void drawIncomingLines(Station& s);
void boxMessageWindow(Station& s, int colour);

// --- Objects -----------------------------------------------------------------------------------------
// Objects: added at the cursor (or at a latitude and longitude asked for first), the current PositList
// entry edited at the cursor, the own position fixed at a typed latitude and longitude.
void addObject(Station& s, bool askPosition);
void editStation(Station& s);
void fixOwnPosition(Station& s);
// Sends the object packet of PositList entry i.
void sendObject(Station& s, int i);
// The symbol menu: the symbol character chosen, or 0 when none was (Enter, or no key within 15 seconds).
char chooseSymbol(Station& s);
// The Kill, Uplink and QuitXmit commands on the curPosit entry.
void killObject(Station& s);
void uplinkObject(Station& s);
void quitObject(Station& s);
// NETCON on and off, and its caution on row 24 after every key while it is on.
void toggleNetControl(Station& s);
void showNetControlCaution(Station& s);

// --- Queries, pings and Morse ----------------------------------------------------------------------------
// Two general queries on the next periodic passes, a weather query sent at once, a test packet that
// shows the digipeater path; Morse announcements on and off.
void queryNet(Station& s);
void queryWeather(Station& s);
void pingPath(Station& s);
void toggleMorse(Station& s);
// Sends a new AllBeaconsList line in Morse on the speaker (when Morse announcements are on).
void announceInMorse(Station& s, const LatestRecord& line);
// Sends a text in Morse; nothing else runs meanwhile.
void sendMorse(Station& s, std::string_view text);

}  // namespace tavr
