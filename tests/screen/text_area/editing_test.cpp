// Editing keys for both owners: the text, LineCount, the cursor, TopLine, the
// refusals and what the window shows afterwards.
#include <string>
#include <vector>

#include "platform/keys.h"
#include "screen/text_area.h"
#include "support/key_names.h"
#include "text_area_fixture.h"

namespace {

// The tables lean on the limits of the two owners. Instructions have lines of up to 77 characters
// and at most 10 of them; the notepad has 79 characters, 800 lines and a window of 22 rows. The
// cursor may stand one column past a full line, at 78 or 80.
constexpr Owner I = Owner::Instructions;
constexpr Owner N = Owner::Notepad;

struct Case {
  const char* name = "";
  Owner owner = Owner::Instructions;
  std::vector<std::string> lines{};  // lines 1..LineCount before the keys
  int line = 1, col = 1;
  bool insert = true;
  int top = 1;
  std::vector<KeyCode> keys{};
  std::vector<std::string> want{};  // lines 1..LineCount after; empty: unchanged
  int wantLine = 1, wantCol = 1, wantTop = 1;
  int beeps = 0;
  int fulls = 0;  // the notepad's OnFull calls
};

KeyCode X(uint8_t scan) { return ExtKey(scan); }
KeyCode K(uint8_t ch) { return PlainKey(ch); }

// A full line of each owner whose last word is "abcde".
const std::string Full77 = Rep('a', 71) + " abcde";
// The blank is in column 74 and the word in 75 to 79; in Full77 they are in column 72 and in 73 to
// 77. The wrap cases choose their cursor columns by these.
const std::string Full79 = Rep('a', 73) + " abcde";
const std::vector<std::string> Ten = Numbered(10);

class EditingTest : public TextAreaTest {
 protected:
  void RunCases(const std::vector<Case>& cases);
};

// Each case opens the text afresh, presses its keys in turn and then compares text, cursor, view,
// refusals and screen, so cases do not build on one another.
void EditingTest::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.owner, c.lines, c.line, c.col, c.insert, c.top);
    bool changed = false;
    for (const KeyCode& k : c.keys) changed |= Press(k).TextChanged;
    const auto& want = c.want.empty() ? c.lines : c.want;
    
    // The loop below indexes want up to LineCount, so the counts must agree first. A failed ASSERT
    // leaves RunCases, and the remaining cases of the table are then not run.
    ASSERT_EQ(s.LineCount, static_cast<int>(want.size()));
    for (int k = 1; k <= s.LineCount; ++k) EXPECT_EQ(s.Lines[k - 1], want[k - 1]) << "line " << k;
    // Lines past LineCount must be empty, so a delete or join may not leave old text behind the
    // end.
    for (int k = s.LineCount + 1; k <= p.MaxLines; ++k) ASSERT_EQ(s.Lines[k - 1], "") << "line " << k;
    EXPECT_EQ(s.CursorLine, c.wantLine);
    EXPECT_EQ(s.CursorColumn, c.wantCol);
    EXPECT_EQ(s.TopLine, c.wantTop);
    EXPECT_EQ(host.Beeps(), c.beeps);
    EXPECT_EQ(NotepadFullCalls, c.fulls);
    // TextChanged is gathered over all keys and compared with the net difference, so a case whose
    // keys change the text and then restore it does not fit here.
    EXPECT_EQ(changed, want != c.lines) << "TextChanged";
    EXPECT_EQ(ScreenMismatch(want, c.wantTop, c.wantLine, c.wantCol), "");
  }
}

