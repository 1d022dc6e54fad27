// The bytes a KISS TNC or a software modem carries: AX.25 unnumbered-information (UI) frames, and the KISS
// framing around them on the line to the station. Anything may come in from the radio; what is not a
// whole, well-formed frame is refused here and never reaches the station.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/sim/TncCommands.h"

namespace tavr {

// The UI frame of an UNPROTO packet: destination, source and digipeater addresses (none repeated yet),
// control 0x03, PID 0xF0 (no layer 3), then the text. The callsigns are those the TNC takes: one to six
// letters and digits with an optional SSID "-0" to "-15".
std::string encodeUiFrame(const TncPacket& packet);

// The packet of a UI frame (any PID) and how many of its digipeaters have repeated it: up to and with the
// last whose has-been-repeated bit is set. False for other frame types, and for frames too short or whose
// address field is bad (no end mark within ten addresses, a character that is no capital letter or digit,
// blanks that are not only trailing padding).
bool decodeUiFrame(std::string_view frame, TncPacket& packet, size_t& repeated);

// The frame as a KISS data frame for port 0: FEND, command byte 0, the frame with FEND and FESC escaped,
// FEND.
std::string kissFrame(std::string_view frame);

// Takes the KISS byte stream as it comes, in pieces of any size, and gives back the frames of the data
// frames for port 0. Bytes before the first FEND, other commands and ports, empty frames, frames with a
// bad escape and frames longer than any a TNC passes are dropped; a lost frame costs only itself.
class KissDecoder {
public:
    std::vector<std::string> feed(std::string_view bytes);
    // Forgets a frame half received (the line under it was lost).
    void reset();

private:
    std::string frame_;
    bool inFrame_ = false, escaped_ = false, broken_ = false;
};

}  // namespace tavr
