// The one text-entry field: characters are added and removed at the end only.
#pragma once
#include <string>

// Edits value in place at column col, row row of the current window, at most
// maxLength characters, until Enter (keeps it) or Esc (empties it). Letters
// become capitals. The caller's text colour and background are used.
void LineInput(std::string& value, int col, int row, int maxLength);
