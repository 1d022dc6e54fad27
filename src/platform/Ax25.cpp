/*
 * Turns packets into bytes for a TNC and bytes back into packets, in two layers that do not call
 * each other. Outward, encodeUiFrame builds the AX.25 frame and kissFrame wraps it; inward,
 * KissDecoder::feed cuts frames out of the stream and decodeUiFrame takes one apart. Only the
 * decoder keeps state between calls, so each incoming stream needs its own decoder and must reach
 * it in order.
 */
#include "platform/Ax25.h"

#include <algorithm>

namespace tavr {

namespace {

constexpr size_t kAddressSize = 7;
constexpr size_t kMaxAddresses = 10;  // destination, source and up to eight digipeaters
constexpr unsigned char kLastAddress = 0x01;
constexpr unsigned char kHighBit = 0x80;    // command bit of the destination, has-been-repeated of a digipeater
constexpr unsigned char kSsidBits = 0x60;   // the two reserved bits, sent as ones
constexpr unsigned char kUiControl = 0x03;  // the poll/final bit (0x10) aside
constexpr unsigned char kNoLayer3 = 0xF0;

constexpr char kFend = '\xC0', kFesc = '\xDB', kTfend = '\xDC', kTfesc = '\xDD';
constexpr char kDataOnPort0 = 0x00;
// Longer than any frame a TNC passes: what runs on without a FEND is line noise.
constexpr size_t kLongestFrame = 2048;

unsigned char byteAt(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// Writes seven bytes, each character shifted left by one so that its low bit stays clear and only
// the last byte can carry the end mark. For "N0CALL-9" with kLastAddress that byte is 0x60 | 0x12
// | 0x01 = 0x73.
void putAddress(std::string& out, std::string_view call, unsigned char bits) {
    const size_t dash = call.find('-');
    const std::string_view base = call.substr(0, std::min<size_t>(dash, 6));
    int ssid = 0;
    if (dash != std::string_view::npos)
        for (const char c : call.substr(dash + 1))
            if (c >= '0' && c <= '9') ssid = std::min(15, ssid * 10 + (c - '0'));
    for (size_t i = 0; i < 6; ++i) out += static_cast<char>((i < base.size() ? base[i] : ' ') << 1);
    out += static_cast<char>(kSsidBits | (ssid << 1) | bits);
}

// The callsign of one address ("N0CALL-9", without "-0"); false when it is not one.
bool takeAddress(std::string_view a, std::string& call) {
    call.clear();
    bool padding = false;
    for (size_t i = 0; i < 6; ++i) {
        const unsigned char b = byteAt(a, i);
        const char c = static_cast<char>(b >> 1);
        if (b & kLastAddress) return false;  // the end mark belongs to the seventh byte only
        if (c == ' ') {
            padding = true;
        } else if (padding || !((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) {
            return false;
        } else {
            call += c;
        }
    }
    // Six blanks pass the loop above.
    if (call.empty()) return false;
    const int ssid = (byteAt(a, 6) >> 1) & 0x0F;
    if (ssid != 0) call += "-" + std::to_string(ssid);
    return true;
}

}  // namespace

std::string encodeUiFrame(const TncPacket& packet) {
    std::string out;
    putAddress(out, packet.to, kHighBit);
    putAddress(out, packet.from, packet.via.empty() ? kLastAddress : 0);
    for (size_t i = 0; i < packet.via.size(); ++i)
        putAddress(out, packet.via[i], i + 1 == packet.via.size() ? kLastAddress : 0);
    out += static_cast<char>(kUiControl);
    out += static_cast<char>(kNoLayer3);
    return out + packet.text;
}

bool decodeUiFrame(std::string_view frame, TncPacket& packet, size_t& repeated) {
    size_t count = 0;
    while (count < kMaxAddresses && (count + 1) * kAddressSize <= frame.size()) {
        ++count;
        if (byteAt(frame, count * kAddressSize - 1) & kLastAddress) break;
    }
    const size_t end = count * kAddressSize;
    // The count is tested first: with no whole address, end is 0 and end - 1 would wrap round. The
    // mark is tested again because the loop also stops when the addresses or the bytes run out.
    if (count < 2 || !(byteAt(frame, end - 1) & kLastAddress)) return false;
    if (frame.size() < end + 2 || (byteAt(frame, end) & ~0x10) != kUiControl) return false;
    packet = TncPacket{};
    repeated = 0;
    std::string call;
    for (size_t k = 0; k < count; ++k) {
        const std::string_view a = frame.substr(k * kAddressSize, kAddressSize);
        if (!takeAddress(a, call)) return false;
        if (k == 0) {
            packet.to = call;
        } else if (k == 1) {
            packet.from = call;
        } else {
            packet.via.push_back(call);
            // k counts from the destination, so the first digipeater (k = 2) gives 1; a later
            // marked one replaces the number.
            if (byteAt(a, 6) & kHighBit) repeated = k - 1;
        }
    }
    packet.text = frame.substr(end + 2);
    return true;
}

std::string kissFrame(std::string_view frame) {
    std::string out{kFend, kDataOnPort0};
    // One pass, so an inserted FESC is not escaped again: 0xC0 goes out as 0xDB 0xDC, 0xDB as 0xDB
    // 0xDD.
    for (const char c : frame) {
        if (c == kFend) out += {kFesc, kTfend};
        else if (c == kFesc) out += {kFesc, kTfesc};
        else out += c;
    }
    return out + kFend;
}

std::vector<std::string> KissDecoder::feed(std::string_view bytes) {
    std::vector<std::string> frames;
    for (const char c : bytes) {
        // Looked at before a pending escape, so even a damaged frame ends here and the next one
        // starts fresh.
        if (c == kFend) {
            // A FEND both ends a frame and starts the next; empty frames between two FENDs are filler.
            if (inFrame_ && !broken_ && !escaped_ && frame_.size() > 1 && frame_[0] == kDataOnPort0)
                frames.push_back(frame_.substr(1));
            frame_.clear();
            inFrame_ = true;
            escaped_ = broken_ = false;
            continue;
        }
        if (!inFrame_ || broken_) continue;
        if (escaped_) {
            escaped_ = false;
            if (c == kTfend) frame_ += kFend;
            else if (c == kTfesc) frame_ += kFesc;
            else broken_ = true;
        } else if (c == kFesc) {
            escaped_ = true;
        } else {
            frame_ += c;
        }
        // A broken frame takes no more bytes, so endless noise cannot fill the memory.
        if (frame_.size() > kLongestFrame) broken_ = true;
    }
    return frames;
}

void KissDecoder::reset() {
    frame_.clear();
    // With inFrame_ false the bytes up to the next FEND are skipped, so the tail of a cut frame is
    // not taken for a whole one.
    inFrame_ = escaped_ = broken_ = false;
}

}  // namespace tavr
