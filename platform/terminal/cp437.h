// Code page 437 as Unicode: the glyph each console byte shows, and the way
// back for characters typed on a UTF-8 terminal.
#pragma once
#include <cstdint>
#include <string>

// Every byte's glyph; 0 is a blank and 255 the no-break space, so both draw blank.
extern const char32_t Cp437ToUnicode[256];

// The byte whose glyph is cp; -1 when code page 437 has none. A blank maps to
// 32, not to the 0 that also draws blank.
int UnicodeToCp437(char32_t cp);

// Appends the UTF-8 form of cp.
void AppendUtf8(std::string& out, char32_t cp);
