// The logo screen shown once at start; it also decides colour or monochrome.
#pragma once

void ShowLogo();
// A single-line frame one column inside the rectangle, in the current colours.
void DrawLineFrame(int left, int top, int right, int bottom);
// "The Calvorna Kitchen" in its nine coloured pieces, from the cursor on;
// fourthColor is the colour of the fourth piece.
void WriteColouredTitle(int fourthColor);
