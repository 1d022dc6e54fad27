#include <algorithm>

#include "core/NumberText.h"
#include "core/Prompt.h"
#include "core/Screen.h"
#include "tables/Tables.h"
#include "tnc/Tnc.h"
#include "tx/Tx.h"
#include "tx/TxShared.h"

namespace tavr {

namespace {

constexpr size_t kCallField = 9;   // the sender or addressee in front of a message slot's ":"
constexpr int kMessageText = 67;    // characters of message text a slot keeps
constexpr int kWindowLine = 77;     // a window line after its "To " or "Fm "
constexpr int kMailText = 71;       // characters of a mail line after its sender and addressee
constexpr int kTooManyDupes = 4;    // more repeats than this: our acknowledgements do not get through
constexpr const char* kRagChew = " ***  TAVR msgs are NOT efficient for RAG CHEWS on a busy freq!  Pse CNCT  *** ";
constexpr const char* kMailBar =
    "          READING THE MAIL ...    (TAVR processing continues)                   ";

// What a callsign or line digit heard on the air may put into a packet of ours: printable ASCII
// without blanks.
std::string airText(std::string_view text) {
    std::string out;
    for (const char c : text)
        if (c != ' ' && printableAscii(c)) out += c;
    return out;
}

// The number at the end of a message: "{" and the one character that follows it, as the station numbers its
// own, or "{" and up to five letters or digits; "{MM}AA" numbers the message MM and acknowledges the
// addressee's own message AA.
struct LineNumber {
    std::string_view number, acknowledges;
    size_t at = std::string_view::npos;  // where the "{" stands
};

bool lettersOrDigits(std::string_view text) {
    return text.size() <= 5 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
           });
}

LineNumber lineNumber(std::string_view text) {
    if (text.size() >= 2 && text[text.size() - 2] == '{') return {text.substr(text.size() - 1), {}, text.size() - 2};
    const size_t at = text.rfind('{');
    if (at == std::string_view::npos) return {};
    std::string_view number = text.substr(at + 1), acknowledges;
    if (const size_t close = number.find('}'); close != std::string_view::npos) {
        acknowledges = number.substr(close + 1);
        number = number.substr(0, close);
    }
    if (number.empty() || !lettersOrDigits(number) || !lettersOrDigits(acknowledges)) return {};
    return {number, acknowledges, at};
}

// A message slot (the call, ":" and the text) as the window shows it: without the line number of its
// text. A "{" in the call is part of the call.
std::string_view withoutLineNumber(std::string_view slot) {
    if (slot.size() <= kCallField) return slot;
    const size_t at = lineNumber(slot.substr(kCallField)).at;
    return at == std::string_view::npos ? slot : slot.substr(0, kCallField + at);
}

int windowTop(const ProgramState& st) { return (23 - st.incomingCount - st.outgoingCount) * st.rowHeight; }

// The row that falls free at the top of the window when a slot goes.
void blankFreedRow(Station& s) {
    s.screen().printAt(23 - s.st.incomingCount - s.st.outgoingCount, 1, kBlankRow);
}

void boxBottomRows(Station& s, int colour) {
    const int rh = s.st.rowHeight;
    s.screen().box(0, 23 * rh, 639, 25 * rh - 1, colour);
}

void deleteOutgoing(Station& s, int i) {
    ProgramState& st = s.st;
    for (int k = i; k < st.outgoingCount; ++k) {
        st.outgoing[k] = st.outgoing[k + 1];
        st.messageNextTime[k] = st.messageNextTime[k + 1];
        st.messagePeriod[k] = st.messagePeriod[k + 1];
    }
    st.outgoing[st.outgoingCount].clear();
    --st.outgoingCount;
    blankFreedRow(s);
}

// Deletes the oldest acknowledged outgoing message; false when there is none.
bool eraseAcknowledged(Station& s) {
    ProgramState& st = s.st;
    for (int i = 1; i <= st.outgoingCount; ++i) {
        if (acknowledged(st.outgoing[i])) {
            deleteOutgoing(s, i);
            return true;
        }
    }
    return false;
}

int nextMailSlot(int slot) { return slot % kMailSlots + 1; }

// The mail list from the oldest line to the newest, and the bar under it.
void showMailList(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    startPage(s, View::Mail);
    for (int row = 1, slot = nextMailSlot(st.mailNewest); row <= kMailSlots; ++row, slot = nextMailSlot(slot))
        fb.printAt(row, 1, st.mailList[slot].view());
    fb.printAt(24, 1, kMailBar);
    boxTextRow(s, 24, 13);
}

}  // namespace