// The column is free of the line's length: Right and Up may leave the cursor beyond the text, and
// blanks are stored only once something is typed there. In "ab" at column 40, z is preceded by 37
// blanks and the cursor ends at 41. Moves with no place to go beep and leave the cursor alone.
TEST_F(EditingTest, CursorMovement) {
  const auto forty = Numbered(40);
  RunCases({
      {.name = "left at a line start goes past the end of the line above", .owner = N, .lines = {"abc", "de"},
       .line = 2, .keys = {X(key::Left)}, .wantLine = 1, .wantCol = 4},
      {.name = "left at line 1 column 1 beeps", .owner = I, .lines = {"abc"}, .keys = {X(key::Left)}, .beeps = 1},
      {.name = "right at the edge goes to the next line", .owner = I, .lines = {"abc", "de"}, .col = 78,
       .keys = {X(key::Right)}, .wantLine = 2, .wantCol = 1},
      {.name = "right at the edge of the last line beeps", .owner = I, .lines = {"abc"}, .col = 78,
       .keys = {X(key::Right)}, .wantCol = 78, .beeps = 1},
      {.name = "right walks past the end of a line", .owner = N, .lines = {"ab"}, .col = 3,
       .keys = {X(key::Right), X(key::Right)}, .wantCol = 5},
      {.name = "up keeps the column beyond a short line and typing pads it", .owner = N,
       .lines = {"ab", Rep('a', 45)}, .line = 2, .col = 40, .keys = {X(key::Up), K('z')},
       .want = {"ab" + Rep(' ', 37) + "z", Rep('a', 45)}, .wantLine = 1, .wantCol = 41},
      {.name = "up on line 1 beeps", .owner = N, .lines = {"ab"}, .col = 2, .keys = {X(key::Up)}, .wantCol = 2,
       .beeps = 1},
      {.name = "down on the last line beeps", .owner = I, .lines = {"a", "b"}, .line = 2, .keys = {X(key::Down)},
       .wantLine = 2, .beeps = 1},
      {.name = "end and home", .owner = N, .lines = {"hello"}, .col = 3, .keys = {X(key::End)}, .wantCol = 6},
      {.name = "home", .owner = N, .lines = {"hello"}, .col = 3, .keys = {X(key::Home)}, .wantCol = 1},
      {.name = "tab from 75 stops at 78", .owner = I, .lines = {""}, .col = 75, .keys = {Tab}, .wantCol = 78},
      {.name = "tab at 78 beeps", .owner = I, .lines = {""}, .col = 78, .keys = {Tab}, .wantCol = 78, .beeps = 1},
      {.name = "tab steps nine columns", .owner = N, .lines = {""}, .keys = {Tab, Tab}, .wantCol = 19},
      {.name = "tab at the notepad's edge beeps", .owner = N, .lines = {""}, .col = 80, .keys = {Tab},
       .wantCol = 80, .beeps = 1},
      {.name = "shift-tab at column 1 beeps", .owner = I, .lines = {""}, .keys = {X(key::ShiftTab)}, .beeps = 1},
      {.name = "shift-tab from 5 stops at 1", .owner = I, .lines = {""}, .col = 5, .keys = {X(key::ShiftTab)}},
      {.name = "shift-tab steps nine back", .owner = N, .lines = {""}, .col = 20, .keys = {X(key::ShiftTab)},
       .wantCol = 11},
      {.name = "ctrl-home goes to the first line in the window", .owner = N, .lines = forty, .line = 20,
       .col = 5, .top = 10, .keys = {X(key::CtrlHome)}, .wantLine = 10, .wantCol = 1, .wantTop = 10},
      {.name = "ctrl-end goes to the end of the last editing row", .owner = N, .lines = forty, .line = 12,
       .top = 10, .keys = {X(key::CtrlEnd)}, .wantLine = 31, .wantCol = 8, .wantTop = 10},
      {.name = "ctrl-end on a short text ends its last line", .owner = I, .lines = {"a", "bb", "ccc"},
       .keys = {X(key::CtrlEnd)}, .wantLine = 3, .wantCol = 4},
  });
}

// Typing beyond the end first fills up to the cursor: at column 5 of "ab" two blanks are stored
// before the x, also in overwrite mode. A line wraps only if it is already full when the letter
// comes, so the 77th character goes in without a wrap and leaves the cursor at 78.
TEST_F(EditingTest, TypingInsideALine) {
  RunCases({
      {.name = "a letter at column 20 of an empty line stores 19 blanks first", .owner = I, .lines = {""},
       .col = 20, .keys = {K('x')}, .want = {Rep(' ', 19) + "x"}, .wantCol = 21},
      {.name = "insert moves the rest right", .owner = I, .lines = {"helo"}, .col = 4, .keys = {K('l')},
       .want = {"hello"}, .wantCol = 5},
      {.name = "overwrite replaces", .owner = I, .lines = {"hello"}, .insert = false, .keys = {K('J')},
       .want = {"Jello"}, .wantCol = 2},
      {.name = "overwrite past the end pads and appends", .owner = N, .lines = {"ab"}, .col = 5,
       .insert = false, .keys = {K('x')}, .want = {"ab  x"}, .wantCol = 6},
      {.name = "control codes are typed into the text", .owner = I, .lines = {""}, .keys = {K(1), K(7)},
       .want = {"\x01\x07"}, .wantCol = 3},
      {.name = "filling the bottom line to full width keeps the window still", .owner = I,
       .lines = With(Ten, 10, Rep('q', 76)), .line = 10, .col = 77, .keys = {K('x')},
       .want = With(Ten, 10, Rep('q', 76) + "x"), .wantLine = 10, .wantCol = 78},
      {.name = "ins switches to overwrite", .owner = N, .lines = {"abc"}, .keys = {X(key::Ins), K('X')},
       .want = {"Xbc"}, .wantCol = 2},
  });
}

