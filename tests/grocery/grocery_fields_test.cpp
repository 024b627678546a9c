/*
 * Drives the quantity, unit and name editors of the grocery form with prepared keys and checks the
 * value, the way the field was left, the screen cells, the cursor and the beeps. The fixture sets
 * the window and colours first, each test queues its keys, and Run then lets the editor work
 * through them. An exit key must therefore end every sequence, or the editor is still waiting when
 * the keys run out and Run returns false. The editors take window positions while the checks read
 * screen positions, which lie 17 columns further right and 5 rows further down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grocery/grocery_fields.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/units.h"
#include "screen/framed_box.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

// Lets a table row chain typed text with special keys. The left operand is a copy, so the
// sequences that are joined stay as they were.
std::vector<KeyCode> operator+(std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Gives a failed comparison readable words instead of a raw enum value; a value outside the four
// ends as "?".
const char* ExitName(FieldExit e) {
  switch (e) {
    case FieldExit::Previous: return "previous";
    case FieldExit::Next: return "next";
    case FieldExit::Accept: return "accept";
    case FieldExit::Abort: return "abort";
  }
  return "?";
}

// The form's interior (columns 18 to 62, rows 6 to 9); fields on its row 3,
// which is screen row 8.
class FieldTest : public HeadlessTest {
 protected:
  FieldTest() {
    // Window column 3 on row 3 is screen column 20 on row 8: 18 + 3 - 1 and 6 + 3 - 1.
    con::Window(18, 6, 62, 9);
    con::TextColor(15);
    con::TextBackground(1);
  }
  // Only queues the keys; nothing reads them until Run starts the editor.
  void Press(const std::vector<KeyCode>& keys) {
    for (const KeyCode& k : keys) host.Press(k);
  }
};

struct QuantityCase {
  const char* what;
  const char* start;
  std::vector<KeyCode> keys;
  const char* want;
  FieldExit exit;
  const char* screen;  // the field's three cells afterwards
};

// A lone 0 counts as empty, so the first digit replaces it. Three digits fill the field, and a
// fourth starts it over: "123" then 4 gives "4", not "234". Backspacing everything away leaves
// blank cells on screen although the text comes back as "0".
TEST_F(FieldTest, QuantityFieldKeys) {
  const QuantityCase cases[] = {
      {"first digit replaces the 0", "0", Typed("5") + std::vector{Enter}, "5", FieldExit::Accept, "5  "},
      {"digits append up to three", "0", Typed("123") + std::vector{Enter}, "123", FieldExit::Accept, "123"},
      {"a fourth digit stands alone", "123", Typed("4") + std::vector{Enter}, "4", FieldExit::Accept, "4  "},
      {"untouched 0 stays 0 and in view", "0", {Right}, "0", FieldExit::Next, "0  "},
      {"backspaced empty leaves as 0", "12", {Backspace, Backspace, Left}, "0", FieldExit::Previous, "   "},
      {"backspace on an empty text does nothing", "0", {Backspace, Esc}, "0", FieldExit::Abort, "0  "},
      {"letters and other keys ignored", "7", Typed("a+-") + std::vector{PgUp, ExtKey(key::Up), Enter}, "7",
       FieldExit::Accept, "7  "},
      {"Esc keeps what was typed", "0", Typed("42") + std::vector{Esc}, "42", FieldExit::Abort, "42 "},
      {"backspace then a digit", "99", std::vector{Backspace} + Typed("1") + std::vector{Enter}, "91",
       FieldExit::Accept, "91 "},
  };
  for (const QuantityCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Five marks from window column 1 cover screen columns 18 to 22: two left of the field and
    // three beneath it. Column 23 stays blank, so a spill to either side shows.
    con::GotoXY(1, 3);
    con::Write("#####");  // the field must blank its own three cells only
    std::string text = c.start;
    FieldExit exit{};
    Press(c.keys);
    ASSERT_TRUE(Run([&] { exit = EditQuantityField(text, 3, 3); }));
    EXPECT_EQ(text, c.want);
    EXPECT_STREQ(ExitName(exit), ExitName(c.exit));
    EXPECT_EQ(Text(20, 8, 3), c.screen);
    EXPECT_EQ(Text(18, 8, 2), "##");
    EXPECT_EQ(Text(23, 8, 1), " ") << "written beyond the field";
  }
  // The host's count runs on through all cases, so one check at the end proves that neither
  // ignored keys nor a backspace on empty text beeped.
  EXPECT_EQ(host.Beeps(), 0);
}

TEST_F(FieldTest, QuantityFieldStartsWithTheCursorOnTheZeroInTheCallersColours) {
  std::string text = "0";
  std::vector<std::pair<int, int>> cursorAtFirstWait;
  // The hook runs at every wait for a key; the vector keeps only the first position, before any
  // key could move the cursor.
  host.onWaitKey = [&] {
    if (cursorAtFirstWait.empty()) cursorAtFirstWait.push_back({Console.screen.cursorCol, Console.screen.cursorRow});
  };
  Press({Enter});
  ASSERT_TRUE(Run([&] { EditQuantityField(text, 3, 3); }));
  ASSERT_EQ(cursorAtFirstWait.size(), 1u);
  EXPECT_EQ(cursorAtFirstWait[0], std::make_pair(20, 8));
  EXPECT_EQ(Ch(20, 8), '0');
  EXPECT_EQ(Fg(20, 8), 15);
  EXPECT_EQ(Bg(20, 8), 1);
}

struct UnitCase {
  int16_t start;
  std::vector<KeyCode> keys;
  int16_t want;
};

// Units form a circle from 1 to 55, with 55 meaning no unit. Plus and minus step by one, PgUp goes
// six forward and PgDn six back: 50 + 6 = 56 wraps to 1, and 3 - 6 = -3 wraps to 52. A start of 0
// is taken as 55, so plus leads to 1.
TEST_F(FieldTest, UnitFieldStepsRoundTheCircleOfUnits) {
  const UnitCase cases[] = {
      {55, {PlainKey('+')}, 1},  {54, {PlainKey('+')}, 55}, {1, {PlainKey('-')}, 55}, {17, {PlainKey('-')}, 16},
      {50, {PgUp}, 1},           {49, {PgUp}, 55},          {55, {PgUp}, 6},          {10, {PgUp}, 16},
      {3, {PgDn}, 52},           {6, {PgDn}, 55},           {7, {PgDn}, 1},           {1, {PgDn}, 50},
      {0, {PlainKey('+')}, 1},   // a unit out of range starts as no unit
      {20, Typed("a7") + std::vector{ExtKey(key::Up), Backspace}, 20},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "unit " << c.start);
    int16_t unit = c.start;
    Press(c.keys + std::vector{Enter});
    ASSERT_TRUE(Run([&] { EditUnitField(unit, 8, 3); }));
    EXPECT_EQ(unit, c.want);
    // All eight cells are compared, so a short name must also wipe out what a longer one left
    // behind.
    EXPECT_EQ(Text(25, 8, 8), UnitName(c.want));
  }
}

TEST_F(FieldTest, UnitFieldHidesTheCursorWhileOpenAndShowsItOnEveryExit) {
  for (KeyCode exitKey : {Enter, Esc, Left, Right}) {
    // Arrow keys have no character, so the trace shows their scan code instead.
    SCOPED_TRACE(static_cast<int>(exitKey.ch ? exitKey.ch : exitKey.scan));
    SetCursorVisible(true);
    std::vector<bool> visibleAtWaits;
    host.onWaitKey = [&] { visibleAtWaits.push_back(Console.screen.cursorVisible); };
    int16_t unit = 17;
    Press({PlainKey('+'), exitKey});
    ASSERT_TRUE(Run([&] { EditUnitField(unit, 8, 3); }));
    // There are two waits, one before the plus and one before the exit key, and the cursor must be
    // hidden at both.
    EXPECT_EQ(visibleAtWaits, (std::vector<bool>{false, false}));
    EXPECT_TRUE(Console.screen.cursorVisible);
  }
}

TEST_F(FieldTest, UnitFieldExits) {
  const std::pair<KeyCode, FieldExit> cases[] = {
      {Enter, FieldExit::Accept}, {Esc, FieldExit::Abort}, {Left, FieldExit::Previous}, {Right, FieldExit::Next}};
  for (const auto& [k, want] : cases) {
    SCOPED_TRACE(ExitName(want));
    int16_t unit = 4;
    FieldExit exit{};
    Press({k});
    ASSERT_TRUE(Run([&] { exit = EditUnitField(unit, 8, 3); }));
    EXPECT_STREQ(ExitName(exit), ExitName(want));
    EXPECT_EQ(unit, 4);
  }
}

struct NameCase {
  const char* what;
  const char* start;
  std::vector<KeyCode> keys;
  const char* want;
  FieldExit exit;
  int beeps;
};

// Names are stored in capitals, hold 26 characters and use NONAME for empty. In the third case 25
// letters are there already: z fills the last place and q is refused with a beep.
TEST_F(FieldTest, NameFieldKeys) {
  const NameCase cases[] = {
      {"NONAME is emptied for typing", "NONAME", Typed("onions") + std::vector{Enter}, "ONIONS", FieldExit::Accept, 0},
      {"typing appends to a name", "BEANS", Typed(", green") + std::vector{Right}, "BEANS, GREEN", FieldExit::Next, 0},
      {"a 27th character beeps", "ABCDEFGHIJKLMNOPQRSTUVWXY", Typed("zq") + std::vector{Enter},
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ", FieldExit::Accept, 1},
      {"backspace on empty beeps", "NONAME", {Backspace, Backspace, Left}, "NONAME", FieldExit::Previous, 2},
      {"emptied name leaves as NONAME", "AB", {Backspace, Backspace, Esc}, "NONAME", FieldExit::Abort, 0},
      {"digits and signs are printable", "NONAME", Typed("7-up +1") + std::vector{Enter}, "7-UP +1",
       FieldExit::Accept, 0},
      {"extended and control keys ignored", "RICE",
       {ExtKey(key::Up), ExtKey(key::Del), PgDn, PlainKey(key::Tab), PlainKey(1), Enter}, "RICE", FieldExit::Accept,
       0},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Beeps add up over the cases, so each one is measured as a difference.
    const int beepsBefore = host.Beeps();
    std::string text = c.start;
    FieldExit exit{};
    Press(c.keys);
    ASSERT_TRUE(Run([&] { exit = EditNameField(text, 18, 3); }));
    EXPECT_EQ(text, c.want);
    EXPECT_STREQ(ExitName(exit), ExitName(c.exit));
    EXPECT_EQ(host.Beeps() - beepsBefore, c.beeps);
  }
}

TEST_F(FieldTest, NameFieldRedrawsOverTwentySixCellsWithTheCursorShown) {
  std::string text = "NONAME";
  std::vector<bool> visibleAtWaits;
  host.onWaitKey = [&] { visibleAtWaits.push_back(Console.screen.cursorVisible); };
  con::GotoXY(18, 3);
  // NONAME and the 20 marks fill the field's 26 cells; the two @ signs stand just beyond it and
  // must survive the redraw.
  con::Write("NONAME####################@@");
  Press(Typed("carrots") + std::vector{Backspace, Backspace, Enter});
  ASSERT_TRUE(Run([&] { EditNameField(text, 18, 3); }));
  EXPECT_EQ(text, "CARRO");
  EXPECT_EQ(Text(35, 8, 28), "CARRO                     @@");
  // Ten waits: seven letters, two backspaces and Enter.
  EXPECT_EQ(visibleAtWaits, std::vector<bool>(10, true));
  EXPECT_EQ(Fg(35, 8), 15);
  EXPECT_EQ(Bg(35, 8), 1);
}

}  // namespace
