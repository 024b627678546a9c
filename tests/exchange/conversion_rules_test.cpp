// The conversion rules, row by row: text, quantities, units, whole lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "exchange/convert_quantity.h"
#include "exchange/convert_recipe.h"
#include "exchange/convert_text.h"
#include "exchange/convert_units.h"
#include "platform/cp437.h"
#include "support/book_files.h"

namespace {

// One row of the book-text table. leftOut counts what the conversion reports as lost, which is not
// all that disappears: a soft hyphen and a zero-width space vanish with a count of 0, while an
// emoji, a control code or a bad UTF-8 byte counts 1 each.
struct TextCase {
  const char* what;
  const char* in;
  const char* out;  // code page 437 bytes
  int leftOut;
};

TEST(BookTextRules, EveryRow) {
  // A hex escape in C++ takes in every hex digit that follows it, so "\x90" "E" has to stay two
  // literals: "\x90E" would be read as one escape too large for a char.
  const TextCase cases[] = {
      {"ASCII is upper-cased", "Apple pie", "APPLE PIE", 0},
      {"a capital the code page has", "café", "CAF\x90", 0},
      {"c cedilla and n tilde keep their capitals", "façon jalapeño", "FA\x80ON JALAPE\xA5O", 0},
      {"umlauts keep their capitals", "Müsli Äpfel Öl", "M\x9ASLI \x8E" "PFEL \x99L", 0},
      {"a capital the code page lacks folds", "crème brûlée", "CREME BRUL\x90" "E", 0},
      {"sharp s becomes SS", "Weißbier", "WEISSBIER", 0},
      {"letters beyond Latin-1 fold", "Łódź pierogi", "LODZ PIEROGI", 0},
      {"o double acute and s caron fold, e acute keeps its capital", "Őrség Šaláta", "ORS\x90G SALATA", 0},
      {"degree sign and half are glyphs", "350°F, ½ cup", "350\xF8" "F, \xAB CUP", 0},
      {"curly quotes and dashes", "Mom’s “best” – really", "MOM'S \"BEST\" - REALLY", 0},
      {"ellipsis", "wait…", "WAIT...", 0},
      {"three quarters has no glyph", "¾ cup", "3/4 CUP", 0},
      {"blanks collapse, ends trimmed", "  two\t\twords \r\n", "TWO WORDS", 0},
      {"no-break space is a blank", "a\u00A0b", "A B", 0},
      {"zero-width and soft hyphen vanish", "pa\u00ADsta\u200B", "PASTA", 0},
      {"control codes never reach a record", "a\x01" "b\x7F" "c", "ABC", 2},
      {"a glyph of a control code is left out", "☺ smile", "SMILE", 1},
      {"emoji are left out", "hot 🌶 sauce", "HOT SAUCE", 1},
      {"bad UTF-8 is left out", "bad\xFFthing", "BADTHING", 1},
      {"trade mark", "Spam™", "SPAMTM", 0},
  };
  for (const TextCase& c : cases) {
    BookText t = ToBookText(c.in);
    EXPECT_EQ(t.Text, c.out) << c.what;
    EXPECT_EQ(t.LeftOut, c.leftOut) << c.what;
    // These bounds are checked on each row, on top of the exact text, so a new row with a wrong
    // expected value still cannot let a control code, byte 127 or byte 255 into a record.
    for (char ch : t.Text) {
      // Plain char may be signed. Without the cast, \x90 would compare as a negative number and
      // fail the b >= 32 test.
      unsigned char b = static_cast<unsigned char>(ch);
      EXPECT_TRUE(b >= 32 && b != 127 && b != 255) << c.what << ": byte " << int(b);
    }
  }
}

// Every letter of Latin Extended-A (U+0100 to U+017F) has no glyph in the
// code page and folds to its base letter, written out here letter by letter.
TEST(BookTextRules, LatinExtendedAFoldsToItsBaseLetters) {
  const struct {
    const char* letters;
    const char* plain;  // one per letter, or the whole fold
  } rows[] = {
      {"ĀāĂăĄą", "AAAAAA"},         {"ĆćĈĉĊċČč", "CCCCCCCC"},     {"ĎďĐđ", "DDDD"},
      {"ĒēĔĕĖėĘęĚě", "EEEEEEEEEE"}, {"ĜĝĞğĠġĢģ", "GGGGGGGG"},     {"ĤĥĦħ", "HHHH"},
      {"ĨĩĪīĬĭĮįİı", "IIIIIIIIII"}, {"Ĳ", "IJ"},                   {"ĳ", "IJ"},
      {"Ĵĵ", "JJ"},                 {"Ķķĸ", "KKK"},               {"ĹĺĻļĽľĿŀŁł", "LLLLLLLLLL"},
      {"ŃńŅņŇňŉŊŋ", "NNNNNNNNN"},   {"ŌōŎŏŐő", "OOOOOO"},         {"Œ", "OE"},
      {"œ", "OE"},                  {"ŔŕŖŗŘř", "RRRRRR"},         {"ŚśŜŝŞşŠš", "SSSSSSSS"},
      {"ŢţŤťŦŧ", "TTTTTT"},         {"ŨũŪūŬŭŮůŰűŲų", "UUUUUUUUUUUU"}, {"Ŵŵ", "WW"},
      {"ŶŷŸ", "YYY"},               {"ŹźŻżŽž", "ZZZZZZ"},         {"ſ", "S"},
  };
  // Gathers the code points of the letters columns, so that the table itself is checked for gaps
  // and repeats and not only the folding.
  std::vector<char32_t> covered;
  for (const auto& row : rows) {
    BookText t = ToBookText(row.letters);
    EXPECT_EQ(t.Text, row.plain) << row.letters;
    EXPECT_EQ(t.LeftOut, 0) << row.letters;
    const std::string_view letters = row.letters;
    // NextUtf8 moves i past the letter it decodes, which is why the loop has no step of its own.
    for (size_t i = 0; i < letters.size();) covered.push_back(NextUtf8(letters, i));
  }
  // The rows are the whole range, each letter once.
  std::sort(covered.begin(), covered.end());
  // With the list sorted and 128 entries long, entry k can equal 0x100 + k throughout only if no
  // letter is missing or doubled: a repeated letter would take the place of a missing one and
  // shift a value off its index.
  ASSERT_EQ(covered.size(), 0x80u);
  for (size_t k = 0; k < covered.size(); ++k) EXPECT_EQ(covered[k], 0x100 + k);
  // As words: the letters the cooks met, and the notes' small forms.
  EXPECT_EQ(ToBookText("štipka soli, žemlja, řepa, čaj, część, łosoś, gőz").Text,
            "STIPKA SOLI, ZEMLJA, REPA, CAJ, CZESC, LOSOS, GOZ");
  // Notes fold the same letters but leave them small, so the base letter has to follow the case of
  // the original.
  EXPECT_EQ(ToNotesText("štipka řepa").Text, "stipka repa");
}

// Small accented letters have more glyphs in the code page than capitals do. Notes can therefore
// keep è as \x8A and û as \x96, where upper-cased book text has to fold them to E and U. The ó of
// Łódź likewise stays as \xA2, though Ł folds to L in both.
TEST(BookTextRules, NotesKeepCase) {
  EXPECT_EQ(ToNotesText("Crème brûlée, café").Text, "Cr\x8Ame br\x96l\x82" "e, caf\x82");
  EXPECT_EQ(ToNotesText("Łódź").Text, "L\xA2" "dz");
}

TEST(BookTextRules, CodePage437FilesBecomeUtf8) {
  // Controls is needed for text with line ends: under the default reading, bytes 13 and 10 would
  // come out as the glyphs ♪ and ◙ and the lines would run together.
  EXPECT_EQ(BookToUtf8("CAF\x82 \xAB\r\n", ControlBytes::Controls), "CAFé ½\r\n");
  EXPECT_TRUE(IsValidUtf8("plain ½"));
  // 0x82 is é in the code page but a continuation byte in UTF-8. With no lead byte before it the
  // text is invalid, which tells such a file apart from a UTF-8 one.
  EXPECT_FALSE(IsValidUtf8("CAF\x82"));
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));  // an overlong slash
}

