// "The Calvorna Kitchen" as every screen shows it, and the plate it sits on.
#pragma once
#include <array>

// The title in nine pieces of the given colours, from the cursor on (21 cells).
void WriteTitlePieces(const std::array<int, 9>& colors);
// The usual colouring; fourthColor is the colour of the fourth piece.
void WriteColoredTitle(int fourthColor);
// In colour the nine pieces, in monochrome the 20-character title in MainText.
void WriteTitle();
// The plate of columns 26 to 55 from row top, five rows high, black inside,
// with the title in it at column 31 of row top + 2.
void DrawTitlePlate(int top);
