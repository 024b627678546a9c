// Code page 437 as Unicode: the glyph each console byte shows, and the way
// back for characters typed on a UTF-8 terminal.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Every byte's glyph; 0 is a blank and 255 the no-break space, so both draw blank.
extern const char32_t Cp437ToUnicode[256];

// The byte whose glyph is cp; -1 when code page 437 has none. A blank maps to
// 32, not to the 0 that also draws blank.
int UnicodeToCp437(char32_t cp);

// Appends the UTF-8 form of cp.
void AppendUtf8(std::string& out, char32_t cp);

// The character at text[i], i moved past it; BadUtf8, i moved one byte on,
// for a byte that starts no valid sequence (i < text.size()).
constexpr char32_t BadUtf8 = 0xFFFFFFFF;
char32_t NextUtf8(std::string_view text, size_t& i);