// The bytes the three ways of reading book text treat apart: byte 0, the
// control codes and the house; every other byte is its glyph in all three.
TEST(BookTextRules, ControlBytesReadAsTheirUseWants) {
  // Built with an explicit length, because a std::string made from the literal "\0" stops at the
  // terminator and would be empty.
  const std::string nul(1, '\0');
  const struct {
    std::string bytes, glyphs, exact, controls;
  } rows[] = {
      {nul, " ", nul, nul},
      {"\t", "\u25CB", "\u25CB", "\t"},
      {"\n", "\u25D9", "\u25D9", "\n"},
      {"\r", "\u266A", "\u266A", "\r"},
      {"\x1B", "\u2190", "\u2190", "\x1B"},
      {"\x7F", "\u2302", "\u2302", "\x7F"},
      {"A \x82", "A \u00E9", "A \u00E9", "A \u00E9"},
      {"\xFF", "\u00A0", "\u00A0", "\u00A0"},
  };
  for (const auto& row : rows) {
    // PrintToString escapes the bytes, so a failure on byte 0 or 27 can still be read in the test
    // log.
    SCOPED_TRACE(testing::PrintToString(row.bytes));
    EXPECT_EQ(BookToUtf8(row.bytes), row.glyphs);
    EXPECT_EQ(BookToUtf8(row.bytes, ControlBytes::Exact), row.exact);
    EXPECT_EQ(BookToUtf8(row.bytes, ControlBytes::Controls), row.controls);
  }
}

