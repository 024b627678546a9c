/*
 * Replays terminal output into a grid of cells and compares that grid with the program's screen
 * buffer. Feed cuts the bytes into steps: an escape sequence moves the cursor, clears or changes
 * the pen, and a character is stored with the pen of that moment. What a step cannot finish waits
 * in `pending` for the next Feed, so output may be split anywhere. Mismatch then checks glyph and
 * look against the buffer.
 */
#include "support/vt_screen.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace {

// An omitted number becomes -1: "1;;5" gives 1, -1, 5. Empty text gives a single -1, so callers
// may read p[0] without a size check.
std::vector<int> Params(std::string_view text) {
  std::vector<int> out;
  int value = -1;
  for (char c : text) {
    if (c == ';') {
      out.push_back(value);
      value = -1;
    } else {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    }
  }
  out.push_back(value);
  return out;
}

// Zero counts as omitted too, so a move by 0 goes one cell, as terminals do.
int At(const std::vector<int>& p, size_t i, int fallback) { return i < p.size() && p[i] > 0 ? p[i] : fallback; }

bool ApplySgr(Rendition& pen, int code) {
  // A bare "m" arrives as -1 and resets the pen just as 0 does.
  if (code <= 0) pen = Rendition{};
  else if (code == 1) pen.bold = true;
  else if (code == 22) pen.bold = false;
  else if (code == 5) pen.blink = true;
  else if (code == 25) pen.blink = false;
  else if (code == 7) pen.reverse = true;
  else if (code == 27) pen.reverse = false;
  else if ((code >= 30 && code <= 37) || (code >= 90 && code <= 97)) pen.fg = code;
  else if (code == 39) pen.fg = -1;
  else if (code >= 40 && code <= 47) pen.bg = code;
  else if (code == 49) pen.bg = -1;
  else return false;
  return true;
}

void Clear(VtScreen& vt) {
  // Blanks take the current pen, so a clear under a coloured background fills the screen with it.
  // The cursor stays where it is.
  for (auto& row : vt.cells)
    for (VtCell& c : row) c = VtCell{U' ', vt.pen};
}

void Csi(VtScreen& vt, std::string_view body, char final) {
  const bool priv = !body.empty() && body[0] == '?';
  const std::vector<int> p = Params(priv ? body.substr(1) : body);
  if (priv && final == 'h' && p[0] == 25) vt.cursorVisible = true;
  else if (priv && final == 'l' && p[0] == 25) vt.cursorVisible = false;
  else if (priv) vt.unknown += "CSI?" + std::string(body) + final + ' ';
  else if (final == 'm') {
    // Codes apply from left to right: "0;1;31" resets, then sets bold, then the colour.
    for (int code : p)
      if (!ApplySgr(vt.pen, code)) vt.unknown += "SGR " + std::to_string(code) + ' ';
  } else if (final == 'H') {
    // Clamping keeps the position inside the grid, which Put indexes without a check.
    vt.row = std::clamp(At(p, 0, 1), 1, ScreenRows);
    vt.col = std::clamp(At(p, 1, 1), 1, ScreenCols);
  } else if (final == 'A') vt.row = std::max(1, vt.row - At(p, 0, 1));
  else if (final == 'B') vt.row = std::min(ScreenRows, vt.row + At(p, 0, 1));
  else if (final == 'C') vt.col = std::min(ScreenCols, vt.col + At(p, 0, 1));
  else if (final == 'D') vt.col = std::max(1, vt.col - At(p, 0, 1));
  else if (final == 'J' && p[0] == 2) Clear(vt);
  else vt.unknown += "CSI" + std::string(body) + final + ' ';
}

void Put(VtScreen& vt, char32_t ch) {
  vt.cells[vt.row - 1][vt.col - 1] = VtCell{ch, vt.pen};
  if (vt.col < ScreenCols) ++vt.col;  // line wrap off: the last column is written over
}

void Control(VtScreen& vt, char c) {
  if (c == '\r') vt.col = 1;
  else if (c == '\b') vt.col = std::max(1, vt.col - 1);
  else if (c == '\a') return;
  else if (c == '\n') {
    // The cells are not moved; the flag alone tells a test that the picture would have shifted.
    if (vt.row == ScreenRows) vt.scrolled = true;
    else ++vt.row;
  } else vt.unknown += "C0 " + std::to_string(static_cast<int>(c)) + ' ';
}

// Length of the UTF-8 character that starts with b; 0 for a bad lead byte.
size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

char32_t DecodeUtf8(std::string_view s) {
  const auto b = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  // The mask strips the length bits from the lead byte. For E2 94 80 it is 0x0F: 2, then 0x94,
  // then 0x2500.
  char32_t cp = b(0) & (0x7F >> s.size());
  for (size_t i = 1; i < s.size(); ++i) cp = (cp << 6) | (b(i) & 0x3F);
  return cp;
}

// One escape sequence or character from the front of s; 0 when it is cut off.
size_t Step(VtScreen& vt, std::string_view s) {
  const unsigned char c = static_cast<unsigned char>(s[0]);
  if (c == 0x1b) {
    if (s.size() < 2) return 0;
    if (s[1] != '[') {
      vt.unknown += "ESC " + std::string(1, s[1]) + ' ';
      return 2;
    }
    size_t i = 2;
    while (i < s.size() && ((s[i] >= '0' && s[i] <= '9') || s[i] == ';' || s[i] == '?')) ++i;
    // The final letter has not arrived, so nothing is applied yet.
    if (i == s.size()) return 0;
    Csi(vt, s.substr(2, i - 2), s[i]);
    return i + 1;
  }
  if (c < 0x20) {
    Control(vt, static_cast<char>(c));
    return 1;
  }
  const size_t n = Utf8Length(c);
  if (n == 0) {
    // Skipping one byte lets the reading recover at the next character.
    vt.unknown += "byte " + std::to_string(c) + ' ';
    return 1;
  }
  if (s.size() < n) return 0;
  Put(vt, DecodeUtf8(s.substr(0, n)));
  return n;
}

}  // namespace

void Feed(VtScreen& vt, std::string_view bytes) {
  std::string data = vt.pending + std::string(bytes);
  std::string_view rest = data;
  while (!rest.empty()) {
    const size_t used = Step(vt, rest);
    // Going on would loop for ever, since nothing was consumed.
    if (used == 0) break;
    rest.remove_prefix(used);
  }
  vt.pending = std::string(rest);
}

std::string Mismatch(const VtScreen& vt, const ScreenBuffer& want, const PaintStyle& style) {
  std::string report;
  int shown = 0;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = want.At(col, row);
      // A no-break space looks blank, so a plain space is expected in its place.
      const char32_t glyph = Cp437ToUnicode[cell.ch] == 0x00A0 ? U' ' : Cp437ToUnicode[cell.ch];
      const VtCell expected{glyph, RenditionOf(cell.attr, style)};
      const VtCell& got = vt.cells[row - 1][col - 1];
      // Five cells are enough to show a fault without flooding the test log.
      if (got == expected || shown >= 5) continue;
      ++shown;
      report += "row " + std::to_string(row) + " col " + std::to_string(col) + ": char U+" +
                std::to_string(static_cast<uint32_t>(got.ch)) + " fg " + std::to_string(got.look.fg) + " bg " +
                std::to_string(got.look.bg) + ", wanted U+" + std::to_string(static_cast<uint32_t>(glyph)) + " fg " +
                std::to_string(expected.look.fg) + " bg " + std::to_string(expected.look.bg) + "\n";
    }
  return report;
}
