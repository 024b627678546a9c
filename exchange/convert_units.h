// Unit words of other programs and the book's 55 units of measure.
//
// A word is looked up as written first (Meal-Master's "t" is a teaspoon and
// its "T" a tablespoon), then without regard to case and without a final
// full stop. A unit the book has no entry for (grams, litres ...) is never
// converted: it stays in front of the ingredient name and the line gets the
// no-unit entry, so "250 g flour" reads 250, " - ", "G FLOUR".
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

struct UnitAlias {
  const char* Word;
  int16_t Unit;  // 1..55 in the book's tables
  bool ExactCase = false;
};
extern const UnitAlias UnitAliases[];
extern const int UnitAliasCount;

struct ForeignUnit {
  const char* Word;
  const char* Shown;  // what goes in front of the name
};
extern const ForeignUnit ForeignUnits[];
extern const int ForeignUnitCount;

struct UnitMatch {
  enum Kind { None, Book, Foreign } Found = None;
  int16_t Unit = 55;
  std::string Shown;  // for Foreign
};
UnitMatch MatchUnit(std::string_view word);