// An insert into a full line cuts it after its last blank, which stays above, and sends the word
// down. If the cursor is inside the word, letter and cursor go along: from column 75 the word
// becomes abXcde and the cursor stands at column 4 below. If it is before the word or on the
// blank, both stay. With no blank the cut is at the cursor; a blank at the very end moves down by
// itself.
TEST_F(EditingTest, WordWrapInAFullLine) {
  // The word is put in front of the next line when the sum fits: 6 + 71 = 77 does, 6 + 72 = 78
  // does not, and then a new line is opened between them. A line that starts a paragraph is not
  // joined either. For the notepad that includes an empty line, while the instructions fill it;
  // three leading blanks mark a paragraph, two do not.
  RunCases({
      {.name = "cursor inside the last word: the word and the letter run straight into the next line's text",
       .owner = I, .lines = {Full77, "next line"}, .col = 75, .keys = {K('X')},
       .want = {Rep('a', 71) + " ", "abXcdenext line"}, .wantLine = 2, .wantCol = 4},
      {.name = "cursor inside the word, the next line exactly full afterwards", .owner = I,
       .lines = {Full77, Rep('n', 71)}, .col = 75, .keys = {K('X')},
       .want = {Rep('a', 71) + " ", "abXcde" + Rep('n', 71)}, .wantLine = 2, .wantCol = 4},
      {.name = "cursor inside the word, no room on the next line: the word gets a line of its own",
       .owner = I, .lines = {Full77, Rep('n', 72)}, .col = 75, .keys = {K('X')},
       .want = {Rep('a', 71) + " ", "abXcde", Rep('n', 72)}, .wantLine = 2, .wantCol = 4},
      {.name = "cursor inside the word on the last line", .owner = N, .lines = {Full79}, .col = 79,
       .keys = {K('X')}, .want = {Rep('a', 73) + " ", "abcdXe"}, .wantLine = 2, .wantCol = 6},
      {.name = "cursor before the word: the letter stays, the word goes down", .owner = I, .lines = {Full77},
       .col = 10, .keys = {K('X')}, .want = {Rep('a', 9) + "X" + Rep('a', 62) + " ", "abcde"}, .wantCol = 11},
      {.name = "cursor on the blank before the word", .owner = I, .lines = {Full77, "z"}, .col = 72,
       .keys = {K('X')}, .want = {Rep('a', 71) + "X ", "abcdez"}, .wantCol = 73},
      {.name = "a line without blanks breaks at the cursor", .owner = I, .lines = {Letters(77)}, .col = 10,
       .keys = {K('X')}, .want = {Letters(9) + "X", Letters(77).substr(9)}, .wantCol = 11},
      {.name = "a line without blanks puts its tail in front of the next line", .owner = I,
       .lines = {Letters(77), "tail"}, .col = 10, .keys = {K('X')},
       .want = {Letters(9) + "X", Letters(77).substr(9) + "tail"}, .wantCol = 11},
      {.name = "a trailing blank is what moves down", .owner = I, .lines = {Rep('a', 76) + " ", "next"},
       .col = 5, .keys = {K('X')}, .want = {"aaaaX" + Rep('a', 72), " next"}, .wantCol = 6},
      {.name = "instructions: an empty next line receives the word", .owner = I, .lines = {Full77, ""},
       .col = 10, .keys = {K('X')}, .want = {Rep('a', 9) + "X" + Rep('a', 62) + " ", "abcde"}, .wantCol = 11},
      {.name = "notepad: an empty next line is a paragraph, a line opens before it", .owner = N,
       .lines = {Full79, "", "after"}, .col = 10, .keys = {K('X')},
       .want = {Rep('a', 9) + "X" + Rep('a', 64) + " ", "abcde", "", "after"}, .wantCol = 11},
      {.name = "three leading blanks start a paragraph for the instructions too", .owner = I,
       .lines = {Full77, "   indented"}, .col = 10, .keys = {K('X')},
       .want = {Rep('a', 9) + "X" + Rep('a', 62) + " ", "abcde", "   indented"}, .wantCol = 11},
      {.name = "two leading blanks do not", .owner = I, .lines = {Full77, "  two"}, .col = 10, .keys = {K('X')},
       .want = {Rep('a', 9) + "X" + Rep('a', 62) + " ", "abcde  two"}, .wantCol = 11},
      {.name = "cursor before the word, no room on the next line", .owner = N, .lines = {Full79, Rep('n', 75)},
       .col = 10, .keys = {K('X')}, .want = {Rep('a', 9) + "X" + Rep('a', 64) + " ", "abcde", Rep('n', 75)},
       .wantCol = 11},
      {.name = "overwrite in a full line never wraps", .owner = I, .lines = {Full77}, .col = 10,
       .insert = false, .keys = {K('X')}, .want = {Rep('a', 9) + "X" + Rep('a', 61) + " abcde"}, .wantCol = 11},
  });
}