// Our JSON's way back: every byte returns from its exact form, and what is
// not UTF-8 by the one decoder's rules, or has no byte, is refused.
TEST(BookTextRules, Utf8BackToBookBytes) {
  // The counter is an int, since an unsigned char would wrap from 255 to 0 and never end the loop.
  // The round trip works only if the 256 exact forms all differ, which is why byte 0 must become
  // U+0000 here and not the blank that byte 32 also gives.
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    std::string back;
    EXPECT_TRUE(Utf8ToBook(BookToUtf8(byte, ControlBytes::Exact), back)) << b;
    EXPECT_EQ(back, byte) << b;
  }
  // The bytes column counts only where ok is true. For refused input the test makes no promise
  // about what the output string holds.
  const struct {
    const char* what;
    std::string utf8;
    bool ok;
    std::string bytes;
  } rows[] = {
      {"glyphs and ASCII", "CAF\u00C9 \u2554\u2550", true, "CAF\x90 \xC9\xCD"},
      {"a blank is 32, not the 0 that also shows blank", " ", true, " "},
      {"U+0000 is byte 0", std::string(1, '\0'), true, std::string(1, '\0')},
      {"no glyph for it", "hot \U0001F336", false, ""},
      {"an overlong slash", "A\xC0\xAF", false, ""},
      {"an overlong slash in three bytes", "\xE0\x80\xAF", false, ""},
      {"an overlong NUL", "\xC0\x80", false, ""},
      {"a surrogate", "\xED\xA0\x80", false, ""},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false, ""},
      {"cut off", "\xE2\x94", false, ""},
      {"a lone continuation byte", "\x80", false, ""},
  };
  for (const auto& row : rows) {
    // Starting from leftover text shows that a successful call replaces the output instead of
    // appending to it.
    std::string bytes = "stale";
    EXPECT_EQ(Utf8ToBook(row.utf8, bytes), row.ok) << row.what;
    if (row.ok) {
      EXPECT_EQ(bytes, row.bytes) << row.what;
    }
  }
}

// Text from outside loses every ASCII white space at its ends; a book field
// only its blanks, so a field ending in the glyph of byte 13 keeps it.
TEST(BookTextRules, TrimAndLower) {
  // Two trims of the same input. In "SONG \x0D  " the book trim takes the two closing blanks and
  // stops at byte 13, so the blank before it survives as well; the white-space trim takes all
  // four. Byte 255 stops both trims, although it shows as a no-break space.
  const struct {
    std::string text, whiteSpace, bookBlank;
  } rows[] = {
      {"  two words  ", "two words", "two words"},
      {"\tTitle: Soup\r\n", "Title: Soup", "\tTitle: Soup\r\n"},
      {"SONG \x0D  ", "SONG", "SONG \x0D"},
      {"\x0C\x0B", "", "\x0C\x0B"},
      {"     ", "", ""},
      {"", "", ""},
      {"\xFF A\xFF", "\xFF A\xFF", "\xFF A\xFF"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.text));
    EXPECT_EQ(Trim(row.text), row.whiteSpace);
    EXPECT_EQ(Trim(row.text, BookBlank), row.bookBlank);
  }
  // Only A to Z change. The lone \xC9 and the pair \xC3\x89 pass through untouched, so lowering
  // cannot break a multi-byte UTF-8 letter or alter a code page glyph.
  EXPECT_EQ(Lower("Mixed CASE 12 \xC9" "CLAIR \xC3\x89"), "mixed case 12 \xC9" "clair \xC3\x89");
}

// At width 20 the last blank of the first name is at index 14, near enough to cut there. In the
// second it is at index 13, which would give up too much, so the word is cut at exactly 20. The
// two rows pin the limit between those positions.
TEST(BookTextRules, CuttingPrefersABlankNearTheEnd) {
  EXPECT_EQ(CutText("CHOCOLATE CHIP COOKIES", 20), "CHOCOLATE CHIP");
  EXPECT_EQ(CutText("GRANDMOTHER'S EXTRAORDINARY", 20), "GRANDMOTHER'S EXTRAO");
  EXPECT_EQ(CutText("SHORT", 20), "SHORT");
}

// value and range are compared only when reads is true; in the other rows they are fillers.
struct QuantityCase {
  const char* what;
  const char* in;
  bool reads;
  double value;
  bool range;
};

