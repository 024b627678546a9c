// Long runs of mixed keys: after every key the window must show exactly the
// text from TopLine, the cursor must stand where the state says, and the text
// must keep its shape. The redraw only rewrites the rows a key touched and
// moves rows for opened and removed lines, so a slip there shows up here as a
// window that no longer matches the text.
#include <random>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/text_area.h"
#include "text_area_fixture.h"

namespace {

// Keys weighted towards what stresses the window: typing into nearly full
// lines, opening and closing lines, and moving across the window's edges.
KeyCode NextKey(std::mt19937& rng) {
  static const uint8_t moves[] = {key::Left, key::Right, key::Up,       key::Down,    key::Home,
                                  key::End,  key::ShiftTab, key::CtrlHome, key::CtrlEnd, key::Ins};
  const int roll = static_cast<int>(rng() % 100);
  if (roll < 38) return PlainKey(static_cast<uint8_t>("abcdefghij   "[rng() % 13]));
  if (roll < 46) return PlainKey(key::Enter);
  if (roll < 54) return PlainKey(key::Backspace);
  if (roll < 61) return ExtKey(key::Del);
  if (roll < 65) return PlainKey(25);  // Ctrl-Y
  if (roll < 69) return PlainKey(key::Tab);
  if (roll < 72) return ExtKey(key::End);
  return ExtKey(moves[rng() % std::size(moves)]);
}

// Lines of words that fill most of a line, so wraps and refused joins happen often.
std::vector<std::string> WordyLines(std::mt19937& rng, int count, int width) {
  std::vector<std::string> lines;
  for (int k = 0; k < count; ++k) {
    std::string line;
    const int want = static_cast<int>(rng() % static_cast<unsigned>(width + 1));
    while (static_cast<int>(line.size()) < want) line += std::string(1 + rng() % 7, static_cast<char>('k' + k % 10)) + " ";
    line.resize(static_cast<size_t>(want));
    lines.push_back(line);
  }
  return lines;
}

class LongSessionTest : public TextAreaTest {
 protected:
  // A text of the given lines in a window at win, with the given parameters.
  void Start(const TextAreaParams& params, WindowSpot spot, const std::vector<std::string>& lines, int line,
             int top) {
    OpenWith(params, spot, lines, line, 1, true, top);
  }

  // The model's own rules: a mismatch names the first one broken.
  std::string ShapeFault() const {
    if (s.LineCount < 1 || s.LineCount > p.MaxLines) return "LineCount " + std::to_string(s.LineCount);
    if (s.CursorLine < 1 || s.CursorLine > s.LineCount) return "CursorLine " + std::to_string(s.CursorLine);
    if (s.CursorColumn < 1 || s.CursorColumn > p.MaxWidth + 1) return "CursorColumn " + std::to_string(s.CursorColumn);
    const int row = s.CursorLine - s.TopLine + 1;
    if (row < 1 || row > p.EditRows) return "cursor on window row " + std::to_string(row);
    for (int k = 1; k <= p.MaxLines; ++k) {
      const size_t len = s.Lines[static_cast<size_t>(k - 1)].size();
      if (static_cast<int>(len) > p.MaxWidth) return "line " + std::to_string(k) + " longer than MaxWidth";
      if (k > s.LineCount && len > 0) return "line " + std::to_string(k) + " after LineCount holds text";
    }
    return "";
  }

  void Session(unsigned seed, int keys) {
    std::mt19937 rng(seed);
    for (int i = 0; i < keys; ++i) {
      const KeyCode k = NextKey(rng);
      const std::vector<std::string> before(s.Lines.begin(), s.Lines.begin() + s.LineCount);
      const TextAreaOutcome out = Press(k);
      const std::vector<std::string> after(s.Lines.begin(), s.Lines.begin() + s.LineCount);
      const std::string where = "seed " + std::to_string(seed) + ", key " + std::to_string(i) + " (" +
                                std::to_string(k.ch) + "/" + std::to_string(k.scan) + ")";
      ASSERT_EQ(ShapeFault(), "") << where;
      ASSERT_EQ(ScreenMismatch(after, s.TopLine, s.CursorLine, s.CursorColumn), "") << where;
      // Typing a letter over the same letter counts as a change; a change
      // that goes unreported would leave the owner's saved flag wrong.
      if (before != after) {
        ASSERT_TRUE(out.TextChanged) << where;
      }
      if (out.Full) {
        ASSERT_EQ(before, after) << where << ": a refused edit changed the text";
      }
    }
  }
};

TEST_F(LongSessionTest, WindowKeepsShowingTheTextForEveryOwnerShape) {
  struct Shape {
    const char* name;
    TextAreaParams params;
    WindowSpot spot;
    int lines;  // lines of the starting text
    int line, top;
  } shapes[] = {
      {"instructions", ParamsOf(Owner::Instructions), WindowOf(Owner::Instructions), 7, 3, 1},
      {"notepad, scrolled into a long text", ParamsOf(Owner::Notepad), WindowOf(Owner::Notepad), 60, 30, 20},
      {"notepad near its last line", ParamsOf(Owner::Notepad), WindowOf(Owner::Notepad), 795, 790, 780},
      // A small text with a low line limit reaches OnFull and the scroll
      // edges far more often than either owner does.
      {"narrow and short", {20, 14, 5, 6, true, &NotepadFull}, {10, 5, 7, 0}, 9, 6, 3},
      {"narrow, no empty-line paragraphs, one row", {12, 4, 1, 1, false, nullptr}, {30, 8, 15, 2}, 3, 2, 2},
  };
  for (const Shape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    for (unsigned seed = 1; seed <= 6; ++seed) {
      std::mt19937 rng(seed * 7919u);
      Start(shape.params, shape.spot, WordyLines(rng, shape.lines, shape.params.MaxWidth), shape.line, shape.top);
      ASSERT_EQ(ScreenMismatch(std::vector<std::string>(s.Lines.begin(), s.Lines.begin() + s.LineCount), s.TopLine,
                               s.CursorLine, s.CursorColumn),
                "");
      Session(seed, 800);
      if (HasFatalFailure()) return;
    }
  }
}

}  // namespace