void decodeMessage(Station& s, std::string_view line, int colonPos, std::string_view fromCall, bool colonForm) {
    ProgramState& st = s.st;
    if (colonPos < 0 || static_cast<size_t>(colonPos) > line.size()) return;
    const size_t h = static_cast<size_t>(colonPos);
    // The addressee ends at the first blank of its field (a 9-character callsign fills it).
    const size_t blank = line.find(' ', h + 2);
    const std::string addressee =
        upper(std::string(line.substr(h, blank != std::string_view::npos && blank <= h + 8 ? blank - h : 9)));
    const std::string sender = airText(fromCall);
    if (addressee != upper(tncCallsign(s))) {
        storeMail(s, line, colonPos, sender, addressee);
        return;
    }
    const std::string sender9 = padded(sender, 9);
    const std::string kind = upper(std::string(textSpan(line, colonPos + 11, colonPos + 13)));
    if (kind == "ACK" || kind == "REJ") {
        acknowledgementReceived(s, sender9, nthChar(line, colonPos + 14), kind);
        return;
    }
    if (kind == "?TA") answerQuery(s, false);

    const std::string record = sender9 + std::string(textFrom(line, colonPos + 10).substr(0, kMessageText));
    const LineNumber number = lineNumber(textFrom(line, colonPos + 11));
    // "{MM}AA": the sender has our message AA, whose number is one digit.
    if (number.acknowledges.size() == 1) acknowledgementReceived(s, sender9, number.acknowledges[0], "ACK");
    const std::string digit = airText(number.number);
    std::string reply = ":ack" + digit;
    int dupe = 0;
    for (int k = 1; k <= st.incomingCount && dupe == 0; ++k)
        if (st.incoming[k] == record) dupe = k;
    if (dupe != 0) {
        const int n = ++st.duplicateCount[dupe];
        st.monitorTag = "DUPE[" + decimalText(static_cast<float>(n)) + "] " + std::string(line.substr(0, 70));
        if (n > kTooManyDupes) {
            s.beep(500, 2);
            s.screen().printAt(24, 1, "Your ACKS to " + sender9 + "may not be routed correctly.  Check your outgoing VIA path");
            boxBottomRows(s, 12);
            s.beep(500, 2);
        }
    } else {
        if (st.incomingCount + 1 <= kIncomingCapacity - st.outgoingCount) {
            const int k = ++st.incomingCount;
            st.incoming[k] = record;
            st.duplicateCount[k] = 0;
            st.messageWindowShown = false;
            drawMessageWindow(s);
            const LatestRecord logged(record.substr(0, kCallField) + " " +
                                      std::string(withoutLineNumber(record).substr(kCallField)));
            appendAll(s, logged);
            announceInMorse(s, logged);
        } else {
            reply = ":rej" + digit;  // no room on the screen
        }
        s.beep(1000, 3);
    }
    sendingNotice(s);
    sendTncLine(s, (colonForm ? ":" : "") + sender9 + reply);
}

void acknowledgementReceived(Station& s, std::string_view sender9, char digit, std::string_view kind) {
    ProgramState& st = s.st;
    for (int i = 1; i <= st.outgoingCount; ++i) {
        std::string& slot = st.outgoing[i];
        if (slot.substr(0, 9) != sender9 || slot.empty() || slot.back() != digit || acknowledged(slot)) continue;
        slot = slot.substr(0, 9) + "*" + std::string(kind) + "* " + (slot.size() > 15 ? slot.substr(15) : "");
        drawMessageWindow(s);
        s.beep(500, 2);
        // The next message waiting for this station goes at once.
        for (int j = i + 1; j <= st.outgoingCount; ++j) {
            if (st.outgoing[j].substr(0, 9) == sender9) {
                st.messageNextTime[j] = s.now() - 1;
                st.messagePeriod[j] = 8;
                messageStream(s);
                return;
            }
        }
    }
}

void storeMail(Station& s, std::string_view line, int colonPos, std::string_view sender, std::string_view addressee) {
    ProgramState& st = s.st;
    const std::string_view text = textFrom(line, colonPos + 10).substr(0, kMailText);
    if (upper(std::string(text.substr(0, 4))) == ":ACK") return;
    for (int k = 1; k <= kMailSlots; ++k)
        if (withoutTrailingBlanks(st.mailList[k].view(10, 80)) == withoutTrailingBlanks(text)) return;
    st.mailNewest = nextMailSlot(st.mailNewest);
    st.mailList[st.mailNewest].assign(
        padded(std::string(lastChars(sender, 4)) + ">" + std::string(lastChars(addressee, 4)), 9) + std::string(text));
    // On the mail screen the new line comes in at the bottom.
    if (st.viewMode == View::Mail) showMailList(s);
    if (st.allPacketsView) boxBottomRows(s, 13);
}

void hourlyMailTick(Station& s) {
    ProgramState& st = s.st;
    auto isMark = [&](int slot) { return st.mailList[slot].at(5) == '*'; };
    if (st.mailNewest == 0) {
        st.mailNewest = 1;
    } else {
        const int before = st.mailNewest == 1 ? kMailSlots : st.mailNewest - 1;
        // Hours without mail keep one pair of marks, the newer one moving on.
        if (!(isMark(st.mailNewest) && isMark(before))) st.mailNewest = nextMailSlot(st.mailNewest);
    }
    const double t = s.pf.clock().now();
    st.mailList[st.mailNewest].assign("TIME*TICK:" + dateText(t) + " " + timeText(t));
}

