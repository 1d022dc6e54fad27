#include "core/Screen.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"

namespace tavr {

namespace {

constexpr float kMorseSpeed = 15;
constexpr double kUnitTicks = kMorseSpeed / 15;  // one clock tick at the station's speed
constexpr double kTicksPerSecond = 18.2;
constexpr double kMorseHz = 800;

struct MorseChar {
    char c;
    const char* code;
};

constexpr MorseChar kMorseTable[] = {
    {'A', ".-"},     {'B', "-..."},   {'C', "-.-."},   {'D', "-.."},    {'E', "."},      {'F', "..-."},
    {'G', "--."},    {'H', "...."},   {'I', ".."},     {'J', ".---"},   {'K', "-.-"},    {'L', ".-.."},
    {'M', "--"},     {'N', "-."},     {'O', "---"},    {'P', ".--."},   {'Q', "--.-"},   {'R', ".-."},
    {'S', "..."},    {'T', "-"},      {'U', "..-"},    {'V', "...-"},   {'W', ".--"},    {'X', "-..-"},
    {'Y', "-.--"},   {'Z', "--.."},   {'0', "-----"},  {'1', ".----"},  {'2', "..---"},  {'3', "...--"},
    {'4', "....-"},  {'5', "....."},  {'6', "-...."},  {'7', "--..."},  {'8', "---.."},  {'9', "----."},
    {'.', ".-.-.-"}, {',', "--..--"}, {'=', "-...-"},  {'/', "-..-."},  {'?', "..--.."}, {' ', ""},
};

const MorseChar* morseOf(char c) {
    const char u = upper(c);
    for (const MorseChar& m : kMorseTable)
        if (m.c == u) return &m;
    return nullptr;
}

// The station waits while a tone or a silence plays, so that nothing else runs until the text is sent. The
// wait is on the platform clock itself: the seconds of the day would not keep a tick exactly.
void silence(Station& s, double ticks) { s.pf.clock().wait(ticks / kTicksPerSecond); }

void tone(Station& s, double ticks) {
    s.beep(kMorseHz, ticks);
    silence(s, ticks);
}

}  // namespace

void sendMorse(Station& s, std::string_view text) {
    showNotice(s, " Paused - Sending CW", 14);
    // A beacon line ("de ", its callsign field, then a receive stamp and the stamp leading the text) is
    // sent without the stamps; a message line, with ":" after the callsign field, is sent in full.
    const bool beacon = text.size() < 14 || text[13] != ':';
    for (size_t i = 0; i < text.size(); ++i) {
        if (beacon && i == 12) i = 28;
        if (i >= text.size()) break;
        const MorseChar* m = morseOf(text[i]);
        if (!m) continue;
        if (m->c == ' ') silence(s, 8 * kUnitTicks);
        for (const char* e = m->code; *e; ++e) {
            if (e != m->code) silence(s, kUnitTicks);
            tone(s, (*e == '-' ? 3 : 1) * kUnitTicks);
        }
        silence(s, 3);
    }
}

void announceInMorse(Station& s, const LatestRecord& line) {
    if (!s.st.cwIdEnabled) return;
    showMonitorLine(s, 5, line.view());
    sendMorse(s, "de " + line.trimmed());
}

}  // namespace tavr