TEST(QuantityRules, Reading) {
  // A hyphen has two meanings here: before a fraction it joins a mixed number, so "1-1/2" is 1.5,
  // and before a whole number it makes a range, so "2-3" gives 2 with range set. "1 1/2-2" has
  // both parts and reads as a range starting at 1.5.
  const QuantityCase cases[] = {
      {"whole", "2", true, 2, false},
      {"mixed", "1 1/2", true, 1.5, false},
      {"mixed with a hyphen", "1-1/2", true, 1.5, false},
      {"fraction", "3/4", true, 0.75, false},
      {"fraction with blanks", "1 / 3", true, 1.0 / 3, false},
      {"decimal point", "0.75", true, 0.75, false},
      {"decimal comma", "1,5", true, 1.5, false},
      {"leading point", ".5", true, 0.5, false},
      {"vulgar fraction", "½", true, 0.5, false},
      {"whole and vulgar fraction glued", "1½", true, 1.5, false},
      {"whole and vulgar fraction apart", "2 ¾", true, 2.75, false},
      {"range takes the first", "2-3", true, 2, true},
      {"range with an en dash", "2–3", true, 2, true},
      {"range in words", "1 to 2", true, 1, true},
      {"range of mixed numbers", "1 1/2-2", true, 1.5, true},
      {"not a number", "some", false, 0, false},
      {"zero denominator", "1/0", false, 0, false},
      {"trailing words", "2 large", false, 0, false},
      {"empty", "", false, 0, false},
      {"absurd length", "12345678901234567890", false, 0, false},
  };
  for (const QuantityCase& c : cases) {
    auto q = ReadQuantity(c.in);
    // Must be an ASSERT: if a row expected to fail did read, or the other way round, the
    // comparisons below would make no sense.
    ASSERT_EQ(q.has_value(), c.reads) << c.what;
    if (!q) continue;
    // Thirds have no exact binary form, so values are compared within a small tolerance.
    EXPECT_NEAR(q->Value, c.value, 1e-9) << c.what;
    EXPECT_EQ(q->Range, c.range) << c.what;
  }
}

// The expected record fields: up to three digits of whole number, then one character each for
// numerator and denominator. 'X' stands for 16, and '0' over '1' means no fraction.
struct FitCase {
  const char* what;
  double value;
  bool fits;
  const char* whole;
  char num, den;
  bool rounded;
};

TEST(QuantityRules, FittingTheFields) {
  // The nearest fraction that can be stored wins. 0.2 becomes 3/16, off by 0.0125, where 1/4 is
  // off by 0.05. 11/16 needs a two-digit numerator, so 0.6875 goes to 2/3, off by about 0.021,
  // ahead of 5/8 and 3/4, each off by 0.0625. 0.01 would round to 0 and lose the amount, so it
  // does not fit, while a true 0 does.
  const FitCase cases[] = {
      {"whole", 3, true, "3", '0', '1', false},
      {"half", 0.5, true, "0", '1', '2', false},
      {"third", 1.0 / 3, true, "0", '1', '3', false},
      {"three quarters", 2.75, true, "2", '3', '4', false},
      {"eighths", 0.375, true, "0", '3', '8', false},
      {"sixteenths are stored as X", 0.1875, true, "0", '3', 'X', false},
      {"a tie goes to the smaller denominator", 0.5, true, "0", '1', '2', false},
      {"fifth to the nearest", 0.2, true, "0", '3', 'X', true},
      {"eleven sixteenths need two digits: two thirds instead", 0.6875, true, "0", '2', '3', true},
      {"almost one rounds up", 0.99, true, "1", '0', '1', true},
      {"largest whole", 999, true, "999", '0', '1', false},
      {"above the largest", 1000, false, "0", '0', '1', false},
      {"rounds to nothing", 0.01, false, "0", '0', '1', false},
      {"zero is no quantity", 0, true, "0", '0', '1', false},
  };
  for (const FitCase& c : cases) {
    FittedQuantity f = FitQuantity(c.value);
    EXPECT_EQ(f.Fits, c.fits) << c.what;
    if (!f.Fits) continue;
    EXPECT_EQ(f.Whole, c.whole) << c.what;
    EXPECT_EQ(f.Numerator, c.num) << c.what;
    EXPECT_EQ(f.Denominator, c.den) << c.what;
    EXPECT_EQ(f.Rounded, c.rounded) << c.what;
  }
}

// Runs over the table itself, so a fraction added there is tested without a new row here.
TEST(QuantityRules, EveryVulgarFractionReads) {
  for (int i = 0; i < VulgarFractionCount; ++i) {
    auto q = ReadQuantity(VulgarFractions[i].Utf8);
    ASSERT_TRUE(q) << VulgarFractions[i].Utf8;
    // The cast forces a floating-point division; between whole numbers 1/2 would give 0.
    EXPECT_NEAR(q->Value, double(VulgarFractions[i].Numerator) / VulgarFractions[i].Denominator, 1e-9);
  }
}

