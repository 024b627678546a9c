// The two owners of the editor as parameter sets with their windows, and
// helpers to build texts and check what the window shows.
#pragma once
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/text_area.h"
#include "support/key_names.h"
#include "support/rig.h"

enum class Owner { Instructions, Notepad };

inline int NotepadFullCalls = 0;
inline void NotepadFull() { ++NotepadFullCalls; }

inline TextAreaParams ParamsOf(Owner o) {
  if (o == Owner::Instructions) return {77, 10, 10, 10, false, nullptr};
  return {79, 800, 22, 23, true, &NotepadFull};
}

struct WindowSpot {
  int left, top;
  uint8_t fg, bg;
};

inline WindowSpot WindowOf(Owner o) {
  if (o == Owner::Instructions) return {2, 14, 14, 0};  // columns 2-79, rows 14-23
  return {1, 2, 14, 1};                                 // columns 1-80, rows 2-24
}

inline std::string Rep(char c, int n) { return std::string(static_cast<size_t>(n), c); }

// n letters a..z over and over: a line without any blank.
inline std::string Letters(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(static_cast<char>('a' + i % 26));
  return s;
}

inline std::vector<std::string> Numbered(int n) {
  std::vector<std::string> v;
  for (int k = 1; k <= n; ++k) v.push_back("line " + std::to_string(k));
  return v;
}

inline std::vector<std::string> With(std::vector<std::string> v, int k, const std::string& text) {
  v[static_cast<size_t>(k - 1)] = text;
  return v;
}

class TextAreaTest : public HeadlessTest {
 protected:
  TextAreaParams p;
  TextAreaState s;
  WindowSpot win{};

  // Opens the owner's window with a frame of '#' around the screen so that
  // writes outside the window show, and paints the text.
  void Open(Owner o, const std::vector<std::string>& lines, int line, int col, bool insert, int top) {
    OpenWith(ParamsOf(o), WindowOf(o), lines, line, col, insert, top);
  }
  // The same with parameters and a window of the test's own.
  void OpenWith(const TextAreaParams& params, WindowSpot spot, const std::vector<std::string>& lines, int line,
                int col, bool insert, int top) {
    con::Reset();
    host.tones.clear();
    host.bells = 0;
    NotepadFullCalls = 0;
    con::Write(std::string(ScreenCols * ScreenRows - 1, '#'));
    p = params;
    win = spot;
    con::Window(win.left, win.top, win.left + p.MaxWidth, win.top + p.ShowRows - 1);
    con::TextColor(win.fg);
    con::TextBackground(win.bg);
    s = TextAreaState{};
    s.Lines = lines;
    s.LineCount = static_cast<int>(lines.size());
    s.CursorLine = line;
    s.CursorColumn = col;
    s.InsertMode = insert;
    s.TopLine = top;
    TextAreaStart(s, p);
    TextAreaRedraw(s, p);
  }

  TextAreaOutcome Press(KeyCode k) { return TextArea(s, p, k); }

  // The window row r as the cook sees it, all MaxWidth + 1 columns.
  std::string WindowRow(int r) const { return Text(win.left, win.top + r - 1, p.MaxWidth + 1); }

  // What row r must show when the text is want and the view starts at top.
  std::string Expected(const std::vector<std::string>& want, int top, int r) const {
    const size_t k = static_cast<size_t>(top + r - 1);
    std::string row = k <= want.size() ? want[k - 1] : "";
    for (char& c : row) c = static_cast<char>(TextAreaGlyph(static_cast<unsigned char>(c)));
    return row + Rep(' ', p.MaxWidth + 1 - static_cast<int>(row.size()));
  }

  // Every window row, the window's colours, the '#' frame around it and the
  // console cursor; returns a description of the first difference.
  std::string ScreenMismatch(const std::vector<std::string>& want, int top, int line, int col) const {
    for (int r = 1; r <= p.ShowRows; ++r) {
      if (WindowRow(r) != Expected(want, top, r)) return "window row " + std::to_string(r) + "\n" + Dump();
      for (int c = 0; c <= p.MaxWidth; ++c)
        if (Fg(win.left + c, win.top + r - 1) != win.fg || Bg(win.left + c, win.top + r - 1) != win.bg)
          return "colour at window row " + std::to_string(r);
    }
    const int right = win.left + p.MaxWidth;
    for (int row = 1; row <= ScreenRows; ++row)
      for (int c = 1; c <= ScreenCols; ++c) {
        const bool inside = c >= win.left && c <= right && row >= win.top && row < win.top + p.ShowRows;
        if (!inside && !(c == ScreenCols && row == ScreenRows) && Ch(c, row) != '#')
          return "cell outside the window changed at column " + std::to_string(c) + ", row " + std::to_string(row);
      }
    const auto& scr = Console.screen;
    if (scr.cursorCol != win.left + col - 1 || scr.cursorRow != win.top + line - top)
      return "console cursor at " + std::to_string(scr.cursorCol) + "," + std::to_string(scr.cursorRow);
    return "";
  }
};
