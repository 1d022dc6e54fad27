/*
 * Checks how map objects and the own position are made, changed, killed and put on the air, by
 * feeding scripted keys to a simulated station and comparing three results: the fixed-column
 * records, the text on the screen and the packets its TNC logged. Keys or direct writes to the
 * program state change a PositList record, a later transmit turn builds a packet from it, and the
 * helpers below pick that packet out again. Entry 0 of the list is the own station and objects
 * start at entry 1. Tests run the clock a few seconds after a change, because the sending happens
 * in a periodic turn and not in the key handling.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/ReceivingStation.h"
#include "tables/Tables.h"
#include "tx/TxStation.h"

namespace tavr {
namespace {

using test::expectPeriods;
using test::gaps;
using test::TxStation;

const std::string kBlankRow(80, ' ');

// The editor's answers after the name: the symbol keys, the course, speed, comment and time lines and
// the confirmation.
std::string answers(const std::string& symbolKeys, const std::string& course = "", const std::string& speed = "",
                    const std::string& comment = "", const std::string& time = "", const std::string& confirm = "y") {
    // An empty argument still produces a "line" command, which answers that question with plain
    // Enter, so the number of answers stays the same whatever is left out. The order must match
    // the order of the editor's questions: a line too many or too few shifts all later answers by
    // one question. symbolKeys holds whole script commands, because the symbol is picked with
    // single keys and a weather symbol needs two of them.
    return symbolKeys + "\nline " + course + "\nline " + speed + "\nline " + comment + "\nline " + time +
           "\nline " + confirm;
}

// The same for a direction finder, whose beam heading dialogue (the heading line, the quality and
// permanence keys) comes after the speed.
std::string finderAnswers(const std::string& symbolKeys, const std::string& heading, const std::string& comment) {
    return symbolKeys + "\nline\nline\n" + heading + "\nline " + comment + "\nline\nline y";
}

// The text grid a script's "text" command wrote: rows[r] is screen row r.
std::vector<std::string> dump(TxStation& t, const std::string& name) {
    // Starts with one unused element so that the first line read lands at index 1, matching the
    // screen's row numbers.
    std::vector<std::string> rows(1);
    std::istringstream in(t.dir.read(name));
    std::string line;
    while (std::getline(in, line)) rows.push_back(line);
    // Brings the result to indexes 0 to 25, so a test can look at row 25 even if the file was
    // short or could not be read; the rows not found are then empty strings and the comparison
    // fails instead of reading out of range.
    rows.resize(26);
    return rows;
}

// The packets sent under an object's name (the first 9 characters of the information field).
std::vector<test::SentPacket> objectPackets(TxStation& t, const std::string& name9) {
    // name9 has to be padded to nine characters. The comparison takes nine characters of the
    // packet against the whole of name9, so "CHECKPT1" without its blank would not match "CHECKPT1
    // *151200...". Each result holds the time since the station started, the clock time and the
    // text.
    std::vector<test::SentPacket> out;
    for (const auto& p : t.tnc().packets())
        if (p.packet.text.compare(0, 9, name9) == 0) out.push_back({p.time - t.started, p.time, p.packet.text});
    return out;
}

// Records put straight into the PositList, each due at the next turn.
void placeObjects(TxStation& t, const std::vector<std::string>& records) {
    // Replaces whatever objects were listed, filling from entry 1 because entry 0 is the own
    // station. The period of 5 is where the sending sequence of a new object begins, and a next
    // time one second in the past makes the record overdue. Only the record and its schedule are
    // set, so a record with "-" still needs its ownKill mark from the test.
    ProgramState& st = t.s.st;
    st.positCount = static_cast<int>(records.size());
    for (int i = 1; i <= st.positCount; ++i) {
        st.positList[i].assign(records[static_cast<size_t>(i - 1)]);
        st.objectPeriod[i] = 5;
        st.objectNextTime[i] = t.s.now() - 1;
    }
}

TEST(ObjectPacket, LiveKilledWeatherAndLongNamedObjectsGoOutByteForByte) {
    TxStation t;
    t.run(10);
    placeObjects(t, {
                        "CHECKPT1  151200 +151158/3858.20N/07702.40W/object",
                        "CHECKPT2  151200 -151159/3858.25N/07702.45W>045/030/convoy",
                        "WXSPOT    151200 +151200/3859.00N/07703.00W_180/010/T072/WX rept      ",
                        "CHECKPOINT151200 +151201/3857.00N/07701.00W;first aid",
                        "FOX       151200 +151202/3856.00N/07700.00W\\000/000/090/908/DF Bearing & Quality",
                    });
    // The "-" in the record is not enough to get it sent, since a kill heard from another station
    // looks the same. This mark tells the two apart.
    t.s.st.ownKill[2] = true;  // killed here
    transmitTurn(t.s);
    // The station also sends its beacon and position report. Objects are recognised by the tenth
    // character, "*" for live and "-" for killed, and the length test comes first so that a short
    // packet is not indexed past its end.
    std::vector<std::string> sent;
    for (const auto& p : t.tnc().packets())
        if (p.packet.text.size() > 9 && (p.packet.text[9] == '*' || p.packet.text[9] == '-')) sent.push_back(p.packet.text);
    // The packet is the first nine columns of the record followed by column 18 onward, so the
    // tenth name character and the time of reception in columns 11 to 16 are left out. The "+" of
    // an own object goes out as "*", and the blanks after "WX rept" are cut.
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "CHECKPT1 *151158/3858.20N/07702.40W/object",
                        "CHECKPT2 -151159/3858.25N/07702.45W>045/030/convoy",
                        "WXSPOT   *151200/3859.00N/07703.00W_180/010/T072/WX rept",
                        "CHECKPOIN*151201/3857.00N/07701.00W;first aid",  // only 9 characters of the name
                        "FOX      *151202/3856.00N/07700.00W\\000/000/090/908/DF Bearing & Quality",
                    }));
    // Each went out as one packet of the station via its path.
    EXPECT_EQ(t.tnc().packets().back().packet.from, "N0CALL");
    EXPECT_EQ(t.tnc().packets().back().packet.to, "TAVR");
}

TEST(ObjectPacket, AnotherStationFilesWhatWasSentAsTheObjectItIs) {
    TxStation t;
    t.run(6);
    ProgramState& st = t.s.st;
    // One object of each layout: a vehicle with course and speed, a weather report with wind and
    // data, and a direction finder with its bearing. They differ in what follows the symbol, which
    // is what a receiver has to take over unchanged.
    t.press("key alt-A\nline CHECKPT1\n" + answers("key V", "45", "30", "convoy") + "\nkey alt-A\nline WXSPOT\n" +
            answers("key W\nkey W", "180", "10", "T072/WX rept") + "\nkey alt-A\nline FOX\n" +
            finderAnswers("key T", "line 270\nkey 5\nkey P", "team 2"));
    // Lets the three live objects go out before the first is killed. Together with the packet
    // announcing the kill this makes the four packets expected below; killing earlier would lose
    // the live packet of CHECKPT1.
    t.run(6);
    st.curPosit = 1;
    killObject(t.s);
    t.run(6);
    std::vector<std::string> heard;
    for (const std::string& p : t.packetTexts())
        if (p.size() > 9 && (p[9] == '*' || p[9] == '-')) heard.push_back(p);
    ASSERT_EQ(heard.size(), 4u);
    for (const std::string& packet : heard) {
        // The record that was sent, as a station hears it from N0CALL: live or killed, with its originator.
        test::ReceivingStation r;
        r.hear("N0CALL>TAVR,RELAY*:" + packet);
        const std::string name = packet.substr(0, 9);
        std::string expected;
        for (int i = 1; i <= st.positCount; ++i)
            if (st.positList[i].view(1, 9) == name) expected = st.positList[i].str();
        ASSERT_FALSE(expected.empty()) << packet;
        // By now the sender's record of CHECKPT1 says "-", though its first packet was live, so
        // the flag is taken from the packet and not from the record. Columns 76 to 80 get the
        // originator as the last three characters of the callsign in angle brackets: N0CALL gives
        // "<ALL>", as N0CALL-9 gives "<L-9>" in later tests.
        expected[17] = packet[9];
        expected.replace(75, 5, "<ALL>");
        EXPECT_EQ(r.posit(name), expected) << packet;
    }
    EXPECT_EQ(heard.back().substr(0, 10), "CHECKPT1 -");
}

TEST(SymbolMenu, EveryKeyGivesOneSymbolOrNone) {
    struct Case {
        const char* keys;
        char symbol;  // 0: unchanged
    };
    // W opens a second menu, where the same letters mean something else: A alone gives an
    // apostrophe, but W then A gives "a". The "wait 16" cases press no key at all and expect the
    // question to end by itself with the symbol unchanged, at either menu.
    const Case cases[] = {
        {"key V", '>'}, {"key v", '>'}, {"key @", '@'}, {"key A", '\''}, {"key T", '\\'}, {"key Z", 'z'},
        {"key `", '`'}, {"key *", '*'},
        // Keys outside the table are symbols of their own; keys that are no character choose nothing.
        {"key 5", '5'}, {"key _", '_'}, {"key $", '$'}, {"key Space", 0}, {"key F2", 0}, {"key Esc", 0},
        {"key Enter", 0}, {"wait 16", 0},
        // The weather menu.
        {"key W\nkey A", 'a'}, {"key W\nkey c", '('}, {"key W\nkey E", 'e'}, {"key W\nkey F", 'w'},
        {"key W\nkey G", 'g'}, {"key W\nkey P", 'p'}, {"key W\nkey R", '"'}, {"key W\nkey S", '*'},
        {"key W\nkey W", '_'}, {"key W\nkey O", 'O'}, {"key W\nkey h", 'H'}, {"key W\nkey $", '$'},
        {"key W\nkey Enter", 0}, {"key W\nwait 16", 0},
    };
    for (const Case& c : cases) {
        // A fresh station for each case keeps a key left unread by one case from answering the
        // menu of the next.
        TxStation t;
        t.script(c.keys);
        EXPECT_EQ(chooseSymbol(t.s), c.symbol) << c.keys;
    }
}

TEST(ObjectEditor, ItsPromptsAndAnswersThroughAHeadlessScript) {
    TxStation t;
    t.run(6);
    const std::string position = t.s.st.cursorPosition;
    auto text = [&](const std::string& name) { return "text " + t.dir.file(name) + "\n"; };
    // Each "text" command stands before the answer to its question, so the file shows the screen
    // while the question is still open. The exception is "typed", which is taken between the
    // typing and Enter to see where the characters appear.
    t.script("key alt-A\n" + text("name") + "line WXSPOT\n" + text("symbol") + "key W\n" + text("weather") +
             "key W\n" + text("course") + "line 180\n" + text("speed") + "line 10\n" + text("comment") +
             "type T072/WX rept\n" + text("typed") + "key Enter\n" + text("time") + "line 151155\n" +
             text("confirm") + "line y\n");
    t.run(6);
    // The record as it stands before the typed time: the name filled to ten columns, the time of
    // reception, the "+" of an own object, the object's time and the cursor position. The cursor
    // is not moved by the script, so the position read at the start still holds.
    const std::string work = "WXSPOT    151200 +151200" + position;
    auto d = dump(t, "name");
    EXPECT_EQ(d[23], padded(" Enter callsign or object name to add", 80));

    d = dump(t, "symbol");
    EXPECT_EQ(d[23], padded(" Enter letter indicating object type? _", 80));
    EXPECT_EQ(d[24], padded(" Air Bbs Circle Digi Emergency Fire Gateway Hump tcpIp  J  Kross Location Mbox ", 80));
    EXPECT_EQ(d[25], padded(" Node Object Portable Qth Rail Ship Triangle U Vehicle Weathr dXclustr Yacht Z ", 80));
    d = dump(t, "weather");
    EXPECT_EQ(d[24], " SPECIAL WEATHER SYMBOLS:   Advisory(small craft), Cloudy, Flooding, Gale, fOg  ");
    EXPECT_EQ(d[25], padded(" Hurricane, PartlyCdy, Quake, Rain, Snow, slEEt, $unny, Tstorm, Wx-report    ", 80));

    // Each question shows the edit so far on row 24, over a blank row 25.
    d = dump(t, "course");
    EXPECT_EQ(d[23], padded("Enter new COURSE (000)                          ", 80));
    EXPECT_EQ(d[24], padded("POS: " + work + "_object", 80));
    EXPECT_EQ(d[25], kBlankRow);
    d = dump(t, "speed");
    EXPECT_EQ(d[23], padded("Enter new SPEED  (000)", 80));
    // The edit is shown half done. The new object starts with the text "object", and "180/" now
    // stands where its first four letters were, which leaves "ct" until the speed is filled in as
    // well.
    EXPECT_EQ(d[24], padded("POS: " + work + "_180/ct", 80));
    d = dump(t, "comment");
    EXPECT_EQ(d[23], padded("Enter new or modified comments (or hit CR if same)? " + std::string(25, ' '), 80));
    EXPECT_EQ(d[24], padded("POS: " + work + "_180/010/", 80));
    d = dump(t, "typed");
    // The question takes 52 columns, so the typed text begins at column 53 and 28 columns remain
    // on the row, as many as the comment of a moving object can hold.
    EXPECT_EQ(d[23].substr(52), padded("T072/WX rept", 80).substr(0, 28));  // typed at the comment's column
    d = dump(t, "time");
    EXPECT_EQ(d[23], padded("Enter DAY-TIME (DDHHMM) or CR if now" + std::string(43, ' '), 80));
    EXPECT_EQ(d[24], padded("POS: " + work + "_180/010/T072/WX rept", 80));
    d = dump(t, "confirm");
    EXPECT_EQ(d[23], padded("PosCor position correct and accurate (y/n)            ", 80));
    // Here the typed 151155 has replaced the object's own time in columns 19 to 24, while the
    // 151200 before the "+" is the time of reception and stays.
    EXPECT_EQ(d[24], padded("POS: WXSPOT    151200 +151155" + position + "_180/010/T072/WX rept", 80));

    const ProgramState& st = t.s.st;
    EXPECT_EQ(st.positList[1].str(), padded("WXSPOT    151200 +151155" + position + "_180/010/T072/WX rept", 80));
    // The LatestList gets a record of its own for the new object, with both times and the comment
    // but without position, symbol, course and speed.
    EXPECT_EQ(st.latestList[1].trimmed(), "WXSPOT    151200 +151155/T072/WX rept");
    EXPECT_EQ(t.row(23), kBlankRow);  // the prompt closed
    // The weather object went out at the next turn.
    const auto sent = objectPackets(t, "WXSPOT   ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "WXSPOT   *151155" + position + "_180/010/T072/WX rept");
}

TEST(AddObject, AtTheCursorItIsSentAtOnceThenOnTheObjectSequenceAndKilledWithAMinus) {
    TxStation t;
    t.run(6);
    ProgramState& st = t.s.st;
    // The cursor keys come first because Alt-A takes the position from the cursor at that moment.
    t.press("key Up\nkey Right\nkey alt-A\nline CHECKPT1\n" + answers("key V", "45", "30", "convoy"));
    ASSERT_EQ(st.cursorPosition, "/3900.12N/07700.48W");
    const std::string object = "CHECKPT1  151200 +151200/3900.12N/07700.48W>045/030/convoy";
    EXPECT_EQ(st.positCount, 1);
    EXPECT_EQ(st.latestCount, 1);
    EXPECT_EQ(st.positList[1].trimmed(), object);
    EXPECT_EQ(st.latestList[1].trimmed(), "CHECKPT1  151200 +151200/convoy");
    const double added = t.elapsedSinceStart();

    t.run(1000);
    const std::string packet = "CHECKPT1 *151200/3900.12N/07700.48W>045/030/convoy";
    const auto sent = objectPackets(t, "CHECKPT1 ");
    ASSERT_FALSE(sent.empty());
    for (const auto& p : sent) EXPECT_EQ(p.text, packet);
    EXPECT_GT(sent[0].at, added);
    EXPECT_LT(sent[0].at, added + 6);  // at the next turn
    // Each period is one and a half times the last plus 2 seconds. From the starting 5 that gives
    // 5 * 1.5 + 2 = 9.5, then 9.5 * 1.5 + 2 = 16.25, then 26.375, and so on.
    expectPeriods(gaps(sent), {9.5, 16.25, 26.38, 41.56, 64.34, 98.52, 149.77, 226.66}, "object");

    // Kill: announced at once as killed, then again on the sequence from 8 seconds.
    st.curPosit = 1;
    killObject(t.s);
    const double killed = t.elapsedSinceStart();
    t.run(75);
    auto all = objectPackets(t, "CHECKPT1 ");
    std::vector<test::SentPacket> kills(all.begin() + static_cast<long>(sent.size()), all.end());
    // A kill restarts the period at 8, so the gaps run 14, 23 and 36.5. The fourth packet is due
    // 73.5 seconds after the first, which may fall just inside or outside the 75 seconds, and
    // therefore only three are required.
    ASSERT_GE(kills.size(), 3u);
    for (const auto& p : kills) EXPECT_EQ(p.text, "CHECKPT1 -151200/3900.12N/07700.48W>045/030/convoy");
    EXPECT_LT(kills[0].at, killed + 6);
    expectPeriods(gaps(kills), {14, 23}, "killed object");

    // Uplink off: the object is no longer sent; on again, it goes on.
    t.press("key ctrl-U");
    // The packets are counted before the long wait and not cleared, so the same number serves
    // twice: it must not grow while the uplink is off, and must grow within 10 seconds once it is
    // on again.
    const size_t before = objectPackets(t, "CHECKPT1 ").size();
    t.run(1300);
    EXPECT_EQ(objectPackets(t, "CHECKPT1 ").size(), before);
    t.press("key ctrl-U");
    t.run(10);
    EXPECT_GT(objectPackets(t, "CHECKPT1 ").size(), before);
}

TEST(AddObject, NothingIsAddedWithoutANameOrConfirmationOrRoomOrOffTheMap) {
    struct Case {
        const char* what;
        std::string keys;
        int positCount = 0, latestCount = 0;  // the lists beforehand
        View view = View::Map;
    };
    // Adding an object takes a place in both lists, so either one being full, at 80 or at 60
    // entries, refuses it before any question is asked. Those cases and the list screen therefore
    // give no answers after the key.
    const Case cases[] = {
        {"no name", "key alt-A\nline "},
        {"a name of blanks", "key alt-A\nline    "},
        {"not confirmed", "key alt-A\nline CHECKPT1\n" + answers("key V", "45", "30", "convoy", "", "n")},
        {"PositList full", "key alt-A", 80, 3},
        {"LatestList full", "key alt-A", 3, 60},
        {"a list screen shown", "key alt-A", 0, 0, View::Latest},
    };
    for (const Case& c : cases) {
        TxStation t;
        t.run(6);
        ProgramState& st = t.s.st;
        st.positCount = c.positCount;
        st.latestCount = c.latestCount;
        st.viewMode = c.view;
        // The entry just behind the last counted one is kept for comparison. A record written
        // there without raising the count would pass the count checks but still be a change.
        const PositRecord next = st.positList[c.positCount + 1];
        const LatestRecord nextLatest = st.latestList[c.latestCount + 1];
        t.press(c.keys);
        EXPECT_EQ(st.positCount, c.positCount) << c.what;
        EXPECT_EQ(st.latestCount, c.latestCount) << c.what;
        EXPECT_EQ(st.positList[c.positCount + 1], next) << c.what;
        EXPECT_EQ(st.latestList[c.latestCount + 1], nextLatest) << c.what;
        const bool full = c.positCount == 80 || c.latestCount == 60;
        if (full) {
            EXPECT_EQ(t.row(23), "***  ARRAYS ARE FULL.  DELETE SOME STATIONS FROM EITHER THE  P  or L  LISTS *** ");
        }
        EXPECT_EQ(t.row(23).find("Enter callsign"), std::string::npos) << c.what;
        t.run(30);
        EXPECT_TRUE(objectPackets(t, "CHECKPT1 ").empty()) << c.what;
    }
}

TEST(AddObject, ALongNameKeepsTheColumnsAndAnUnclearAnswerIsAskedAgain) {
    TxStation t;
    t.run(6);
    const size_t tones = t.pf.tones().size();
    // Enter at the symbol question chooses nothing, so the object keeps the default "/". The
    // answer "yes" is not the single letter that is wanted: it costs one tone and the question
    // comes again, and the added "line Y" then confirms in upper case.
    t.press("key alt-A\nline CHECKPOINT12\n" + answers("key Enter", "", "", "", "", "yes") + "\nline Y");
    ASSERT_EQ(t.pf.tones().size(), tones + 1);
    EXPECT_EQ(t.pf.tones().back().hz, 800);
    EXPECT_EQ(t.s.st.positCount, 1);
    // Ten characters of the name fit before the time in column 11, so "CHECKPOINT12" loses its
    // "12" and the later columns stay where they belong.
    EXPECT_EQ(t.s.st.positList[1].trimmed(), "CHECKPOINT151200 +151200" + t.s.st.cursorPosition + "/object");
    t.run(6);
    const auto sent = objectPackets(t, "CHECKPOIN");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "CHECKPOIN*151200" + t.s.st.cursorPosition + "/object");  // under its first 9
}

TEST(AddObject, WithoutATncOfItsOwnTheOperatorIsRemindedToUploadThePositions) {
    TxStation t;
    t.run(6);
    t.s.st.tncMode = "ModemOff";
    t.press("key alt-A\nline CHECKPT1\n" + answers("key Enter"));
    EXPECT_EQ(t.row(25), padded("  ***  Hit Ctrl-U to UPLOAD the new positions to the TNC  ***  ", 80));
}

// Typed positions: the latitude and longitude answers in turn, and what the object or the own station gets.
struct TypedCase {
    const char* what;
    const char* answers;
    const char* position;  // nullptr: abandoned
    // Whether "Redo from start..." appears. A mistake in either answer throws away both, which is
    // why these cases give a full second pair even when only one value was wrong.
    bool redo;
};
// The latitude must be 8 characters and the longitude 9, with the point and the hemisphere letter
// in their places. In the case of 19 characters, "3851.5N" has 7 and "076552.50W" has 10: with two
// slashes they are as long together as a correct pair, so checking only the joined text would let
// them through. Two empty answers give up, also after a mistake.
const TypedCase kTypedPositions[] = {
    {"north and west, lower case", "line 3851.50n\nline 07655.25w", "/3851.50N/07655.25W", false},
    {"south and east", "line 3351.50S\nline 15112.30E", "/3351.50S/15112.30E", false},
    {"a short latitude", "line 3851.5N\nline 07655.25W\nline 3851.50N\nline 07655.25W", "/3851.50N/07655.25W", true},
    {"a long longitude", "line 3851.50N\nline 0765525.5W\nline 3851.50N\nline 07655.25W", "/3851.50N/07655.25W",
     true},
    {"a misplaced point", "line 3851.50N\nline 076552.5W\nline 3851.50N\nline 07655.25W", "/3851.50N/07655.25W",
     true},
    {"19 characters in all, but not 8 and 9", "line 3851.5N\nline 076552.50W\nline 3851.50N\nline 07655.25W",
     "/3851.50N/07655.25W", true},
    {"hemispheres swapped", "line 07655.25W\nline 3851.50N\nline 3851.50N\nline 07655.25W", "/3851.50N/07655.25W",
     true},
    {"no hemisphere", "line 3851.50 \nline 07655.25 \nline 3851.50N\nline 07655.25W", "/3851.50N/07655.25W",
     true},
    {"both empty", "line \nline ", nullptr, false},
    {"empty after a mistake", "line 3851.5N\nline \nline \nline ", nullptr, true},
};

TEST(TypedPosition, AltIAddsTheObjectThere) {
    for (const TypedCase& c : kTypedPositions) {
        TxStation t;
        t.run(6);
        t.s.st.viewMode = View::Latest;  // Alt-I works off the map too
        // The name is asked only once a position has been accepted, so the abandoned cases must
        // not send one: the extra lines would go to whatever reads keys next.
        t.press(std::string("key alt-I\n") + c.answers + (c.position ? "\nline CHECKPT1\n" + answers("key .") : ""));
        const ProgramState& st = t.s.st;
        // The notice stays on row 22 after the dialogue has ended, so it can still be read here.
        EXPECT_EQ(t.row(22).substr(0, 18) == "Redo from start...", c.redo) << c.what;
        if (!c.position) {
            EXPECT_EQ(st.positCount, 0) << c.what;
            continue;
        }
        ASSERT_EQ(st.positCount, 1) << c.what;
        EXPECT_EQ(st.positList[1].trimmed(), "CHECKPT1  151200 +151200" + std::string(c.position) + ".object")
            << c.what;
    }
}

TEST(TypedPosition, CtrlFFixesTheOwnPositionAndReportsItAtTheNextTurn) {
    for (const TypedCase& c : kTypedPositions) {
        TxStation t;
        t.run(15);
        ProgramState& st = t.s.st;
        const PositRecord own = st.positList[0];
        // Unlike Alt-I there is no name to give, since the record is the own station's. After the
        // position the editor goes straight to the symbol question, and the empty answers keep
        // what the record holds.
        t.press(std::string("key ctrl-F\n") + c.answers + (c.position ? "\n" + answers("key Enter") : ""));
        EXPECT_EQ(st.positCount, 0) << c.what;
        EXPECT_EQ(st.latestCount, 0) << c.what;
        if (!c.position) {
            EXPECT_EQ(st.positList[0], own) << c.what;
            continue;
        }
        // The own record keeps its symbol and comment; it stands still, so its comment starts at 45.
        const std::string report = "z151200" + std::string(c.position) + "-Home station";
        EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151200 " + report) << c.what;
        EXPECT_EQ(st.positionPeriod, 5) << c.what;
        const double fixed = t.elapsedSinceStart();
        t.run(6);
        std::vector<double> times;
        // The packet must equal the whole new report, so the reports with the old position from
        // the first 15 seconds are not counted.
        for (const auto& p : t.tnc().packets())
            if (p.packet.text == report) times.push_back(p.time - t.started);
        ASSERT_EQ(times.size(), 1u) << c.what;
        EXPECT_GT(times[0], fixed) << c.what;
        EXPECT_EQ(st.positionPeriod, 8) << c.what;  // a changed report starts the position sequence
    }
}

TEST(TypedPosition, TheQuestionsInThePromptBox) {
    TxStation t;
    t.run(6);
    auto text = [&](const std::string& name) { return "text " + t.dir.file(name) + "\n"; };
    // The latitude is one digit short, yet the longitude question follows as usual. The pair is
    // judged only when both are in, so the dump called "redo" is the first to show the complaint.
    t.script("key ctrl-F\n" + text("lat") + "line 3851.5N\n" + text("lon") + "line 07655.25W\n" + text("redo") +
             "line\nline");
    t.run(1);
    EXPECT_EQ(dump(t, "lat")[23], padded(" Latitude (DDmm.xxN)", 80));
    EXPECT_EQ(dump(t, "lon")[23], padded(" Longitude (DDDmm.xxW)", 80));
    const auto redo = dump(t, "redo");
    EXPECT_EQ(redo[22].substr(0, 18), "Redo from start...");
    EXPECT_EQ(redo[23], padded(" Latitude (DDmm.xxN)", 80));
    EXPECT_EQ(t.row(23), kBlankRow);  // both left empty: the question is given up
}

TEST(ObjectEditor, InsertPlacesTheOwnStationOfANewStationAtTheCursor) {
    TxStation t;
    t.run(15);
    ProgramState& st = t.s.st;
    st.ownPositionUnset = true;  // as after the first-run questions
    t.press("key Up\nkey Up\nkey Ins\n" + answers("key Enter"));
    // Built while the cursor is still at the chosen place. The last check moves the cursor up and
    // compares with this same text, which shows that the second Insert left the record alone.
    const std::string report = "z151200" + st.cursorPosition + "-Home station";
    EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151200 " + report);
    EXPECT_FALSE(st.ownPositionUnset);
    EXPECT_EQ(st.positCount, 0);
    t.run(6);
    EXPECT_EQ(t.sent(report).size(), 1u);
    // Placed once, Insert no longer moves it unless it is hooked.
    t.press("key Up\nkey Ins");
    EXPECT_EQ(st.positList[0].trimmed(), "N0CALL    151200 " + report);
}

TEST(ObjectEditor, CourseSpeedAndCommentKeepTheirColumns) {
    struct Case {
        const char* what;
        const char* record;  // a station heard, hooked and moved to the cursor with INS
        std::string answers;
        const char* result;  // columns 44 on
    };
    const std::string c40 = "a comment of forty characters, too long.";
    // The symbol is in column 44 and 36 columns remain behind it. Course and speed with their
    // slashes take 8 and leave 28 for the comment; a direction finder takes 16 and leaves 20.
    // Numbers are filled to three digits from the right, so "45" becomes 045, "7" becomes 007 and
    // "1234" keeps its last three as 234. With course and speed both 0 the two fields disappear
    // and the comment returns to column 45.
    const Case cases[] = {
        {"a course given", "N0CALL-9  151150 z151150/3859.00N/07703.00W-home", answers("key Enter", "45"),
         "-045/000/home"},
        {"course and speed kept", "N0CALL-9  151150 z151150/3859.00N/07703.00W>090/045/moving on",
         answers("key Enter", "", "", "", ""), ">090/045/moving on"},
        {"stopped: the comment moves back", "N0CALL-9  151150 z151150/3859.00N/07703.00W>090/045/moving on",
         answers("key Enter", "0", "0"), ">moving on"},
        {"a course of digits past three", "N0CALL-9  151150 z151150/3859.00N/07703.00W-home",
         answers("key Enter", "1234", "7"), "-234/007/home"},
        {"a comment heard without its slash", "N0CALL-9  151150 z151150/3859.00N/07703.00W>090/045moving",
         answers("key Enter"), ">090/045/moving"},
        {"moving comment cut to 28", "N0CALL-9  151150 z151150/3859.00N/07703.00W-home",
         answers("key V", "10", "5", c40), ">010/005/a comment of forty character"},
        {"stationary comment cut to 36", "N0CALL-9  151150 z151150/3859.00N/07703.00W-home",
         answers("key Enter", "", "", c40), "-a comment of forty characters, too l"},
        {"direction finder comment cut to 20", "N0CALL-9  151150 z151150/3859.00N/07703.00W-home",
         finderAnswers("key T", "line 90\nkey Enter\nkey P", c40), "\\000/000/090/908/a comment of forty c"},
        {"a direction finder keeps its comment", "FOX       151150 z151150/3859.00N/07703.00W\\000/000/090/908/team 2",
         finderAnswers("key Enter", "line", ""), "\\000/000/090/908/team 2"},
    };
    for (const Case& c : cases) {
        TxStation t;
        t.run(6);
        ProgramState& st = t.s.st;
        st.positCount = 1;
        st.positList[1].assign(c.record);
        // With a record hooked, Insert moves that record to the cursor and takes the answers for
        // it; the hook is released afterwards, as checked below.
        st.hooked = true;
        st.hookedPosit = 1;
        t.press("key Ins\n" + c.answers);
        // Another station's record became an own object at the cursor.
        EXPECT_EQ(st.positList[1].col(1, 43), std::string(c.record).substr(0, 10) + "151200 +151200" + st.cursorPosition)
            << c.what;
        EXPECT_EQ(st.positList[1].trimmed().substr(43), c.result) << c.what;
        EXPECT_EQ(st.positCount, 1) << c.what;
        EXPECT_EQ(st.latestCount, 0) << c.what;
        EXPECT_FALSE(st.hooked) << c.what;
        t.run(6);
        const auto sent = objectPackets(t, std::string(c.record).substr(0, 9));
        ASSERT_EQ(sent.size(), 1u) << c.what;
        EXPECT_EQ(sent[0].text, std::string(c.record).substr(0, 9) + "*151200" + st.cursorPosition + c.result)
            << c.what;
    }
}

TEST(ObjectCommands, KillUplinkAndQuitChangeWhoSendsTheObject) {
    struct Case {
        char flag;
        void (*command)(Station&);
        const char* name;
        bool uplink;
        char after;
        bool announced;  // sent again at once, then on the sequence from 8 seconds
    };
    // Kill acts only on "+", an object this station sends. Uplink turns the flag into "+" in any
    // of the cases, but announces it only while the uplink is enabled. Quit turns "+" into "*",
    // which leaves the object to others and sends nothing.
    const Case cases[] = {
        {'+', killObject, "kill", true, '-', true},     {'-', killObject, "kill", true, '-', false},
        {'*', killObject, "kill", true, '*', false},    {'z', killObject, "kill", true, 'z', false},
        {'*', uplinkObject, "uplink", true, '+', true}, {'z', uplinkObject, "uplink", true, '+', true},
        {'-', uplinkObject, "uplink", true, '+', true}, {'*', uplinkObject, "uplink", false, '+', false},
        {'+', quitObject, "quit", true, '*', false},    {'-', quitObject, "quit", true, '-', false},
        {'*', quitObject, "quit", true, '*', false},
    };
    for (const Case& c : cases) {
        TxStation t;
        ProgramState& st = t.s.st;
        st.uplinkEnabled = c.uplink;
        st.positCount = 2;
        st.positList[2].assign(std::string("CHECKPT1  151200 ") + c.flag + "151200/3858.20N/07702.40W/object");
        // A long period and a distant next time make a restart visible: 600 becomes 8 and the due
        // time becomes the present. The clock does not run between here and the checks, so the
        // times can be compared exactly.
        st.objectPeriod[2] = 600;
        st.objectNextTime[2] = t.s.now() + 500;
        st.curPosit = 2;
        c.command(t.s);
        EXPECT_EQ(st.positList[2].at(18), c.after) << c.flag << " " << c.name;
        EXPECT_EQ(st.objectPeriod[2], c.announced ? 8 : 600) << c.flag << " " << c.name;
        EXPECT_EQ(st.objectNextTime[2], c.announced ? t.s.now() : t.s.now() + 500) << c.flag << " " << c.name;
    }
    // The own station has its report, not an object: none of them touches it.
    TxStation t;
    const PositRecord own = t.s.st.positList[0];
    t.s.st.curPosit = 0;
    for (auto command : {killObject, uplinkObject, quitObject}) command(t.s);
    EXPECT_EQ(t.s.st.positList[0], own);
}

TEST(ObjectCommands, FromTheMapAndThePositsList) {
    TxStation t;
    t.run(6);
    ProgramState& st = t.s.st;
    // Added away from the own station, hooked there, moved with Insert.
    t.press("key 8\nkey alt-A\nline CHECKPT1\n" + answers("key Enter") + "\nkey Enter");
    ASSERT_TRUE(st.hooked);
    ASSERT_EQ(st.hookedPosit, 1);
    t.press("key 8\nkey Ins\n" + answers("key Enter"));
    // The text on the air for the moved object. From its eleventh character on it is the same for
    // live and killed, so the kill check below reuses that part behind a "-".
    const std::string moved = "CHECKPT1 *151200" + st.cursorPosition + "/object";
    EXPECT_EQ(st.positList[1].trimmed(), "CHECKPT1  151200 +151200" + st.cursorPosition + "/object");
    EXPECT_FALSE(st.hooked);
    t.run(6);
    ASSERT_EQ(t.sent(moved).size(), 1u);

    // The commands of the POSITS list on entry 1 (the marker starts on entry 0; three steps to the next).
    auto command = [&](const std::string& key) {
        // The list is opened anew for every command, and the marker has to be walked to the entry
        // again.
        t.press("type P\nkey Down\nkey Down\nkey Down\nkey Enter\ntype " + key);
    };
    command("K");
    EXPECT_EQ(st.positList[1].at(18), '-');
    t.run(6);
    EXPECT_EQ(objectPackets(t, "CHECKPT1 ").back().text, "CHECKPT1 -" + moved.substr(10));
    command("U");
    EXPECT_EQ(st.positList[1].at(18), '+');
    t.run(6);
    EXPECT_EQ(objectPackets(t, "CHECKPT1 ").back().text, moved);
    command("Q");
    EXPECT_EQ(st.positList[1].at(18), '*');
    const size_t sent = objectPackets(t, "CHECKPT1 ").size();
    t.run(700);
    EXPECT_EQ(objectPackets(t, "CHECKPT1 ").size(), sent);  // left to others
}

// Another station's killed object is shown as killed and left to that station, NETCON or not: only a
// kill made here goes on being announced, and a kill loaded from a backup is nobody's.
TEST(ObjectCommands, OnlyAKillMadeHereIsSentUnderTheOwnCall) {
    TxStation t;
    t.run(6);
    ProgramState& st = t.s.st;
    t.hearLine("N0CALL-9>TAVR:CHECKPT1 -151150/3858.20N/07702.40W/object");
    t.hearLine("N0CALL-9>TAVR:CHECKPT2 *151150/3858.30N/07702.50W/object");
    ASSERT_EQ(st.positCount, 2);
    EXPECT_EQ(st.positList[1].view(1, 18), "CHECKPT1  151200 -");
    t.run(700);
    t.press("key ctrl-N");
    t.run(30);
    EXPECT_TRUE(objectPackets(t, "CHECKPT1 ").empty());
    const auto live = objectPackets(t, "CHECKPT2 ");  // the live one, under NETCON
    ASSERT_FALSE(live.empty());
    // Under NETCON the record goes out with its originator, which stands in columns 76 to 80. The
    // word "object" ends at column 50, and the 25 blanks fill columns 51 to 75.
    EXPECT_EQ(live[0].text, "CHECKPT2 *151150/3858.30N/07702.50W/object" + std::string(25, ' ') + "<L-9>");
    t.press("key ctrl-N");

    // Taken over and killed here, its kill goes out and is repeated.
    st.curPosit = 1;
    // The order matters. Kill does nothing to a record already marked "-", so the object is first
    // taken over, which makes it "+", and then killed as an own one.
    uplinkObject(t.s);
    killObject(t.s);
    t.run(30);
    const auto kills = objectPackets(t, "CHECKPT1 ");
    ASSERT_GE(kills.size(), 2u);
    EXPECT_EQ(kills.back().text.substr(0, 17), "CHECKPT1 -151150/");

    // Saved and loaded back, the kill is left alone like any loaded object.
    std::filesystem::create_directory(t.dir.file("BAKS"));
    saveBackup(t.s, "KILLS");
    // Empties the entry in memory, so that the record found after loading can only have come from
    // the backup.
    st.positList[1].clear();
    loadBackup(t.s, false, "KILLS.BK");
    ASSERT_EQ(st.positList[1].view(1, 18), "CHECKPT1  151200 -");
    const size_t sent = objectPackets(t, "CHECKPT1 ").size();
    t.run(700);
    EXPECT_EQ(objectPackets(t, "CHECKPT1 ").size(), sent);
}

TEST(NetControl, WhileOnItsCautionFollowsEveryKeyAndOtherStationsObjectsAreSent) {
    TxStation t;
    t.run(6);
    ProgramState& st = t.s.st;
    // The "*" marks an object that another station sends. It is overdue from the start, so the
    // silence of the next 30 seconds comes from its flag and not from its schedule.
    placeObjects(t, {"OTHER1    151150 *151150/3858.20N/07702.40W/object"});
    t.run(30);
    EXPECT_TRUE(objectPackets(t, "OTHER1   ").empty());

    const std::string caution = "***  CAUTION !  NETCON is enabled!  You control ALL POSITS!  (^N to cancel)  ***";
    t.press("key ctrl-N");
    EXPECT_TRUE(st.netControl);
    EXPECT_EQ(t.row(24), caution);
    // Wipes the caution, so that finding it after the next key shows that it was drawn again and
    // not merely left standing.
    t.s.screen().printAt(24, 1, kBlankRow);
    t.press("key y");
    EXPECT_EQ(t.row(24), caution);
    t.run(6);
    auto sent = objectPackets(t, "OTHER1   ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "OTHER1   *151150/3858.20N/07702.40W/object");

    t.press("key ctrl-N");
    EXPECT_FALSE(st.netControl);
    EXPECT_EQ(t.row(24), kBlankRow);
    t.press("key y");
    EXPECT_EQ(t.row(24).find("NETCON"), std::string::npos);
    t.run(700);
    EXPECT_EQ(objectPackets(t, "OTHER1   ").size(), 1u);
}

TEST(ObjectPacket, NeitherTypedNorHeardTextPutsACharacterBeyondPrintableAsciiIntoIt) {
    TxStation t;
    t.run(6);
    // The delete character would make the TNC take back the character before it.
    t.script("key alt-A\ntype CHECK\x7fPT1\nkey Enter\n" + answers("key Enter", "", "", "con\x7fvoy"));
    while (!t.pf.script().empty()) dispatchKey(t.s);
    // In typed text the delete character is dropped and the letters close up, both in the name and
    // in the comment. Heard text is treated differently below, because its columns must not move.
    EXPECT_EQ(t.s.st.positList[1].trimmed(), "CHECKPT1  151200 +151200" + t.s.st.cursorPosition + "/convoy");
    // Another station's object heard with control characters in it, sent under NETCON: each is a blank,
    // and the fields keep their places.
    t.s.st.positCount = 2;
    // Written straight into the list so that the characters reach the packet builder as they are.
    // The four between "bad" and "text" become four blanks, the one inside the name becomes the
    // blank in "OTH R1", and the last one turns into a trailing blank that is cut.
    t.s.st.positList[2].assign("OTH\x01R1    151150 *151150/3858.20N/07702.40W/bad\x7f\x03\x0d\x0atext\x0d");
    t.s.st.objectNextTime[2] = t.s.now() - 1;
    t.s.st.netControl = true;
    t.run(6);
    const auto sent = objectPackets(t, "OTH R1   ");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].text, "OTH R1   *151150/3858.20N/07702.40W/bad    text");
    // Eight-bit characters heard in an object, which a TNC that strips the eighth bit would take as
    // control characters (0x83 as control-C): blanks too, whether sent under NETCON or taken over.
    t.hearLine("N0CALL-9>TAVR:CAF\xc9     *151150/3858.30N/07702.50W/caf\xe9 \x83 lait");
    ASSERT_EQ(t.s.st.positCount, 3);
    t.s.st.objectNextTime[3] = t.s.now() - 1;
    t.run(6);
    // NETCON goes off before the object is taken over, so the second packet is sent because the
    // record is now an own object. Both ways of sending must give the same text.
    t.s.st.netControl = false;
    t.s.st.curPosit = 3;
    uplinkObject(t.s);
    t.run(6);
    const auto heard = objectPackets(t, "CAF      ");
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].text, "CAF      *151150/3858.30N/07702.50W/caf    lait" + std::string(20, ' ') + "<L-9>");
    EXPECT_EQ(heard[1].text, heard[0].text);
    // Looks at all bytes written to the TNC since the start, not only at the objects. Besides
    // printable characters the station itself uses the carriage return, which ends a line, and
    // control-C, which brings the TNC to command mode.
    for (const char ch : t.tnc().rawWritten()) EXPECT_TRUE((ch >= ' ' && ch <= '~') || ch == '\r' || ch == '\x03');
}

}  // namespace
}  // namespace tavr
