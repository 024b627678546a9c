// The units of measure of ingredient lines and grocery items, numbered 1 to
// 55 in alphabetical order of their names; 55 is the entry for no unit.
#pragma once
#include <cstdint>
#include <string>

constexpr int UnitCount = 55;

// Indexed 1..55 (index 0 is blank and never a unit). Abbreviations are three
// characters, right-aligned; names are eight, padded with blanks.
extern const char* const UnitAbbreviations[UnitCount + 1];
extern const char* const UnitNames[UnitCount + 1];

// Table look-ups that stay in bounds: a unit outside 1..55 shows as unit 55.
std::string UnitAbbreviation(int unit);
std::string UnitName(int unit);