// unit is the book's unit number, and 55 also serves where no book unit applies. shown is filled
// for foreign units only: the upper-case word that later goes in front of the ingredient name.
struct UnitCase {
  const char* word;
  UnitMatch::Kind kind;
  int unit;
  const char* shown;
};

TEST(UnitRules, Aliases) {
  // Case matters for the single letter t: small is 52, capital is 50. Longer words match in either
  // case, as "Teaspoons" and "Grams" show. A closing period is ignored, and "fl_oz" reads the same
  // as "fl oz".
  const UnitCase cases[] = {
      {"t", UnitMatch::Book, 52, ""},       {"T", UnitMatch::Book, 50, ""},
      {"tsp", UnitMatch::Book, 52, ""},     {"Teaspoons", UnitMatch::Book, 52, ""},
      {"tbsp.", UnitMatch::Book, 50, ""},   {"tablespoon", UnitMatch::Book, 50, ""},
      {"c", UnitMatch::Book, 17, ""},       {"cups", UnitMatch::Book, 17, ""},
      {"oz", UnitMatch::Book, 34, ""},      {"lb", UnitMatch::Book, 39, ""},
      {"lbs", UnitMatch::Book, 39, ""},     {"pt", UnitMatch::Book, 38, ""},
      {"qt", UnitMatch::Book, 40, ""},      {"gal", UnitMatch::Book, 23, ""},
      {"pinch", UnitMatch::Book, 37, ""},   {"dash", UnitMatch::Book, 18, ""},
      {"cloves", UnitMatch::Book, 15, ""},  {"can", UnitMatch::Book, 13, ""},
      {"pkg", UnitMatch::Book, 35, ""},     {"md", UnitMatch::Book, 33, ""},
      {"x", UnitMatch::Book, 55, ""},       {"g", UnitMatch::Foreign, 55, "G"},
      {"kg", UnitMatch::Foreign, 55, "KG"}, {"ml", UnitMatch::Foreign, 55, "ML"},
      {"l", UnitMatch::Foreign, 55, "L"},   {"Grams", UnitMatch::Foreign, 55, "G"},
      {"sprigs", UnitMatch::None, 55, ""},  {"", UnitMatch::None, 55, ""},
      {"packs", UnitMatch::Book, 35, ""},   {"item", UnitMatch::Book, 55, ""},
      {"items", UnitMatch::Book, 55, ""},   {"fl_oz", UnitMatch::Foreign, 55, "FL OZ"},
      {"fl oz", UnitMatch::Foreign, 55, "FL OZ"},
  };
  for (const UnitCase& c : cases) {
    UnitMatch m = MatchUnit(c.word);
    EXPECT_EQ(m.Found, c.kind) << c.word;
    EXPECT_EQ(m.Unit, c.unit) << c.word;
    EXPECT_EQ(m.Shown, c.shown) << c.word;
  }
}

TEST(UnitRules, EveryAliasNamesABookUnit) {
  for (int i = 0; i < UnitAliasCount; ++i) {
    // Book units are numbered from 1, so an entry left at 0 fails here.
    EXPECT_GE(UnitAliases[i].Unit, 1) << UnitAliases[i].Word;
    EXPECT_LE(UnitAliases[i].Unit, 55) << UnitAliases[i].Word;
    // No word is both a book unit and a foreign one.
    for (int k = 0; k < ForeignUnitCount; ++k)
      EXPECT_STRCASENE(UnitAliases[i].Word, ForeignUnits[k].Word);
  }
}

// A whole ingredient line and the record fields it should become; num, den and unit follow the
// same coding as in the quantity and unit tables.
struct LineCase {
  const char* what;
  const char* text;  // a free-text ingredient line
  const char* qty;
  char num, den;
  int unit;
  const char* name;
};

