// A small terminal for tests: it takes the bytes the screen writer sends and
// keeps what an 80x25 terminal with line wrap off then shows, cell by cell.
// Sequences it does not know are collected, so a test can insist on none.
#pragma once
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal/screen_codes.h"

struct VtCell {
  char32_t ch = U' ';
  Rendition look;
  bool operator==(const VtCell&) const = default;
};

struct VtScreen {
  VtCell cells[ScreenRows][ScreenCols];
  int col = 1, row = 1;
  Rendition pen;
  bool cursorVisible = true;
  bool scrolled = false;  // a line feed on the last row moved the screen
  std::string unknown;    // sequences and bytes it did not understand
  std::string pending;    // an escape sequence or UTF-8 character cut off by the end of a feed
};

void Feed(VtScreen& vt, std::string_view bytes);

// What the terminal should show for a buffer: each cell's glyph in its
// attribute's rendition. Empty when it does; else the first cells that differ.
std::string Mismatch(const VtScreen& vt, const ScreenBuffer& want, const PaintStyle& style);
