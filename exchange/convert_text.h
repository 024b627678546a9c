// Text between the book's character set, code page 437, and UTF-8, and the
// small text helpers of the readers and exports.
//
// Into the book (ToBookText): UTF-8 in, code page 437 bytes out, upper-cased,
// with nothing unprintable left. Per character, in this order:
// 1. line ends, tabs and other white space become one blank; zero-width
//    characters and the soft hyphen vanish;
// 2. a-z become A-Z; a Latin letter becomes its capital where code page 437
//    has that capital (e -> E, c cedilla -> C cedilla) and is folded to its
//    plain capital otherwise (e grave -> E, o double acute -> O, sharp s -> SS);
// 3. any other character that code page 437 shows is kept (degree, half,
//    pound sign, box lines), except the glyphs of control codes;
// 4. the fold table gives a plain form for common marks (curly quotes, dashes,
//    ellipsis, fractions such as three quarters -> 3/4, trade mark -> TM);
// 5. anything else is left out and counted.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct FoldRow {
  char32_t From;
  const char* To;  // ASCII
};
// Plain forms of characters code page 437 does not show (rule 4 and the
// letter folds of rule 2).
extern const FoldRow FoldTable[];
extern const int FoldTableSize;

// UTF-8 as the one decoder (NextUtf8, platform/cp437.h) reads it: no
// overlong forms, surrogates or values beyond U+10FFFF.
bool IsValidUtf8(std::string_view text);

// What the bytes 0 to 31 and 127 of a code page 437 text become in UTF-8
// (every other byte is the glyph the program shows for it).
enum class ControlBytes {
  Glyphs,    // their glyphs, byte 0 (which shows blank) a blank: a field of the book
  Exact,     // their glyphs, byte 0 as U+0000, so the way back is exact: our JSON
  Controls,  // themselves (line ends, tabs): a DOS text file, a report line
};
std::string BookToUtf8(std::string_view bytes, ControlBytes controls = ControlBytes::Glyphs);
// The exact way back: false when a character has no byte of its own or the
// text is not UTF-8.
bool Utf8ToBook(std::string_view utf8, std::string& bytes);

// The text without `blanks` at either end. Text from outside counts every
// ASCII white space; the book's own bytes only the blank (BookBlank), since
// there bytes 9 to 13 are glyphs a field may end in.
constexpr std::string_view WhiteSpace = " \t\n\v\f\r";
constexpr std::string_view BookBlank = " ";
std::string Trim(std::string_view text, std::string_view blanks = WhiteSpace);
// A to Z as a to z; every other byte as it is, whatever the locale.
std::string Lower(std::string text);

struct BookText {
  std::string Text;  // code page 437 bytes, all printable
  int LeftOut = 0;   // characters with no form in the book
};
// The rules above; runs of blanks become one and the ends are trimmed.
BookText ToBookText(std::string_view utf8);
// The same without upper-casing, for the instruction lines (typed in a text
// area, which keeps case) and the notes file beside the book.
BookText ToNotesText(std::string_view utf8);
// The text with every Unicode blank (no-break, thin, narrow no-break ...)
// as a plain blank, so "1 cup" splits wherever a page put its space.
std::string PlainBlanks(std::string_view utf8);
// Cuts a book text to `width` bytes, at a blank when one is near the end.
std::string CutText(const std::string& text, size_t width);

// Runs of white space as one blank, none at either end.
std::string CollapseBlanks(const std::string& text);