// At column W + 1 the line is full and the new character belongs below. A blank is not stored; it
// only moves the cursor down, adding a line if there is none. A letter takes the last word with
// it, so hello and X make "helloX" with the cursor at 7. Without a word at the line's end, only
// the letter goes down.
TEST_F(EditingTest, TypingAtTheRightEdge) {
  const std::string hello = Rep('a', 73) + " hello";
  // Insert joins the next line if there is room, else opens one and replaces the word above by
  // blanks: 73 + 6 makes the full 79. Overwrite lays the six characters of "helloX" over the start
  // of "world wide", leaving "wide", or over the whole of a shorter line.
  RunCases({
      {.name = "a blank moves down without being stored", .owner = N, .lines = {hello}, .col = 80,
       .keys = {K(' ')}, .want = {hello, ""}, .wantLine = 2, .wantCol = 1},
      {.name = "a blank in insert mode does not open a line", .owner = I, .lines = {Full77, "b"}, .col = 78,
       .keys = {K(' ')}, .wantLine = 2, .wantCol = 1},
      {.name = "a letter carries the last word with the letter after it", .owner = N, .lines = {hello},
       .col = 80, .keys = {K('X')}, .want = {Rep('a', 73) + " ", "helloX"}, .wantLine = 2, .wantCol = 7},
      {.name = "insert, room on the next line: word and letter go in front of it", .owner = N,
       .lines = {hello, "world"}, .col = 80, .keys = {K('X')}, .want = {Rep('a', 73) + " ", "helloXworld"},
       .wantLine = 2, .wantCol = 7},
      {.name = "insert, next line a paragraph: the line is padded back and a line opens", .owner = N,
       .lines = {hello, ""}, .col = 80, .keys = {K('X')}, .want = {Rep('a', 73) + Rep(' ', 6), "helloX", ""},
       .wantLine = 2, .wantCol = 7},
      {.name = "insert, no room on the next line", .owner = N, .lines = {hello, Rep('w', 74)}, .col = 80,
       .keys = {K('X')}, .want = {Rep('a', 73) + Rep(' ', 6), "helloX", Rep('w', 74)}, .wantLine = 2,
       .wantCol = 7},
      {.name = "overwrite replaces the start of the next line", .owner = N, .lines = {hello, "world wide"},
       .col = 80, .insert = false, .keys = {K('X')}, .want = {Rep('a', 73) + " ", "helloXwide"}, .wantLine = 2,
       .wantCol = 7},
      {.name = "overwrite replaces all of a shorter next line", .owner = N, .lines = {hello, "ab"}, .col = 80,
       .insert = false, .keys = {K('X')}, .want = {Rep('a', 73) + " ", "helloX"}, .wantLine = 2, .wantCol = 7},
      {.name = "a line ending in a blank keeps it and only the letter moves", .owner = N,
       .lines = {Rep('a', 78) + " "}, .col = 80, .keys = {K('X')}, .want = {Rep('a', 78) + " ", "X"},
       .wantLine = 2, .wantCol = 2},
      {.name = "a line without blanks keeps its text", .owner = I, .lines = {Letters(77)}, .col = 78,
       .keys = {K('X')}, .want = {Letters(77), "X"}, .wantLine = 2, .wantCol = 2},
      {.name = "a short line is padded to full width first", .owner = I, .lines = {"abc"}, .col = 78,
       .keys = {K('X')}, .want = {"abc" + Rep(' ', 74), "X"}, .wantLine = 2, .wantCol = 2},
  });
}

