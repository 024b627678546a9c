// The three field editors of the new-item form: quantity, unit and name,
// each edited in place at a position of the current window in the caller's
// colours until the cook leaves the field.
#pragma once
#include <cstdint>
#include <string>

enum class FieldExit { Previous, Next, Accept, Abort };  // Left, Right, Enter, Esc

// Up to three digits. A "0" coming in is emptied so the first digit replaces
// it; a fourth digit starts the text again; an empty text leaves as "0".
FieldExit EditQuantityField(std::string& text, int col, int row);
// Unit 1..55 shown by its 8-letter name: "+"/"-" step by one round the
// circle, PgUp/PgDn by six. The cursor is hidden while the field is open.
FieldExit EditUnitField(int16_t& unit, int col, int row);
// Up to 26 printable characters, letters in upper case. "NONAME" coming in
// is emptied; an empty text leaves as "NONAME".
FieldExit EditNameField(std::string& text, int col, int row);
