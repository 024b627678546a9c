// Text in a colour at a cell or at the cursor: the one way screens write a
// coloured piece. Columns and rows are 1-based within the current window; a
// background is set only where one is given.
#pragma once
#include <cstdint>
#include <string_view>

void WriteAt(int col, int row, std::string_view text);
void WriteAt(int col, int row, uint8_t color, std::string_view text);
void WriteAt(int col, int row, uint8_t color, uint8_t background, std::string_view text);
// At the cursor.
void Put(uint8_t color, std::string_view text);
void Put(uint8_t color, uint8_t background, std::string_view text);
// Makes the whole 80x25 screen the window again.
void WholeScreen();
// The whole screen as the window, cleared white on black.
void ClearWholeScreen();
