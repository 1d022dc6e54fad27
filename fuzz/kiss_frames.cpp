// Any bytes as the KISS stream of a modem, in pieces of any size: every frame that comes out decodes or is
// refused, what decodes shows as one line with a header of callsigns, and encodes back to a frame that
// decodes to the same packet. The same bytes as what the station writes: every frame the TNC would send
// is a UI frame.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Ax25.h"

namespace {

bool headerCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ','; }

bool samePacket(const tavr::TncPacket& a, const tavr::TncPacket& b) {
    return a.from == b.from && a.to == b.to && a.via == b.via && a.text == b.text;
}

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tavr;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t piece = size == 0 ? 1 : 1 + data[0] % 16;

    KissDecoder decoder;
    TncCommandInterpreter tnc;
    tnc.write("AUTOLF off\rHEA off\r");
    for (size_t at = 0; at < bytes.size(); at += piece) {
        for (const std::string& frame : decoder.feed(std::string_view(bytes).substr(at, piece))) {
            TncPacket p;
            size_t repeated = 0;
            if (!decodeUiFrame(frame, p, repeated)) continue;
            check(repeated <= p.via.size());
            const std::string line = tnc.monitorText(p, repeated);
            const std::string header = line.substr(0, line.find(':'));
            for (const char c : header) check(headerCharacter(c) || c == '>' || c == '*');
            // One line, whatever the text holds: no control character before the carriage return ending it.
            for (size_t i = 0; i + 1 < line.size(); ++i) check(static_cast<unsigned char>(line[i]) >= ' ');
            check(line.ends_with('\r'));
            TncPacket back;
            size_t none = 1;
            check(decodeUiFrame(encodeUiFrame(p), back, none) && samePacket(p, back) && none == 0);
        }
    }

    // The input as one frame goes through the framing unchanged (an empty one is no frame).
    KissDecoder again;
    const auto frames = again.feed(kissFrame(bytes));
    check(bytes.empty() || bytes.size() > 2048 || (frames.size() == 1 && frames[0] == bytes));

    TncCommandInterpreter station;
    for (const TncEvent& e : station.write("\x03" "conv\r" + bytes)) {
        if (e.kind != TncEvent::Kind::Packet) continue;
        TncPacket back;
        size_t none = 1;
        // The TNC takes "-0" and "-05" as well; on the air they are the plain call and "-5".
        check(decodeUiFrame(encodeUiFrame(e.packet), back, none) && back.text == e.packet.text &&
              back.via.size() == e.packet.via.size());
    }
    return 0;
}
