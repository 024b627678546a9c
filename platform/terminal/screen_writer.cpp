#include "platform/terminal/screen_writer.h"

#include "platform/terminal/cp437.h"

namespace {

// Console colour order (blue first) to the terminal's (red first).
constexpr int AnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

void MoveTo(int col, int row, PaintState& state, std::string& out) {
  if (state.col == col && state.row == row) return;
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
  state.col = col;
  state.row = row;
}

void SetAttr(uint8_t attr, PaintState& state, const PaintStyle& style, std::string& out) {
  if (state.attr == attr) return;
  out += AttributeSequence(attr, style);
  state.attr = attr;
}

void PutCell(int col, int row, const Cell& cell, PaintState& state, const PaintStyle& style, std::string& out) {
  MoveTo(col, row, state, out);
  SetAttr(cell.attr, state, style, out);
  char32_t glyph = Cp437ToUnicode[cell.ch];
  AppendUtf8(out, glyph == 0x00A0 ? U' ' : glyph);
  // Past the last column the terminal's cursor is not to be trusted.
  state.col = col < ScreenCols ? col + 1 : 0;
}

void PlaceCursor(const ScreenBuffer& next, PaintState& state, std::string& out) {
  if (next.cursorVisible) MoveTo(next.cursorCol, next.cursorRow, state, out);
  if (next.cursorVisible != state.cursorVisible) out += next.cursorVisible ? "\x1b[?25h" : "\x1b[?25l";
  state.cursorVisible = next.cursorVisible;
}

}  // namespace

std::string AttributeSequence(uint8_t attr, const PaintStyle& style) {
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  bool blink = (attr & 0x80) != 0;
  std::string s = "\x1b[0";
  if (style.mono) {
    // A lit background is shown reversed; a bright foreground bold.
    if (fg >= 8) s += ";1";
    if (bg != 0) s += ";7";
  } else if (fg >= 8 && style.boldBright) {
    s += ";1;3" + std::to_string(AnsiColor[fg - 8]);
  } else if (fg >= 8) {
    s += ";9" + std::to_string(AnsiColor[fg - 8]);
  } else {
    s += ";3" + std::to_string(AnsiColor[fg]);
  }
  if (!style.mono) s += ";4" + std::to_string(AnsiColor[bg]);
  if (blink) s += ";5";
  return s + 'm';
}

void PaintScreen(const ScreenBuffer& next, PaintState& state, const PaintStyle& style, std::string& out) {
  bool full = !state.known;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    state.attr = -1;
    state.col = state.row = 0;
  }
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = next.At(col, row);
      if (full || !(cell == state.shown.At(col, row))) PutCell(col, row, cell, state, style, out);
    }
  if (full) state.cursorVisible = !next.cursorVisible;  // force the visibility out
  PlaceCursor(next, state, out);
  state.shown = next;
  state.known = true;
}
