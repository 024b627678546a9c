#include "exchange/convert_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/cp437.h"

// Latin letters that code page 437 lacks, as their plain capitals, and
// marks with a usual plain form. Lower-case letters are folded straight to
// capitals, because every record field is upper case.
constexpr FoldRow FoldTable[] = {
    // Latin-1 letters without a code page 437 glyph of their capital.
    {U'À', "A"}, {U'Á', "A"}, {U'Â', "A"}, {U'Ã', "A"}, {U'à', "A"}, {U'á', "A"}, {U'â', "A"}, {U'ã', "A"},
    {U'È', "E"}, {U'Ê', "E"}, {U'Ë', "E"}, {U'è', "E"}, {U'ê', "E"}, {U'ë', "E"},
    {U'Ì', "I"}, {U'Í', "I"}, {U'Î', "I"}, {U'Ï', "I"}, {U'ì', "I"}, {U'í', "I"}, {U'î', "I"}, {U'ï', "I"},
    {U'Ò', "O"}, {U'Ó', "O"}, {U'Ô', "O"}, {U'Õ', "O"}, {U'Ø', "O"}, {U'ò', "O"}, {U'ó', "O"}, {U'ô', "O"},
    {U'õ', "O"}, {U'ø', "O"},
    {U'Ù', "U"}, {U'Ú', "U"}, {U'Û', "U"}, {U'ù', "U"}, {U'ú', "U"}, {U'û', "U"},
    {U'Ý', "Y"}, {U'ý', "Y"}, {U'ÿ', "Y"}, {U'Ÿ', "Y"},
    {U'Ð', "D"}, {U'ð', "D"}, {U'Þ', "TH"}, {U'þ', "TH"}, {U'ß', "SS"}, {U'Œ', "OE"}, {U'œ', "OE"},
    {U'ı', "I"}, {U'Ł', "L"}, {U'ł', "L"}, {U'Đ', "D"}, {U'đ', "D"}, {U'Ħ', "H"}, {U'ħ', "H"},
    {U'Ŧ', "T"}, {U'ŧ', "T"}, {U'Ŋ', "N"}, {U'ŋ', "N"}, {U'Ĳ', "IJ"}, {U'ĳ', "IJ"}, {U'ĸ', "K"},
    {U'ŉ', "N"}, {U'Ŀ', "L"}, {U'ŀ', "L"}, {U'ſ', "S"},
    // Quotes, dashes and spacing marks.
    {U'‘', "'"}, {U'’', "'"}, {U'‚', "'"}, {U'‛', "'"}, {U'′', "'"}, {U'´', "'"},
    {U'“', "\""}, {U'”', "\""}, {U'„', "\""}, {U'″', "\""},
    {U'‐', "-"}, {U'‑', "-"}, {U'‒', "-"}, {U'–', "-"}, {U'—', "-"}, {U'―', "-"}, {U'−', "-"},
    {U'…', "..."}, {U'•', "*"}, {U'‣', "*"}, {U'⁄', "/"}, {U'×', "X"},
    // Fractions and signs.
    {U'¾', "3/4"}, {U'⅓', "1/3"}, {U'⅔', "2/3"}, {U'⅕', "1/5"}, {U'⅖', "2/5"}, {U'⅗', "3/5"},
    {U'⅘', "4/5"}, {U'⅙', "1/6"}, {U'⅚', "5/6"}, {U'⅐', "1/7"}, {U'⅛', "1/8"}, {U'⅜', "3/8"},
    {U'⅝', "5/8"}, {U'⅞', "7/8"}, {U'⅑', "1/9"}, {U'⅒', "1/10"},
    {U'¹', "1"}, {U'³', "3"}, {U'©', "(C)"}, {U'®', "(R)"}, {U'™', "TM"}, {U'€', "EUR"},
    {U'℃', "\xF8" "C"}, {U'℉', "\xF8" "F"}, {U'§', "S."}, {U'¶', ""},
};
const int FoldTableSize = sizeof(FoldTable) / sizeof(FoldTable[0]);