// At a line start backspace joins with the line above, and at a line end del joins with the line
// below. Both need a total of at most W: 40 + 37 = 77 joins, 40 + 38 does nothing and does not
// beep. The cursor ends at the seam, column 41.
TEST_F(EditingTest, BackspaceAndDel) {
  // Beyond the end both keys pad first. Backspace at column 5 of "ab" makes four characters and
  // removes the last, leaving "ab " and column 4. Del on the last line pads and then finds nothing
  // to join, so it beeps although the text has changed.
  RunCases({
      {.name = "backspace at the very start beeps", .owner = I, .lines = {"abc"}, .keys = {Backspace}, .beeps = 1},
      {.name = "backspace removes the character before the cursor", .owner = I, .lines = {"abc"}, .col = 3,
       .keys = {Backspace}, .want = {"ac"}, .wantCol = 2},
      {.name = "backspace past the end pads, then removes a blank", .owner = N, .lines = {"ab"}, .col = 5,
       .keys = {Backspace}, .want = {"ab "}, .wantCol = 4},
      {.name = "backspace on an empty line removes it", .owner = I, .lines = {"abc", "", "x"}, .line = 2,
       .keys = {Backspace}, .want = {"abc", "x"}, .wantLine = 1, .wantCol = 4},
      {.name = "backspace joins when the total is W", .owner = I, .lines = {Rep('a', 40), Rep('b', 37)},
       .line = 2, .keys = {Backspace}, .want = {Rep('a', 40) + Rep('b', 37)}, .wantCol = 41},
      {.name = "backspace join one too long does nothing, silently", .owner = I,
       .lines = {Rep('a', 40), Rep('b', 38)}, .line = 2, .keys = {Backspace}, .wantLine = 2},
      {.name = "del removes the character under the cursor", .owner = I, .lines = {"abc"}, .col = 2,
       .keys = {Del}, .want = {"ac"}, .wantCol = 2},
      {.name = "del past the end of the last line pads, then beeps", .owner = N, .lines = {"ab"}, .col = 5,
       .keys = {Del}, .want = {"ab  "}, .wantCol = 5, .beeps = 1},
      {.name = "del on an empty line removes it and the cursor stays", .owner = I, .lines = {"a", "", "b"},
       .line = 2, .keys = {Del}, .want = {"a", "b"}, .wantLine = 2},
      {.name = "del at the end joins the next line", .owner = I, .lines = {"ab", "cd"}, .col = 3, .keys = {Del},
       .want = {"abcd"}, .wantCol = 3},
      {.name = "del past the end pads before joining", .owner = I, .lines = {"ab", "cd"}, .col = 5,
       .keys = {Del}, .want = {"ab  cd"}, .wantCol = 5},
      {.name = "del join to exactly W", .owner = N, .lines = {Rep('a', 40), Rep('b', 39)}, .col = 41,
       .keys = {Del}, .want = {Rep('a', 40) + Rep('b', 39)}, .wantCol = 41},
      {.name = "del join one too long does nothing, silently", .owner = N, .lines = {Rep('a', 40), Rep('b', 40)},
       .col = 41, .keys = {Del}, .wantCol = 41},
  });
}

