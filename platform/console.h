// The 80x25 text console: a buffer of code-page-437 cells with attributes and
// a current window, with the classic text-mode semantics. Coordinates given to
// these procedures are 1-based and relative to the current window.
#pragma once
#include <cstdint>
#include <string_view>

constexpr int ScreenCols = 80;
constexpr int ScreenRows = 25;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // blink<<7 | background<<4 | foreground
  bool operator==(const Cell&) const = default;
};

struct ScreenBuffer {
  Cell cells[ScreenRows][ScreenCols];
  int cursorCol = 1;  // absolute, 1-based
  int cursorRow = 1;
  bool cursorVisible = true;
  const Cell& At(int col, int row) const { return cells[row - 1][col - 1]; }
};

struct ConsoleState {
  ScreenBuffer screen;
  int winLeft = 1, winTop = 1, winRight = ScreenCols, winBottom = ScreenRows;
  uint8_t textAttr = 0x07;
};

extern ConsoleState Console;

namespace con {
void Reset();  // whole-screen window, light grey on black, blank screen

void Window(int left, int top, int right, int bottom);  // ignored unless proper
void ClrScr();
void ClrEol();
void InsLine();
void DelLine();
void GotoXY(int col, int row);  // ignored when outside the window
int WhereX();
int WhereY();

void TextColor(int color);       // 16 and above: blinking (value and 15)
void TextBackground(int color);  // low three bits
void TextAttr(uint8_t attr);

void Write(std::string_view text);  // bytes 7, 8, 10 and 13 act
void WriteChar(uint8_t ch);
void WriteLn(std::string_view text = {});  // text, then CR LF

// BIOS cursor shape: bit 5 of the start line hides the cursor.
void SetCursorShape(uint8_t startLine, uint8_t endLine);

void Present();  // hands the buffer to the host
}  // namespace con
