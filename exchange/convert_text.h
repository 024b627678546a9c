// Text from other programs into the book's character set: UTF-8 in, code
// page 437 bytes out, upper-cased, with nothing unprintable left.
//
// Per character, in this order:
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
#include <vector>

struct FoldRow {
  char32_t From;
  const char* To;  // ASCII
};
// Plain forms of characters code page 437 does not show (rule 4 and the
// letter folds of rule 2).
extern const FoldRow FoldTable[];
extern const int FoldTableSize;

// Decodes UTF-8; a byte that starts no valid sequence becomes U+FFFD and is
// counted in `invalid`.
std::vector<char32_t> DecodeUtf8(std::string_view text, int* invalid = nullptr);
bool IsValidUtf8(std::string_view text);
// Bytes of a code page 437 text (an old DOS file) as UTF-8.
std::string Cp437ToUtf8(std::string_view bytes);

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