namespace {

// Plain letters of U+0100 to U+017F, run by run as Unicode orders them
// (capital and small alternate); the fold table above takes precedence.
struct LetterRun {
  char32_t First, Last;
  char Plain;
};
constexpr LetterRun LatinExtendedA[] = {
    {0x100, 0x105, 'A'}, {0x106, 0x10D, 'C'}, {0x10E, 0x111, 'D'}, {0x112, 0x11B, 'E'}, {0x11C, 0x123, 'G'},
    {0x124, 0x127, 'H'}, {0x128, 0x131, 'I'}, {0x134, 0x135, 'J'}, {0x136, 0x138, 'K'}, {0x139, 0x142, 'L'},
    {0x143, 0x14B, 'N'}, {0x14C, 0x151, 'O'}, {0x154, 0x159, 'R'}, {0x15A, 0x161, 'S'}, {0x162, 0x167, 'T'},
    {0x168, 0x173, 'U'}, {0x174, 0x175, 'W'}, {0x176, 0x178, 'Y'}, {0x179, 0x17E, 'Z'}, {0x17F, 0x17F, 'S'},
};

bool IsBlank(char32_t c) {
  return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == U'\f' || c == U'\v' || c == 0xA0 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool Vanishes(char32_t c) { return c == 0xAD || (c >= 0x200B && c <= 0x200D) || c == 0x2060 || c == 0xFEFF; }

// The fold table sorted by character at compile time, for a lookup of a
// few steps: a long imported text asks for nearly every character.
constexpr auto SortedFolds = [] {
  std::array<FoldRow, sizeof FoldTable / sizeof FoldTable[0]> rows{};
  // Insertion keeps the first of equal rows first, as the table's order says.
  for (size_t n = 0; n < rows.size(); ++n) {
    size_t k = n;
    for (; k > 0 && rows[k - 1].From > FoldTable[n].From; --k) rows[k] = rows[k - 1];
    rows[k] = FoldTable[n];
  }
  return rows;
}();

const char* Fold(char32_t c) {
  const auto at = std::lower_bound(SortedFolds.begin(), SortedFolds.end(), c,
                                   [](const FoldRow& row, char32_t x) { return row.From < x; });
  return at != SortedFolds.end() && at->From == c ? at->To : nullptr;
}

// The capital of a Latin-1 small letter, or the character itself.
char32_t Latin1Capital(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 32;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 32;
  return c;
}

// A code page 437 byte that a record may hold: no control-code glyphs, no
// house, no no-break space (which reads as a blank elsewhere).
int PrintableCp437(char32_t c) {
  int b = UnicodeToCp437(c);
  if (b < 32 || b == 127 || b == 255) return -1;
  return b;
}

bool IsLatinLetter(char32_t c) { return (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7); }

// Small letters of U+0100 to U+017F alternate with their capitals, with two
// stretches where the pairs start one place later.
bool IsSmallLatinLetter(char32_t c) {
  if (c >= 0xDF && c <= 0xFF) return true;
  if (c < 0x100 || c >= 0x180) return false;
  if (c == 0x138 || c == 0x149 || c == 0x17F) return true;
  bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  return shifted ? (c % 2 == 0) : (c % 2 == 1);
}

// The plain capital(s) of a letter, or nullptr.
std::string PlainLetter(char32_t c) {
  if (const char* folded = Fold(c)) return folded;
  for (const LetterRun& run : LatinExtendedA)
    if (c >= run.First && c <= run.Last) return std::string(1, run.Plain);
  return {};
}

// Appends the book form of one character; false when it has none.
bool AppendChar(std::string& out, char32_t c, bool upper) {
  if (c >= 0x20 && c < 0x7F) {
    out += static_cast<char>(upper ? Latin1Capital(c) : c);
    return true;
  }
  if (IsLatinLetter(c)) {
    char32_t shown = upper ? Latin1Capital(c) : c;
    bool small = IsSmallLatinLetter(shown);
    if (int b = PrintableCp437(shown); b >= 0 && !(upper && small)) {
      out += static_cast<char>(b);
      return true;
    }
    std::string plain = PlainLetter(shown);
    if (plain.empty()) plain = PlainLetter(c);
    if (plain.empty()) return false;
    out += (!upper && IsSmallLatinLetter(c)) ? Lower(plain) : plain;
    return true;
  }
  if (int b = PrintableCp437(c); b >= 0) {
    out += static_cast<char>(b);
    return true;
  }
  if (const char* folded = Fold(c)) {
    out += folded;
    return true;
  }
  return false;
}

BookText Convert(std::string_view utf8, bool upper) {
  BookText result;
  bool pendingBlank = false;
  for (size_t i = 0; i < utf8.size();) {
    char32_t c = NextUtf8(utf8, i);
    if (c == BadUtf8) c = 0xFFFD;
    if (IsBlank(c)) {
      pendingBlank = !result.Text.empty();
      continue;
    }
    if (Vanishes(c)) continue;
    std::string piece;
    if (!AppendChar(piece, c, upper)) {
      ++result.LeftOut;
      continue;
    }
    if (pendingBlank) result.Text += ' ';
    pendingBlank = false;
    result.Text += piece;
  }
  return result;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  for (size_t i = 0; i < text.size();)
    if (NextUtf8(text, i) == BadUtf8) return false;
  return true;
}

std::string BookToUtf8(std::string_view bytes, ControlBytes controls) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const unsigned char b = static_cast<unsigned char>(ch);
    if (controls == ControlBytes::Controls && (b < 32 || b == 127))
      out += ch;
    else if (controls == ControlBytes::Exact && b == 0)
      out += '\0';
    else
      AppendUtf8(out, Cp437ToUnicode[b]);
  }
  return out;
}

bool Utf8ToBook(std::string_view utf8, std::string& bytes) {
  bytes.clear();
  for (size_t i = 0; i < utf8.size();) {
    const char32_t cp = NextUtf8(utf8, i);
    const int b = cp == 0 ? 0 : cp == BadUtf8 ? -1 : UnicodeToCp437(cp);
    if (b < 0) return false;
    bytes.push_back(static_cast<char>(b));
  }
  return true;
}

std::string Trim(std::string_view text, std::string_view blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

std::string Lower(std::string text) {
  for (char& ch : text)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch + 32);
  return text;
}

std::string PlainBlanks(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size();) {
    const size_t start = i;
    const char32_t c = NextUtf8(utf8, i);
    // ASCII white space stays as it is; only the other Unicode blanks change.
    if (c != BadUtf8 && c >= 0x80 && IsBlank(c))
      out += ' ';
    else
      out.append(utf8.substr(start, i - start));
  }
  return out;
}

BookText ToBookText(std::string_view utf8) { return Convert(utf8, true); }

BookText ToNotesText(std::string_view utf8) { return Convert(utf8, false); }

std::string CutText(const std::string& text, size_t width) {
  if (text.size() <= width) return text;
  size_t cut = text.rfind(' ', width);
  if (cut == std::string::npos || cut + 6 < width) cut = width;
  std::string out = text.substr(0, cut);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string CollapseBlanks(const std::string& text) {
  std::string out;
  bool blank = false;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}
