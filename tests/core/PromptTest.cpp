/*
 * Drives the prompt box and its two key readers with scripted keys, then checks the returned text,
 * the characters on the screen and the frame's pixels. Opening the prompt clears row 23 and leaves
 * the cursor at column 2, so that a question printed there can be followed by a line read at the
 * cursor.
 */
#include <gtest/gtest.h>

#include "core/Prompt.h"
#include "platform/Keys.h"
#include "support/TestStation.h"

namespace tavr {
namespace {

using test::TestStation;

TEST(Prompt, OpensABlankBoxedRowAndClosesIt) {
    TestStation t;
    t.s.screen().printAt(23, 1, std::string(80, 'x'));
    openPrompt(t.s);
    // Opening blanks columns 1 to 79 only, so the x in column 80 survives until closePrompt clears
    // the whole row.
    EXPECT_EQ(t.row(23), std::string(79, ' ') + "x");
    EXPECT_EQ(t.s.screen().cursorRow(), 23);
    EXPECT_EQ(t.s.screen().cursorCol(), 2);
    // The box runs from the bottom of row 21 to the bottom of row 23, in light cyan.
    EXPECT_EQ(t.s.screen().pixel(0, 22 * 14 - 1), 11);
    EXPECT_EQ(t.s.screen().pixel(639, 23 * 14), 11);
    EXPECT_EQ(t.s.screen().pixel(320, 22 * 14 - 1), 11);

    closePrompt(t.s);
    EXPECT_EQ(t.row(23), std::string(80, ' '));
    EXPECT_EQ(t.s.screen().pixel(0, 22 * 14 - 1), 0);
    EXPECT_EQ(t.s.screen().pixel(639, 23 * 14), 0);
}

TEST(Prompt, BoxFollowsTheRowHeightOfTheSmallScreen) {
    TestStation t;
    t.s.screen().setMode(ScreenMode::Cga);
    t.s.st.rowHeight = 8;
    openPrompt(t.s);
    EXPECT_EQ(t.s.screen().pixel(0, 22 * 8 - 1), 11);
    EXPECT_EQ(t.s.screen().pixel(0, 23 * 8), 11);
}

TEST(Prompt, ReadOneKeyUpperCasesAndTakesEnterAsNoAnswer) {
    TestStation t;
    t.script("key q\nkey Enter\nkey ctrl-PgDn\nkey alt-F6");
    EXPECT_EQ(readOneKey(t.s), "Q");
    EXPECT_EQ(readOneKey(t.s), "");
    EXPECT_EQ(readOneKey(t.s), keys::extended('V'));  // scan code 118 upper-cased
    // Alt-F6 has scan code 109, the letter m; upper-casing makes it 77, the code of the right
    // arrow.
    EXPECT_EQ(readOneKey(t.s), keys::extended(keys::kRight));
}

TEST(Prompt, ReadOneKeyGivesUpAfterFifteenSeconds) {
    TestStation t;
    const float start = t.s.now();
    // Running out of time returns the same empty text as Enter, so a caller can't tell the two
    // apart.
    EXPECT_EQ(readOneKey(t.s), "");
    EXPECT_GE(t.s.now() - start, 15.0f);
    EXPECT_LT(t.s.now() - start, 15.1f);

    // A key that comes within the time is taken.
    t.script("wait 14\nkey y");
    EXPECT_EQ(readOneKey(t.s), "Y");
}

TEST(Prompt, ReadLineEchoesAtItsPlaceWithBackspace) {
    TestStation t;
    t.script("type N0CALX\nkey Backspace\nkey Backspace\ntype LL-9\nkey Left\nkey ctrl-A\ntype \x7f\nkey Enter");
    EXPECT_EQ(readLine(t.s, 23, 40), "N0CALL-9");
    EXPECT_EQ(t.at(23, 40, 10), "N0CALL-9  ");
    EXPECT_EQ(t.at(23, 1, 39), std::string(39, ' '));
}

TEST(Prompt, ReadLineBackspaceOnNothingAndTheLengthLimit) {
    TestStation t;
    t.script("key Backspace\ntype ABCDEF\nkey Enter");
    EXPECT_EQ(readLine(t.s, 10, 5, 4), "ABCD");
    EXPECT_EQ(t.at(10, 4, 6), " ABCD ");
}

TEST(Prompt, ReadLineRunsOnToTheNextRowAndBackspacesOverTheBreak) {
    TestStation t;
    t.script("type 1234567\nkey Backspace\nkey Backspace\nkey Backspace\ntype x\nkey Enter");
    // Columns 76 to 80 take 12345 and row 6 takes 67; three Backspaces remove 7, 6 and 5, so x
    // lands in column 80 of row 5.
    EXPECT_EQ(readLine(t.s, 5, 76), "1234x");
    EXPECT_EQ(t.at(5, 76, 5), "1234x");
    EXPECT_EQ(t.at(6, 1, 3), "   ");

    // At the bottom right of the screen there is no room left to type into.
    t.script("type abc\nkey Enter");
    EXPECT_EQ(readLine(t.s, 25, 79), "ab");
    EXPECT_EQ(t.at(25, 79, 2), "ab");
}

TEST(Prompt, ReadLineAtTheCursorAfterTheQuestion) {
    TestStation t;
    t.script("line 9600");
    openPrompt(t.s);
    t.s.screen().print("TNC baud rate (9600)");
    // The question takes 20 characters from column 2, so the echo starts at column 22.
    EXPECT_EQ(readLine(t.s), "9600");
    EXPECT_EQ(t.at(23, 2, 24), "TNC baud rate (9600)9600");
}

}  // namespace
}  // namespace tavr
