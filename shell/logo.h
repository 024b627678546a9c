// The logo screen shown once at start; it also decides colour or monochrome.
#pragma once

void ShowLogo();
// A single-line frame one column inside the rectangle, in the current colours.
void DrawLineFrame(int left, int top, int right, int bottom);