TEST(IngredientRules, FreeTextLines) {
  // Names must fit 26 characters. "FINELY CHOPPED FRESH FLAT-LEAF PARSLEY" has 38, loses FINELY
  // for 31, then CHOPPED for 23, and stops. 1500 is above the largest whole number of 999, so the
  // quantity fields stay empty and the full text becomes the name, leaving nothing lost.
  const LineCase cases[] = {
      {"mixed number and cups", "1 1/2 cups flour, sifted", "1", '1', '2', 17, "FLOUR, SIFTED"},
      {"grams stay in front of the name", "250 g flour", "250", '0', '1', 55, "G FLOUR"},
      {"grams glued to the number", "250g butter", "250", '0', '1', 55, "G BUTTER"},
      {"decimal comma litres", "1,5 l milk", "1", '1', '2', 55, "L MILK"},
      {"vulgar fraction teaspoon", "½ tsp salt", "0", '1', '2', 52, "SALT"},
      {"range takes the first", "2-3 cloves garlic", "2", '0', '1', 15, "GARLIC"},
      {"a count without a unit", "3 eggs", "3", '0', '1', 55, "EGGS"},
      {"no quantity at all", "salt and pepper to taste", "0", '0', '1', 55, "SALT AND PEPPER TO TASTE"},
      {"two-word unit, a volume the book has no unit for", "4 fl oz cream", "4", '0', '1', 55, "FL OZ CREAM"},
      {"and between whole and fraction", "2 and 1/4 teaspoons salt", "2", '1', '4', 52, "SALT"},
      {"whole, blank, vulgar fraction", "1 \u00BD cups milk", "1", '1', '2', 17, "MILK"},
      {"a no-break space inside", "1\u00A0cup rice", "1", '0', '1', 17, "RICE"},
      {"a thin space inside", "2\u2009cups\u202Fwater", "2", '0', '1', 17, "WATER"},
      {"hyphenated mixed number", "1-1/2 cups oats", "1", '1', '2', 17, "OATS"},
      {"a third alone", "\u2153 cup cream", "0", '1', '3', 17, "CREAM"},
      {"a vulgar fraction glued to the whole", "1\u00BCcups flour", "1", '1', '4', 17, "FLOUR"},
      {"a quantity too big is kept in the name", "1500 g sugar", "0", '0', '1', 55, "1500 G SUGAR"},
      {"a long name loses its leading words", "2 tablespoons finely chopped fresh flat-leaf parsley", "2", '0', '1',
       50, "FRESH FLAT-LEAF PARSLEY"},
      {"the issue's ham", "1 (8-11 pounds) bone-in, fully cooked spiral-sliced ham", "1", '0', '1', 55,
       "COOKED SPIRAL-SLICED HAM"},
      {"the innermost note goes first", "1 onion (finely diced (about 1 cup))", "1", '0', '1', 55,
       "ONION (FINELY DICED)"},
      {"the preparation after a comma", "2 boneless skinless chicken breasts, cut into strips", "2", '0', '1', 55,
       "SKINLESS CHICKEN BREASTS"},
      {"a note after the food", "15 ounces canned black beans (drained and rinsed)", "15", '0', '1', 34,
       "CANNED BLACK BEANS"},
      {"a count unit hidden in the name", "8 Cloves Whole Garlic", "8", '0', '1', 15, "WHOLE GARLIC"},
  };
  for (const LineCase& c : cases) {
    IngredientRemarks r;
    // The same two steps for each line: SplitIngredientText parts the text into quantity, unit and
    // name, then ConvertIngredient fits those into the record's fields.
    IngredientLine line = ConvertIngredient(SplitIngredientText(c.text), r);
    EXPECT_EQ(line.Quantity, c.qty) << c.what;
    EXPECT_EQ(line.Numerator, c.num) << c.what;
    EXPECT_EQ(line.Denominator, c.den) << c.what;
    EXPECT_EQ(line.Unit, c.unit) << c.what;
    EXPECT_EQ(line.Name, c.name) << c.what;
    EXPECT_LE(line.Name.size(), 26u) << c.what;
  }
}

TEST(IngredientRules, ShorteningKeepsTheFood) {
  // Shortening goes in stages and stops once the name fits: bracketed notes from the last one
  // back, then a part set off by a comma, then leading words, and a hard cut only for a single
  // long word. The comma does not always cost the words after it: "SKIN-ON, BONE-IN CHICKEN
  // THIGHS" loses those in front.
  const struct {
    const char* name;
    const char* shortened;
  } cases[] = {
      {"SHORT NAME", "SHORT NAME"},
      {"TOMATOES (RIPE) (ABOUT 4 LARGE ONES)", "TOMATOES (RIPE)"},  // only as far as needed
      {"GARLIC, PEELED AND VERY FINELY MINCED", "GARLIC"},
      {"SKIN-ON, BONE-IN CHICKEN THIGHS (ABOUT 2 LB)", "BONE-IN CHICKEN THIGHS"},
      {"LEMON (UNWAXED (IF YOU CAN FIND IT", "LEMON (UNWAXED"},  // an unclosed note runs to the end
      {"SUPERCALIFRAGILISTICEXPIALIDOCIOUSLY", "SUPERCALIFRAGILISTICEXPIAL"},  // one word: cut
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ShortenName(c.name, 26), c.shortened) << c.name;
    EXPECT_LE(ShortenName(c.name, 26).size(), 26u) << c.name;
  }
}

