#include "platform/LayeredPorts.h"

namespace tavr {

namespace {
// Text held for the station to read. Beyond it the line is not read, so that what waits stays in the
// line's own bounded buffer and memory stays bounded whatever arrives.
constexpr size_t kHeld = size_t{1} << 16;
// The longest NMEA sentence taken from the daemon; the standard's is 82 characters.
constexpr size_t kLongestSentence = 255;
}  // namespace

const std::string GpsdPort::kWatchRequest = "?WATCH={\"enable\":true,\"nmea\":true};\n";

void LayeredPort::noteError() {
    if (const int e = line_->takeError()) {
        error_ = e;
        lineLost();
    }
}

int32_t LayeredPort::waiting() {
    if (rx_.size() < kHeld) {
        // Bytes read together with a failure came before it, from the connection that was lost.
        const std::string bytes = line_->read(static_cast<int32_t>(kHeld));
        if (!bytes.empty()) received(bytes);
        noteError();
    }
    return static_cast<int32_t>(rx_.size());
}

PortWake LayeredPort::wake() {
    waiting();
    return rx_.size() < kHeld ? line_->wake() : PortWake{};
}

std::string LayeredPort::read(int32_t n) {
    waiting();
    return takeFront(rx_, n);
}

void LayeredPort::send(std::string_view bytes) {
    line_->write(bytes);
    noteError();
}

int LayeredPort::modemControl() {
    const int v = line_->modemControl();
    noteError();
    return v;
}

void LayeredPort::setModemControl(int value) {
    line_->setModemControl(value);
    noteError();
}

int LayeredPort::takeError() {
    noteError();
    const int e = error_;
    error_ = 0;
    return e;
}

void KissTnc::write(std::string_view text) {
    for (const TncEvent& e : tnc_.write(text)) {
        switch (e.kind) {
            case TncEvent::Kind::CommandMode: logEvent("^C", ""); break;
            case TncEvent::Kind::Command: logEvent("cmd", e.text); break;
            case TncEvent::Kind::Answer: logEvent("ans", e.text); break;
            case TncEvent::Kind::Packet: break;
        }
        if (e.kind != TncEvent::Kind::Packet) continue;
        // A frame from the factory callsign would not identify the station: what the station sends before
        // it has given the TNC its MYCALL waits for it (the oldest giving way when too much waits).
        held_.push_back(e.packet);
        if (held_.size() > kHeldFrames) held_.pop_front();
    }
    if (tnc_.myCall() != TncCommandInterpreter::kFactoryCall) {
        for (TncPacket& p : held_) {
            p.from = tnc_.myCall();
            logEvent("pkt", tncPacketText(p));
            send(kissFrame(encodeUiFrame(p)));
        }
        held_.clear();
    }
    deliver(tnc_.takeOutput());
}

void KissTnc::received(std::string_view bytes) {
    TncPacket packet;
    size_t repeated = 0;
    for (const std::string& frame : decoder_.feed(bytes)) {
        if (!decodeUiFrame(frame, packet, repeated)) continue;
        const std::string text = tnc_.monitorText(packet, repeated);
        if (text.empty()) continue;  // monitoring is off
        // The transcript has the frame's text as heard, control characters and all; the station is given
        // them as blanks, one for one.
        const size_t header = text.size() - tnc_.lineEnd().size() - packet.text.size();
        logEvent("hrd", text.substr(0, header) + packet.text);
        deliver(text);
    }
}

void GpsdPort::received(std::string_view bytes) {
    for (const char c : bytes) {
        if (lineStart_) keep_ = c == '$';  // the daemon's own reports are lines of JSON
        lineStart_ = c == '\n';
        if (!keep_) continue;
        if (c == '\n') {
            if (sentence_.size() <= kLongestSentence) deliver(sentence_ + "\r\n");
            sentence_.clear();
        } else if (c != '\r' && sentence_.size() <= kLongestSentence) {
            sentence_ += c;
        }
    }
}

void GpsdPort::lineLost() {
    sentence_.clear();
    lineStart_ = true;
    keep_ = false;
}

}  // namespace tavr
