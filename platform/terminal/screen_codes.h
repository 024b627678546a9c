// The escape sequences the screen writer picks from: a change of graphic
// rendition and a cursor move, each the shortest form that does the job.
#pragma once
#include <cstdint>
#include <string>

struct PaintStyle {
  bool mono = false;        // no colours: bold, reverse and blink only
  bool boldBright = false;  // bright colours as bold + 30-37 (the Linux console)
};

// The terminal's rendition as far as the writer uses it. A colour is an SGR
// code (30-37 / 90-97 for the text, 40-47 for the background), -1 for the
// terminal's own default.
struct Rendition {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Rendition&) const = default;
};

// How a console attribute is shown in a style.
Rendition RenditionOf(uint8_t attr, const PaintStyle& style);

// The SGR sequence that takes the terminal from `from` to `to`: either only
// the parts that differ (22, 25 and 27 turn bold, blink and reverse off) or a
// reset followed by every part of `to`, whichever is shorter. `from` null:
// the rendition is unknown, so the reset form. Empty when nothing changes.
std::string RenditionChange(const Rendition* from, const Rendition& to);

// The shortest cursor move from (fromCol, fromRow) to (toCol, toRow), 1-based;
// 0 stands for a column or row that is unknown. Uses absolute positioning,
// carriage return, line feed (which the terminal is set to move straight
// down with) and relative moves.
std::string CursorMove(int fromCol, int fromRow, int toCol, int toRow);