TEST(IngredientRules, SameLinesMergeWhenTheSumFits) {
  // Lines merge only when both name and unit match and the sum can be stored exactly. 1/3 + 1/4 is
  // 7/12, which has no denominator in the book, so both SALT lines stay as they are.
  std::vector<IngredientLine> lines = {
      Ingredient("1", '1', '2', 17, "FLOUR"),  Ingredient("0", '1', '3', 52, "SALT"),
      Ingredient("2", '0', '1', 55, "EGGS"),   Ingredient("0", '1', '2', 17, "FLOUR"),
      Ingredient("0", '1', '4', 52, "SALT"),   Ingredient("1", '0', '1', 17, "EGGS"),
      Ingredient("0", '3', 'X', 52, "PEPPER"), Ingredient("0", '5', 'X', 52, "PEPPER"),
  };
  // The return value is the number of lines that went away: FLOUR and PEPPER lose one each,
  // leaving 6 of 8. A merged line stays in the place of its first occurrence and the rest keep
  // their order.
  EXPECT_EQ(MergeSameIngredients(lines), 2);
  ASSERT_EQ(lines.size(), 6u);
  // Joins the three fields into one string to compare: "2", '0', '1' read as "201", meaning 2 with
  // no fraction.
  EXPECT_EQ(lines[0].Quantity + lines[0].Numerator + lines[0].Denominator, "201");  // 1 1/2 + 1/2 cups
  EXPECT_EQ(lines[1].Name, "SALT");                                                  // 1/3 + 1/4 does not fit
  EXPECT_EQ(lines[3].Name, "SALT");
  EXPECT_EQ(lines[4].Name, "EGGS");  // another unit is another line
  EXPECT_EQ(lines[5].Quantity + lines[5].Numerator + lines[5].Denominator, "012");  // 3/16 + 5/16 = 1/2
}

TEST(IngredientRules, ABookUnitLeadingTheNameBecomesTheUnit) {
  struct Case {
    const char* name;
    int unit;
    const char* rest;
  } cases[] = {
      {"stalk celery, sliced", 47, "CELERY, SLICED"},
      {"large eggs", 29, "EGGS"},
      {"T-bone steak", 55, "T-BONE STEAK"},  // not a unit word
      {"c sugar", 55, "C SUGAR"},            // one letter: too likely a name
      {"celery", 55, "CELERY"},              // a name of one word is a name
  };
  for (const Case& c : cases) {
    IngredientRemarks r;
    // The unit field is left empty on purpose, so the unit has to come from the first word of the
    // name. "c" counts as cup in the unit field, but not here.
    IngredientLine line = ConvertIngredient({"2", "", c.name}, r);
    EXPECT_EQ(line.Unit, c.unit) << c.name;
    EXPECT_EQ(line.Name, c.rest) << c.name;
  }
}

TEST(IngredientRules, RemarksCountWhatHappened) {
  // One remarks object goes through all four calls, because the counts add up over a recipe. Each
  // call raises one of them: 0.2 is rounded to 3/16, "2-3" is a range, ml is foreign, and "a few"
  // is no quantity and stays in the name.
  IngredientRemarks r;
  ConvertIngredient({"0.2", "c", "milk"}, r);
  ConvertIngredient({"2-3", "", "eggs"}, r);
  ConvertIngredient({"100", "ml", "cream"}, r);
  ConvertIngredient({"a few", "", "leaves"}, r);
  EXPECT_EQ(r.Rounded, 1);
  EXPECT_EQ(r.Ranges, 1);
  EXPECT_EQ(r.ForeignUnits, 1);
  EXPECT_EQ(r.KeptInName, 1);
}

// The first number in the text counts, so "6-8" gives 6. Above 99 it is held at 99 and capped is
// set. No number, or 0, gives an empty string, which leaves the choice of a default to the caller.
TEST(RecipeRules, ServingSizes) {
  struct Case {
    const char* yield;
    const char* servings;
    bool capped;
  } cases[] = {
      {"4 servings", "4", false}, {"Makes 12", "12", false}, {"6-8", "6", false},
      {"250 cookies", "99", true}, {"a crowd", "", false},   {"0", "", false},
  };
  for (const Case& c : cases) {
    // Set afresh for each row, so that a true left by "250 cookies" cannot show up in the rows
    // after it.
    bool capped = false;
    EXPECT_EQ(ServingsFromYield(c.yield, capped), c.servings) << c.yield;
    EXPECT_EQ(capped, c.capped) << c.yield;
  }
}