// In insert mode Enter cuts the line at the cursor, so at column 1 an empty line appears above and
// the text moves down with the cursor. In overwrite mode it only goes to the next line and adds
// one after the last, but it still pads the line it leaves: "ab" at column 4 becomes "ab ".
TEST_F(EditingTest, EnterAndCtrlY) {
  // Ctrl-y on the last line empties it instead of removing it, so LineCount stays and does not
  // reach zero. Only when that line is already empty does the key beep.
  RunCases({
      {.name = "enter at column 1 inserts an empty line above the cursor", .owner = N,
       .lines = {"one", "two", "three", "four"}, .line = 3, .keys = {Enter},
       .want = {"one", "two", "", "three", "four"}, .wantLine = 4},
      {.name = "enter splits the line", .owner = I, .lines = {"hello world"}, .col = 7, .keys = {Enter},
       .want = {"hello ", "world"}, .wantLine = 2},
      {.name = "enter past the end pads and opens an empty line", .owner = I, .lines = {"abc", "x"}, .col = 6,
       .keys = {Enter}, .want = {"abc  ", "", "x"}, .wantLine = 2},
      {.name = "overwrite enter moves down and moves no text", .owner = I, .lines = {"abc", "def"}, .col = 2,
       .insert = false, .keys = {Enter}, .wantLine = 2},
      {.name = "overwrite enter on the last line adds a line", .owner = I, .lines = {"abc"}, .col = 2,
       .insert = false, .keys = {Enter}, .want = {"abc", ""}, .wantLine = 2},
      {.name = "overwrite enter pads the line it leaves", .owner = N, .lines = {"ab", "c"}, .col = 4,
       .insert = false, .keys = {Enter}, .want = {"ab ", "c"}, .wantLine = 2},
      {.name = "ctrl-y on the only line empties it", .owner = I, .lines = {"hello"}, .col = 3, .keys = {CtrlY},
       .want = {""}},
      {.name = "ctrl-y on an empty last line beeps", .owner = I, .lines = {"a", ""}, .line = 2, .col = 1,
       .keys = {CtrlY}, .wantLine = 2, .beeps = 1},
      {.name = "ctrl-y on the last line empties it and keeps the count", .owner = I, .lines = {"a", "b"},
       .line = 2, .col = 2, .keys = {CtrlY}, .want = {"a", ""}, .wantLine = 2},
      {.name = "ctrl-y in the middle: the next line moves up under the cursor", .owner = N,
       .lines = {"a", "b", "c"}, .line = 2, .col = 2, .keys = {CtrlY}, .want = {"a", "c"}, .wantLine = 2},
  });
}

// The owners refuse differently: the instructions beep, the notepad calls OnFull without a beep. A
// refusal comes before any change, so Enter at column 20 does not even pad the line. Overwrite is
// refused only on the last line, since elsewhere it moves into or over a line that exists.
TEST_F(EditingTest, FullText) {
  const auto ten = With(Ten, 3, Full77);
  const auto notes = With(Numbered(800), 400, Full79);
  RunCases({
      {.name = "instructions: insert enter with ten lines beeps and does not even pad", .owner = I, .lines = Ten,
       .line = 4, .col = 20, .keys = {Enter}, .wantLine = 4, .wantCol = 20, .beeps = 1},
      {.name = "notepad: insert enter with 800 lines is OnFull", .owner = N, .lines = Numbered(800),
       .line = 790, .col = 3, .top = 780, .keys = {Enter}, .wantLine = 790, .wantCol = 3, .wantTop = 780,
       .fulls = 1},
      {.name = "instructions: overwrite enter before the last line moves down", .owner = I, .lines = Ten,
       .line = 5, .col = 3, .insert = false, .keys = {Enter}, .wantLine = 6},
      {.name = "instructions: overwrite enter on line 10 beeps", .owner = I, .lines = Ten, .line = 10, .col = 3,
       .insert = false, .keys = {Enter}, .wantLine = 10, .wantCol = 3, .beeps = 1},
      {.name = "instructions: a letter into a full line with ten lines beeps", .owner = I, .lines = ten,
       .line = 3, .col = 5, .keys = {K('x')}, .wantLine = 3, .wantCol = 5, .beeps = 1},
      {.name = "instructions: a letter at the right edge with ten lines beeps", .owner = I, .lines = Ten,
       .line = 2, .col = 78, .keys = {K('x')}, .wantLine = 2, .wantCol = 78, .beeps = 1},
      {.name = "instructions: overwrite at the right edge of line 10 beeps", .owner = I, .lines = Ten,
       .line = 10, .col = 78, .insert = false, .keys = {K('x')}, .wantLine = 10, .wantCol = 78, .beeps = 1},
      {.name = "instructions: overwrite at the right edge before line 10 still works", .owner = I,
       .lines = With(Ten, 4, Rep('a', 71) + " hello"), .line = 4, .col = 78, .insert = false,
       .keys = {K('X')}, .want = With(With(Ten, 4, Rep('a', 71) + " "), 5, "helloX"), .wantLine = 5,
       .wantCol = 7},
      {.name = "instructions: a letter into a short line with ten lines is fine", .owner = I, .lines = Ten,
       .line = 3, .col = 2, .keys = {K('x')}, .want = With(Ten, 3, "lxine 3"), .wantLine = 3, .wantCol = 3},
      {.name = "notepad: a letter into a full line with 800 lines is OnFull", .owner = N, .lines = notes,
       .line = 400, .col = 5, .top = 390, .keys = {K('x')}, .wantLine = 400, .wantCol = 5, .wantTop = 390,
       .fulls = 1},
      {.name = "notepad: overwrite at the right edge of line 800 is OnFull", .owner = N, .lines = Numbered(800),
       .line = 800, .col = 80, .insert = false, .top = 779, .keys = {K('x')}, .wantLine = 800, .wantCol = 80,
       .wantTop = 779, .fulls = 1},
  });
}

