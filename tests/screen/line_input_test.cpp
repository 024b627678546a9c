/*
 * Types into LineInput in a dialog window and checks the returned text, the beeps and what is left
 * on the screen. LineInput edits the caller's string in place, with the proposal as its starting
 * value, and returns on Enter or Esc. OpenDialog must run first, as the field position counts from
 * the window and the colours are those set there. The '#' filling shows how far a call has cleared
 * the row.
 */
#include "screen/line_input.h"

#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/keys.h"
#include "support/key_names.h"
#include "support/rig.h"

namespace {

// Fields sit in a dialog window of columns 11 to 70, rows 5 to 10; the row of
// the field is filled with '#' first, so a redraw (which clears to the end of
// the row) shows.
class LineInputTest : public HeadlessTest {
 protected:
  // Window positions count from 1, so column 5 of a window starting at 11 is 11 + 5 - 1 = 15, and
  // row 2 is 5 + 2 - 1 = 6.
  static constexpr int FieldCol = 5, FieldRow = 2;  // screen column 15, row 6
  void OpenDialog() {
    con::Window(11, 5, 70, 10);
    con::TextColor(14);
    con::TextBackground(1);
    con::GotoXY(1, FieldRow);
    // 59 characters reach column 69, one short of the window's 60, so the cursor does not run past
    // the end of the row.
    con::Write(std::string(59, '#'));
  }
  std::string Field(int length) const { return Text(15, 6, length); }
};

TEST_F(LineInputTest, EditingCases) {
  auto typed = [](const std::string& s) {
    std::vector<KeyCode> k;
    for (char c : s) k.push_back(PlainKey(static_cast<uint8_t>(c)));
    return k;
  };
  // The first list is taken by value, so it can be extended and returned without changing the
  // caller's.
  auto plus = [](std::vector<KeyCode> a, const std::vector<KeyCode>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    std::string name;
    std::string initial;
    int maxLength;
    std::vector<KeyCode> keys;
    std::string result;
    int beeps;
    std::string shown;  // the field and the cells after it
    bool redrawn;       // the '#' behind the field was cleared
  } cases[] = {
      {"capitals", "", 20, plus(typed("soup 2-?"), {Enter}), "SOUP 2-?", 0, "SOUP 2-?", true},
      {"long proposal is cut", "CHOCOLATE CAKE", 4, {Enter}, "CHOC", 0, "CHOC####", false},
      {"full field refuses", "", 2, plus(typed("123"), {Enter}), "12", 1, "12  ", true},
      {"backspace on empty", "", 5, {Backspace, Enter}, "", 1, "    ", true},
      {"backspace then type", "AB", 5, plus({Backspace}, plus(typed("c"), {Enter})), "AC", 0, "AC  ", true},
      {"esc empties", "SOUP", 20, plus(typed("x"), {Esc}), "", 0, "SOUPX", true},
      {"esc on proposal", "SOUP", 20, {Esc}, "", 0, "SOUP" + std::string(16, ' ') + "##", false},
      {"extended keys ignored", "SOUP", 20,
       {ExtKey(key::Left), ExtKey(key::F1), ExtKey(key::Del), ExtKey(key::Home), Enter}, "SOUP", 0,
       "SOUP" + std::string(16, ' ') + "##", false},
      {"high and control codes ignored", "SOUP", 20,
       {PlainKey(127), PlainKey(200), PlainKey(255), PlainKey(key::Tab), PlainKey(1), Enter}, "SOUP", 0,
       "SOUP" + std::string(16, ' ') + "##", false},
      {"full field keeps backspace", "ABCD", 4, plus(typed("e"), {Backspace, Backspace, Enter}), "AB", 1, "AB    ",
       true},
  };
  // Opening a field blanks only its own width; the first character or Backspace clears the rest of
  // the row. Ignored keys, Enter and Esc don't, so those rows keep their '#'. Esc empties the
  // value but not the screen, which is why SOUPX stays visible with an empty result.
  for (const Case& c : cases) {
    con::Reset();
    kbd::Reset();
    host.tones.clear();
    OpenDialog();
    for (const KeyCode& k : c.keys) host.Press(k);
    std::string value = c.initial;
    ASSERT_TRUE(Run([&] { LineInput(value, FieldCol, FieldRow, c.maxLength); })) << c.name;
    EXPECT_EQ(value, c.result) << c.name;
    EXPECT_EQ(host.Beeps(), c.beeps) << c.name;
    EXPECT_EQ(Field(static_cast<int>(c.shown.size())), c.shown) << c.name;
    // Column 69 holds the last '#', so it turns blank only if the row was cleared to its end.
    EXPECT_EQ(Ch(69, 6) == ' ', c.redrawn) << c.name << "\n" << Dump();
  }
}

TEST_F(LineInputTest, FieldIsErasedToItsWidthInTheCallersColours) {
  OpenDialog();
  Key(key::Enter);
  std::string value = "AB";
  ASSERT_TRUE(Run([&] { LineInput(value, FieldCol, FieldRow, 6); }));
  // The width of 6 covers columns 15 to 20: AB and four blanks, with the filling untouched on both
  // sides.
  EXPECT_EQ(Text(13, 6, 10), "##AB    ##");
  EXPECT_EQ(Fg(15, 6), 14);
  EXPECT_EQ(Bg(18, 6), 1);
}

TEST_F(LineInputTest, CursorShownWhileEditingAndHiddenAfter) {
  std::vector<bool> visibleAtKey;
  host.onWaitKey = [&] { visibleAtKey.push_back(Console.screen.cursorVisible); };
  OpenDialog();
  con::SetCursorShape(0x27, 7);
  Keys("a");
  Key(key::Enter);
  std::string value;
  ASSERT_TRUE(Run([&] { LineInput(value, FieldCol, FieldRow, 3); }));
  host.onWaitKey = nullptr;
  // There is one entry for each wait: before the letter and before Enter.
  EXPECT_EQ(visibleAtKey, std::vector<bool>({true, true}));
  EXPECT_FALSE(Console.screen.cursorVisible);
  EXPECT_EQ(Console.screen.cursorCol, 16) << "cursor stands after the last character";
}

}  // namespace