// Steps each on a line of their own while the ten lines hold them so; more
// short steps than lines flow on as one text when that fits.
TEST(RecipeRules, StepsStartTheirOwnLinesWhenTheyFitSo) {
  ImportedRecipe in;
  in.Title = "Steps";
  in.Ingredients.push_back(SplitIngredientText("1 egg"));
  // Ten steps use up the ten instruction lines exactly, the last case in which each can have its
  // own.
  for (int i = 1; i <= 10; ++i) in.Steps.push_back("Step " + std::to_string(i) + ".");
  ConvertedRecipe ten = ConvertRecipe(in, "");
  ASSERT_EQ(ten.Instructions.size(), 10u);
  EXPECT_EQ(ten.Instructions[9], "Step 10.");
  in.Steps.push_back("Step 11.");
  ConvertedRecipe eleven = ConvertRecipe(in, "");
  // Joined by blanks the eleven steps come to 89 characters, too long for one line but well within
  // ten.
  ASSERT_EQ(eleven.Instructions.size(), 2u);
  // rfind with position 0 can match only at the start, so this checks that the line begins with
  // the joined steps.
  EXPECT_EQ(eleven.Instructions[0].rfind("Step 1. Step 2. Step 3.", 0), 0u) << eleven.Instructions[0];
}

TEST(RecipeRules, StepsWrapAtTheLineWidthAndEachStartsALine) {
  // 70 + 1 + 20 characters is 91, over the width of 77, so the break falls on the blank. The 20 B
  // and SHORT would fit on one line together, but a new step does not continue the line of the one
  // before.
  std::vector<std::string> lines = WrapSteps({std::string(70, 'A') + " " + std::string(20, 'B'), "SHORT"}, 77);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], std::string(70, 'A'));
  EXPECT_EQ(lines[1], std::string(20, 'B'));
  EXPECT_EQ(lines[2], "SHORT");
  // A word longer than a line is broken, never lost.
  lines = WrapSteps({std::string(100, 'C')}, 77);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size() + lines[1].size(), 100u);
}

TEST(RecipeRules, WrappingLooksForABlankOnlyWithinTheLine) {
  using Lines = std::vector<std::string>;
  // Width 10 for all rows. In the row with five blanks, the last one within reach is at index 7:
  // the line keeps "abc" and four blanks, the fifth is dropped, and the 12 letters left break into
  // 10 and 2. A blank at index 0 is passed over because breaking there would give an empty line.
  struct Case {
    const char* what;
    std::string step;
    Lines lines;
  } cases[] = {
      {"an empty step gives no line", "", {}},
      {"exactly the width", "abcdefghij", {"abcdefghij"}},
      {"a blank right after the width ends the line there", "abcdefghij klm", {"abcdefghij", "klm"}},
      {"a blank only at the line's start does not count", " abcdefghijk", {" abcdefghi", "jk"}},
      {"blanks after the cut are dropped, those before it kept", "abc     defghijklmno",
       {"abc    ", "defghijklm", "no"}},
      {"a long word after a short one starts its own line", "ab cdefghijklmnop", {"ab", "cdefghijkl", "mnop"}},
  };
  for (const Case& c : cases) EXPECT_EQ(WrapSteps({c.step}, 10), c.lines) << c.what;
}

TEST(RecipeRules, NotesFitTheNotepad) {
  ImportedRecipe in;
  in.Title = "Long";
  in.Ingredients.push_back({"1", "cup", std::string(200, 'x')});
  in.Steps = {std::string(100, 'y') + " end"};
  ConvertedRecipe out = ConvertRecipe(in, "");
  for (const std::string& line : out.NotesText) EXPECT_LE(line.size(), 79u) << line;
  // Of the 100 y, 77 went on the line before; the 23 left over share the last line with the next
  // word.
  EXPECT_EQ(out.NotesText.back(), std::string(23, 'y') + " end");  // the word too long for a line is broken

  in.Steps.assign(1000, "step");
  out = ConvertRecipe(in, "");
  // The 800 lines include the closing message, so at most 799 lines of the notes themselves are
  // kept.
  ASSERT_EQ(out.NotesText.size(), 800u);
  EXPECT_EQ(out.NotesText.back(), "... (the notepad holds 800 lines)");
  EXPECT_EQ(out.Remarks.back(), "notes cut to 800 lines");
}

// Only the title and one step are set: an empty ingredient list is accepted, and the other fields
// get their defaults.
TEST(RecipeRules, MissingFieldsGetDefaults) {
  ImportedRecipe in;
  in.Title = "Plain";
  in.Steps = {"Eat."};
  ConvertedRecipe out = ConvertRecipe(in, "");
  EXPECT_EQ(out.Category, "IMPORTED");
  EXPECT_EQ(out.ServingSize, "1");
  // The category passed as the second argument is converted like other book text, hence the
  // capitals.
  EXPECT_EQ(ConvertRecipe(in, "Snacks").Category, "SNACKS");
  in.Title = "\U0001F355";  // nothing of it has a form in the book
  // The title given is not empty, but its converted text is, so the default has to be chosen after
  // the conversion.
  EXPECT_EQ(ConvertRecipe(in, "").Title, "UNTITLED");
}

}  // namespace