TEST_F(EditingTest, ViewFollowsTheCursor) {
  const auto thirty = Numbered(30);
  const auto wrapRow22 = With(With(thirty, 22, Full79), 23, "x");
  auto upTo22 = Numbered(22);
  upTo22[21] = Full79;
  RunCases({
      {.name = "down on row 22 scrolls one line", .owner = N, .lines = thirty, .line = 22, .keys = {X(key::Down)},
       .wantLine = 23, .wantTop = 2},
      {.name = "up on row 1 scrolls back one line", .owner = N, .lines = thirty, .line = 5, .top = 5,
       .keys = {X(key::Up)}, .wantLine = 4, .wantTop = 4},
      {.name = "right from the edge of row 22 scrolls", .owner = N, .lines = thirty, .line = 22, .col = 80,
       .keys = {X(key::Right)}, .wantLine = 23, .wantTop = 2},
      {.name = "left from row 1 column 1 scrolls back", .owner = N, .lines = thirty, .line = 5, .top = 5,
       .keys = {X(key::Left)}, .wantLine = 4, .wantCol = 7, .wantTop = 4},
      {.name = "wrap before the word on row 22 scrolls first: cursor row 21, the word on row 22", .owner = N,
       .lines = wrapRow22, .line = 22, .col = 10, .keys = {K('X')},
       .want = With(With(thirty, 22, Rep('a', 9) + "X" + Rep('a', 64) + " "), 23, "abcdex"), .wantLine = 22,
       .wantCol = 11, .wantTop = 2},
      {.name = "wrap inside the word on row 22: the cursor follows it onto row 22", .owner = N,
       .lines = wrapRow22, .line = 22, .col = 77, .keys = {K('X')},
       .want = With(With(thirty, 22, Rep('a', 73) + " "), 23, "abXcdex"), .wantLine = 23, .wantCol = 4,
       .wantTop = 2},
      {.name = "wrap before the word on the last line at row 22", .owner = N, .lines = upTo22, .line = 22,
       .col = 10, .keys = {K('X')},
       .want = [] {
         auto v = Numbered(23);
         v[21] = Rep('a', 9) + "X" + Rep('a', 64) + " ";
         v[22] = "abcde";
         return v;
       }(),
       .wantLine = 22, .wantCol = 11, .wantTop = 2},
      {.name = "wrap on row 21 does not scroll", .owner = N, .lines = With(thirty, 21, Full79), .line = 21,
       .col = 10, .keys = {K('X')},
       .want = With(With(thirty, 21, Rep('a', 9) + "X" + Rep('a', 64) + " "), 22, "abcdeline 22"),
       .wantLine = 21, .wantCol = 11},
      {.name = "enter on row 22 scrolls", .owner = N, .lines = thirty, .line = 22, .col = 8, .keys = {Enter},
       .want = [&] {
         auto v = thirty;
         v.insert(v.begin() + 22, "");
         return v;
       }(),
       .wantLine = 23, .wantTop = 2},
      {.name = "backspace join on row 1 scrolls back", .owner = N, .lines = thirty, .line = 5, .top = 5,
       .keys = {Backspace}, .want = [&] {
         auto v = thirty;
         v[3] = "line 4line 5";
         v.erase(v.begin() + 4);
         return v;
       }(),
       .wantLine = 4, .wantCol = 7, .wantTop = 4},
      {.name = "deleting lines near the end leaves TopLine and empties the bottom rows", .owner = N,
       .lines = thirty, .line = 10, .top = 9, .keys = {CtrlY, CtrlY}, .want = [&] {
         auto v = thirty;
         v.erase(v.begin() + 9, v.begin() + 11);
         return v;
       }(),
       .wantLine = 10, .wantTop = 9},
      {.name = "the instructions never scroll", .owner = I, .lines = Ten, .line = 9, .insert = false,
       .keys = {Enter, X(key::Down)}, .wantLine = 10, .beeps = 1},
  });
}

}  // namespace