void sendMessage(Station& s) {
    ProgramState& st = s.st;
    Framebuffer& fb = s.screen();
    const int rh = st.rowHeight;
    bool full = false;
    if (st.outgoingCount >= 9 && st.messageWindowShown) full = !eraseAcknowledged(s);
    if (full || st.outgoingCount + st.incomingCount > 21 || st.outgoingCount >= kOutgoingCapacity) {
        fb.printAt(24, 1, "*** Outgoing MSG buffer full!   ");
        fb.box(0, 23 * rh, 256, 24 * rh - 1, 12);
        return;
    }
    const int slot = ++st.outgoingCount;
    fb.printAt(25, 1, kRagChew);
    boxTextRow(s, 25, 12);
    drawMessageWindow(s);

    const int row = 23 - st.incomingCount;
    const std::string previous = st.outgoing[slot - 1].substr(0, 9);
    fb.printAt(row, 1, "To:" + previous + std::string(68, ' '));
    boxMessageWindow(s, 11);
    std::string call = readLine(s, row, 4, 77);
    if (!call.empty() && call[0] == ' ') call.erase(0, 1);
    if (call.empty()) call = previous;
    const std::string addressee = upper(padded(call, 9));

    fb.printAt(row, 1, "Entr MsgText:           ");
    st.messageWindowShown = false;
    boxMessageWindow(s, 11);
    const std::string text = readLine(s, row, 14, kMessageText);
    if (text.empty()) {
        st.outgoing[slot].clear();
        --st.outgoingCount;
        drawMessageWindow(s);
        return;
    }
    st.messageLineNumber = st.messageLineNumber % 9 + 1;
    st.outgoing[slot] = addressee + ":" + text + "{" + static_cast<char>('0' + st.messageLineNumber);
    st.messageNextTime[slot] = s.now() - 1;
    st.messagePeriod[slot] = 8;
    const std::string sent = st.outgoing[slot];
    messageStream(s);
    drawMessageWindow(s);
    appendAll(s, LatestRecord(">" + sent));
}

void showMessages(Station& s) {
    s.st.lastKey = "M";
    messageStream(s);
    drawMessageWindow(s);
    s.st.lastKey.clear();
}

void eraseOutgoing(Station& s) {
    ProgramState& st = s.st;
    if (st.messageWindowShown && !eraseAcknowledged(s) && st.outgoingCount > 0) {
        // Nothing acknowledged: the oldest message goes all the same, and the next one starts afresh.
        deleteOutgoing(s, 1);
        st.messageNextTime[1] = s.now();
        st.messagePeriod[1] = 8;
        messageStream(s);
    }
    drawMessageWindow(s);
}

void killIncoming(Station& s) {
    ProgramState& st = s.st;
    if (st.messageWindowShown && st.incomingCount > 0) {
        for (int k = 1; k < st.incomingCount; ++k) {
            st.incoming[k] = st.incoming[k + 1];
            st.duplicateCount[k] = st.duplicateCount[k + 1];
        }
        st.incoming[st.incomingCount].clear();
        --st.incomingCount;
        blankFreedRow(s);
    }
    drawMessageWindow(s);
}

void readMail(Station& s) { showMailList(s); }

int messageWindowLines(const Station& s) {
    return s.st.messageWindowShown ? s.st.incomingCount + s.st.outgoingCount : 0;
}

void drawMessageWindow(Station& s) {
    ProgramState& st = s.st;
    if (st.viewMode == View::Mail) startPage(s, View::Other);
    const int top = 24 - st.incomingCount - st.outgoingCount;
    for (int i = 1; i <= st.outgoingCount; ++i)
        s.screen().printAt(top + i - 1, 1, "To " + padded(withoutLineNumber(st.outgoing[i]), kWindowLine));
    if (!st.messageWindowShown || st.allPacketsView) drawIncomingLines(s);
    boxMessageWindow(s, 13);
}

void drawIncomingLines(Station& s) {
    ProgramState& st = s.st;
    const int top = 24 - st.incomingCount;
    for (int i = 1; i <= st.incomingCount; ++i)
        s.screen().printAt(top + i - 1, 1, "Fm " + padded(withoutLineNumber(st.incoming[i]), kWindowLine));
    s.screen().box(0, windowTop(st), 638, 23 * st.rowHeight - 1, 13);
    st.messageWindowShown = true;
}

void boxMessageWindow(Station& s, int colour) {
    const int top = windowTop(s.st);
    s.screen().box(0, top, 638, top + s.st.outgoingCount * s.st.rowHeight, colour);
    s.beep(1000, 3);
}

}  // namespace tavr
