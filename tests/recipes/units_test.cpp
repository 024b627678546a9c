/*
 * Checks the unit tables, read from index 1 to UnitCount, and the two look-up functions, which
 * answer a number outside the units with placeholder text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "recipes/units.h"

namespace {

TEST(Units, EveryAbbreviationIsThreeAndEveryNameEightCharacters) {
  for (int u = 1; u <= UnitCount; ++u) {
    EXPECT_EQ(std::strlen(UnitAbbreviations[u]), 3u) << "unit " << u;
    EXPECT_EQ(std::strlen(UnitNames[u]), 8u) << "unit " << u;
  }
}

TEST(Units, NamesAreAlphabeticalWithNoUnitLast) {
  // Equal neighbours fail too, as the comparison is strict. The loop ends before UnitCount, so the
  // last entry is exempt from the order.
  for (int u = 2; u < UnitCount; ++u)
    EXPECT_LT(std::string(UnitNames[u - 1]), std::string(UnitNames[u])) << "unit " << u;
  EXPECT_EQ(UnitAbbreviation(55), " - ");
  EXPECT_EQ(UnitName(55), "N/A     ");
}

TEST(Units, LookUpsStayInBounds) {
  struct Case {
    int unit;
    const char* abbreviation;
    const char* name;
  };
  const Case cases[] = {
      {1, "5TH", "5TH     "},   {17, "CUP", "CUP     "}, {22, "ENV", "ENVELOPE"}, {34, " OZ", "OUNCE   "},
      {54, " WL", "WHOLE   "},  {0, " - ", "N/A     "}, {56, " - ", "N/A     "}, {-5, " - ", "N/A     "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitAbbreviation(c.unit), c.abbreviation) << "unit " << c.unit;
    EXPECT_EQ(UnitName(c.unit), c.name) << "unit " << c.unit;
  }
}

}  // namespace
