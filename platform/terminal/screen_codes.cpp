#include "platform/terminal/screen_codes.h"

#include <vector>

namespace {

// Console colour order (blue first) to the terminal's (red first).
constexpr int AnsiColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};

std::string Sgr(const std::vector<int>& params) {
  std::string s = "\x1b[";
  for (size_t i = 0; i < params.size(); ++i) {
    if (i > 0) s += ';';
    s += std::to_string(params[i]);
  }
  return s + 'm';
}

// Every part of `to` that differs from the state after a reset.
void AllParts(const Rendition& to, std::vector<int>& params) {
  if (to.bold) params.push_back(1);
  if (to.reverse) params.push_back(7);
  if (to.fg >= 0) params.push_back(to.fg);
  if (to.bg >= 0) params.push_back(to.bg);
  if (to.blink) params.push_back(5);
}

std::string ChangedParts(const Rendition& from, const Rendition& to) {
  std::vector<int> params;
  if (from.bold != to.bold) params.push_back(to.bold ? 1 : 22);
  if (from.reverse != to.reverse) params.push_back(to.reverse ? 7 : 27);
  if (from.fg != to.fg) params.push_back(to.fg >= 0 ? to.fg : 39);
  if (from.bg != to.bg) params.push_back(to.bg >= 0 ? to.bg : 49);
  if (from.blink != to.blink) params.push_back(to.blink ? 5 : 25);
  return Sgr(params);
}

// "\x1b[" n letter, with n left out when it is 1.
std::string Relative(int n, char letter) {
  return n == 1 ? std::string("\x1b[") + letter : "\x1b[" + std::to_string(n) + letter;
}

std::string Absolute(int col, int row) {
  if (col == 1 && row == 1) return "\x1b[H";
  if (col == 1) return "\x1b[" + std::to_string(row) + 'H';
  return "\x1b[" + std::to_string(row) + ';' + std::to_string(col) + 'H';
}

// Down by line feeds where they are shorter: the terminal is set up so that a
// line feed keeps the column. Never past the last row, so nothing scrolls.
std::string Vertical(int fromRow, int toRow) {
  const int down = toRow - fromRow;
  if (down > 0 && down <= 3) return std::string(static_cast<size_t>(down), '\n');
  if (down > 0) return Relative(down, 'B');
  if (down < 0) return Relative(-down, 'A');
  return "";
}

std::string AfterReturn(int fromRow, int toCol, int toRow) {
  return "\r" + Vertical(fromRow, toRow) + (toCol > 1 ? Relative(toCol - 1, 'C') : "");
}

std::string Horizontal(int fromCol, int toCol) {
  if (toCol > fromCol) return Relative(toCol - fromCol, 'C');
  if (toCol == fromCol - 1) return "\b";
  if (toCol < fromCol) return Relative(fromCol - toCol, 'D');
  return "";
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

}  // namespace

Rendition RenditionOf(uint8_t attr, const PaintStyle& style) {
  const int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  Rendition r;
  r.blink = (attr & 0x80) != 0;
  if (style.mono) {
    // A lit background is shown reversed; a bright foreground bold.
    r.bold = fg >= 8;
    r.reverse = bg != 0;
    return r;
  }
  if (fg >= 8 && style.boldBright) {
    r.bold = true;
    r.fg = 30 + AnsiColor[fg - 8];
  } else {
    r.fg = (fg >= 8 ? 90 : 30) + AnsiColor[fg & 7];
  }
  r.bg = 40 + AnsiColor[bg];
  return r;
}

std::string RenditionChange(const Rendition* from, const Rendition& to) {
  if (from && *from == to) return "";
  std::vector<int> params;
  if (from && *from == Rendition{}) {
    AllParts(to, params);
    return Sgr(params);
  }
  params.push_back(0);
  AllParts(to, params);
  std::string reset = params.size() == 1 ? "\x1b[m" : Sgr(params);
  if (!from) return reset;
  std::string changed = ChangedParts(*from, to);
  return changed.size() <= reset.size() ? changed : reset;
}

std::string CursorMove(int fromCol, int fromRow, int toCol, int toRow) {
  if (fromCol == toCol && fromRow == toRow && fromCol != 0 && fromRow != 0) return "";
  std::string best = Absolute(toCol, toRow);
  if (fromRow == 0) return best;
  KeepShorter(best, AfterReturn(fromRow, toCol, toRow));
  if (fromCol != 0) KeepShorter(best, Vertical(fromRow, toRow) + Horizontal(fromCol, toCol));
  return best;
}
