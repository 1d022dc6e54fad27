#include "core/Screen.h"
#include "tnc/Tnc.h"

namespace tavr {

namespace {

// How often a reader waiting for the TNC looks at the channel again.
constexpr double kPollStep = 0.01;

const char* const kGateWarning[] = {
    " You have GATE included in your VHF path!  Every ",
    " BCN, POS, OBJ, MSG, ACK, etc, that your station ",
    " sends is being forced out onto HF via the local ",
    " GATEway.  HF is four times slower and a few VHF ",
    " stations with GATE set, will tie up the HF TAVR ",
    " net nationwide!  GATE was designed for HF boats ",
    " and mobiles to relay their  movements back home ",
    " onto VHF.  The net will choke if VHFers use it. ",
};

// Waits until the clock passes start + seconds; a clock that went back (midnight) restarts the wait.
void waitOnClock(Station& s, float seconds) {
    float start = s.now();
    for (;;) {
        const float t = s.now();
        if (t < start) start = t;
        if (t > start + seconds) return;
        s.pf.clock().wait(static_cast<double>(start + seconds - t) + 1e-4);
    }
}

bool tncOnLine(const Station& s) { return s.st.tncAttached && s.tnc; }

// Control characters at the front of a text: the line feed after a carriage return, empty lines.
size_t leadingControls(std::string_view text) {
    size_t n = 0;
    while (n < text.size() && static_cast<unsigned char>(text[n]) < ' ') ++n;
    return n;
}

// Everything waiting on the TNC channel into the line buffer; false when nothing waited.
bool readWhatWaits(Station& s) {
    const int32_t n = tncOnLine(s) ? charsWaiting(s, kTncChannel) : 0;
    if (n <= 0) return false;
    s.st.tncLineBuffer.append(readChars(s, kTncChannel, n));
    return true;
}

// A line the TNC printed of its own accord rather than in answer to a command: a monitored packet (a
// sender of 3 to 9 characters before its ">"), the notice of a station connecting, or a GPS sentence on the
// TNC's line.
bool heardLine(std::string_view line) {
    if (line.starts_with("$") || line.starts_with("*** CONN")) return true;
    const int gt = findFrom(line, '>', 4);
    return gt >= 4 && gt <= 10;
}

// Goes through what the TNC sent in command mode, line by line: monitored lines are held for the packet
// reader, any other line becomes the answer. Stops after the first prompt when asked to; returns the last
// prompt taken, "" for none. A line still coming in is left in the buffer.
std::string sortTncOutput(Station& s, std::string& answer, bool toFirstPrompt) {
    ReceivedText& buffer = s.st.tncLineBuffer;
    std::string prompt, line;
    for (;;) {
        buffer.drop(leadingControls(buffer.view()));
        if (const size_t p = leadingPrompts(buffer.view()); p > 0) {
            prompt = buffer.view().substr(p - 4, 4);
            buffer.drop(p);
            if (toFirstPrompt) return prompt;
            continue;
        }
        const size_t cr = buffer.find('\r');
        if (cr == std::string::npos) return prompt;
        buffer.take(cr, line);
        buffer.drop(1);
        if (heardLine(line)) {
            s.st.heldTncLines.append(line);
            s.st.heldTncLines.append("\r");
        } else {
            answer = line;
        }
    }
}

// The newer report formats are in use from August 1994 on: after July, or in a year ending in 5 to 9, and in
// every year from 2000 on (by the last digit alone, the first half of each decade would bring back the old ones).
bool newerFormatsInUse(const std::string& date) {  // "MM-DD-YYYY"
    const std::string month = date.substr(0, 2), year = date.substr(6);
    return std::stoi(year) >= 2000 || month > "07" || year.substr(year.size() - 1) > "4";
}

}  // namespace

void tncDelay(Station& s, float seconds) {
    if (seconds < 0.1f) {
        const std::string& baud = s.st.tncBaud;
        if (baud == "4800") seconds *= 2;
        else if (baud == "2400") seconds *= 4;
        else if (baud <= "1200") seconds *= 8;
    }
    waitOnClock(s, seconds);
}

void plainDelay(Station& s, float seconds) { waitOnClock(s, seconds); }

void writeTnc(Station& s, std::string_view text) {
    if (s.st.tncAttached) writeChannel(s, kTncChannel, text);
}

void sendTncLine(Station& s, std::string_view text) {
    std::string line;
    for (const char c : text)
        if (printableAscii(c)) line += c;
    writeTnc(s, line + '\r');
}

void tncCommand(Station& s, std::string_view command) {
    sendTncLine(s, command);
    tncDelay(s, kCommandPause);
}

std::string tncCallsign(const Station& s) { return FixedText<9>(s.st.positList[0].col(1, 9)).trimmed(); }

void flushTnc(Station& s) {
    if (!s.st.tncAttached) return;
    tncDelay(s, 0.01f);
    s.st.tncLineBuffer.clear();
    const int32_t n = charsWaiting(s, kTncChannel);
    if (n > 0) readChars(s, kTncChannel, n);
}

std::string readTncLine(Station& s, float limit) {
    std::string line;
    readTncLine(s, limit, line);
    return line;
}

void readTncLine(Station& s, float limit, std::string& line) {
    // Held lines are whole lines, each with its carriage return.
    ReceivedText& held = s.st.heldTncLines;
    ReceivedText& buffer = held.empty() ? s.st.tncLineBuffer : held;
    const float start = s.now();
    size_t searched = 0;  // the carriage return is looked for once in every character
    for (;;) {
        const size_t cr = buffer.find('\r', searched);
        if (cr != std::string::npos) {
            buffer.take(cr, line);
            buffer.drop(1);
            break;
        }
        searched = buffer.size();
        if (elapsed(s.now(), start) >= limit || !tncOnLine(s)) {
            buffer.take(buffer.size(), line);
            break;
        }
        const int32_t n = charsWaiting(s, kTncChannel);
        if (n > 0) buffer.append(readChars(s, kTncChannel, n));
        else s.pf.clock().wait(kPollStep);
    }
    line.erase(0, leadingControls(line));
}

bool tncLineWaiting(const Station& s) {
    return !s.st.heldTncLines.empty() || s.st.tncLineBuffer.find('\r') != std::string::npos;
}

size_t leadingPrompts(std::string_view text) {
    size_t n = 0;
    while (text.substr(n, 4) == "cmd:" || text.substr(n, 4) == "pms:") n += 4;
    return n;
}

TncReply readTncReply(Station& s, float limit) {
    TncReply reply;
    const float start = s.now();
    for (;;) {
        const bool more = readWhatWaits(s);
        reply.prompt = sortTncOutput(s, reply.answer, true);
        if (!reply.prompt.empty() || !tncOnLine(s) || elapsed(s.now(), start) >= limit) return reply;
        if (!more) s.pf.clock().wait(kPollStep);
    }
}

void takeTncReplies(Station& s) {
    readWhatWaits(s);
    std::string answer;
    sortTncOutput(s, answer, false);
}

void initTnc(Station& s) {
    ProgramState& st = s.st;
    st.dateFormatSwitch = newerFormatsInUse(dateText(s.pf.clock().now()));
    showNotice(s, " * Initializing TNC *", 14);
    writeTnc(s, kControlC);
    tncDelay(s, kCommandPause);
    if (st.tncIsAea) {
        writeTnc(s, std::string(2, kControlC[0]));
        plainDelay(s, 1.2f);
        for (const char* c : {"ALFP off", "ACRD 0", "ALFD off", "MON 1"}) tncCommand(s, c);
    } else {
        for (const char* c : {"SCR 0", "LFadd off", "AUTOLF off", "MCOM off", "MON ON"}) tncCommand(s, c);
    }
    // The station's callsign first, so that nothing the TNC sends from now on goes out under another.
    tncCommand(s, "MYCALL " + tncCallsign(s));
    for (const char* c : {"Echo off", "FLow off", "PACLen 128", "MSTamp off", "MRPT ON", "HEA off", "DIGi on", "B E 0"})
        tncCommand(s, c);
    tncCommand(s, "UN TAVR via " + st.unprotoPath);
    if (st.hfMode) {
        for (const char* c : {"MAX 1", "AX25 off", "TXD 50", "MYA echo"}) tncCommand(s, c);
    } else {
        tncCommand(s, "MYA RELAY");
    }
    tncCommand(s, "conv");
    takeTncReplies(s);
    clearNotice(s);
    boxNoticeArea(s, 14);
    // The TNC answers to RELAY again, so the own record no longer claims the WIDE alias.
    if (upper(st.positList[0].col(45, 48)) == "WIDE") st.positList[0].setCol(45, 48, "....");
}

void tncCommandTransaction(Station& s, const std::string& packetText) {
    ProgramState& st = s.st;
    writeTnc(s, kControlC);
    tncDelay(s, kCommandPause);
    sendingNotice(s);
    TncReply reply = readTncReply(s, 1);
    if (reply.prompt.empty() && reply.answer.empty()) {
        tncCommand(s, "");  // a bare carriage return brings the prompt again
        reply = readTncReply(s, 1);
    }
    if (reply.prompt != "cmd:") s.screen().print(" *TNC not respondng*");
    sendTncLine(s, "MYCALL " + tncCallsign(s));
    readTncReply(s, 1);
    tncCommand(s, "D");
    readTncReply(s, 1);
    if (!st.pendingTncCommand.empty()) {
        sendTncLine(s, st.pendingTncCommand);
        st.pendingTncCommand.clear();
        readTncReply(s, 1);
    }
    sendTncLine(s, "conv");
    tncDelay(s, 0.1f);
    sendTncLine(s, packetText);
}

void sendingNotice(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    showNotice(s, " Sending to TNC      ", 14);
    fb.locate(1, kNoticeColumn);
    s.beep(3000, 1);
    plainDelay(s, 0.2f);
    if (st.unprotoPath.find("GATE") != std::string::npos && !st.hfMode) {
        s.bell();
        fb.fillBox(120, 118 * st.rowScale, 526, 246 * st.rowScale, 12);
        for (int i = 0; i < 8; ++i) fb.printAt(10 + i, 17, kGateWarning[i]);
        s.bell();
    }
}

}  // namespace tavr
