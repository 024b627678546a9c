// Text from outside (file names, titles, process names, messages that quote
// them) made safe for a line a terminal shows: no control character reaches
// the terminal, so nothing can move the cursor, recolour the screen, set the
// window title or split the line.
//
// Shown as escapes, everything else unchanged:
// - C0 controls 0x00-0x1F (tab and line feed too) and DEL 0x7F: "\x1b";
// - the C1 controls U+0080-U+009F written as UTF-8 (C2 80 to C2 9F), which
//   terminals decoding UTF-8 act on: "\u009b", the character it is;
// - a byte that is no part of a valid UTF-8 character: "\x9b". Raw bytes
//   0x80-0x9F are the C1 controls of terminals that read 8-bit codes, and a
//   stray byte has no character to show on a UTF-8 terminal anyway; the
//   continuation bytes of real characters (the 0x82 of "€") stay as they are.
#pragma once
#include <ostream>
#include <string>
#include <string_view>

std::string Printable(std::string_view text);

// One report line: the text made printable, then the line end.
inline void PrintLine(std::ostream& out, std::string_view line) { out << Printable(line) << '\n'; }
