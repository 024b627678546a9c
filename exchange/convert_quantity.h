// Quantities as cooks write them, fitted into an ingredient line's whole
// part (up to three digits) and one-digit fraction.
//
// Read: whole numbers ("2"), mixed numbers ("1 1/2", "1-1/2", "1½"),
// fractions ("3/4"), decimals with a point or a comma ("0.75", "1,5", ".5"),
// the Unicode fraction characters, and ranges ("2-3", "2 to 3", "2–3"),
// which take their first amount.
// Fitted: the whole part, and the fraction nearest to the rest among the
// allowed denominators (ties go to the smaller denominator, a numerator
// needs one digit); a rest that rounds up to one whole adds one.
#pragma once
#include <optional>
#include <string>
#include <string_view>

struct VulgarFraction {
  const char* Utf8;
  int Numerator;
  int Denominator;
};
extern const VulgarFraction VulgarFractions[];
extern const int VulgarFractionCount;

struct QuantityLimits {
  int MaxWhole;
  int MaxNumerator;
  int Denominators[5];
};
extern const QuantityLimits BookQuantityLimits;

struct QuantityValue {
  double Value = 0;
  bool Range = false;  // a range was written; Value is its first amount
};
// The amount of a whole quantity text; empty when the text is not one.
std::optional<QuantityValue> ReadQuantity(std::string_view text);
// The longest start of `text` that reads as a quantity, and its amount; 0
// when the text does not start with one. The split falls before a blank or
// before a letter glued to the number ("250g").
size_t QuantityPrefixLength(std::string_view text);

struct FittedQuantity {
  bool Fits = false;     // false: above 999, or above nothing but rounds to nothing
  bool Rounded = false;  // the stored amount differs from the written one
  std::string Whole = "0";
  char Numerator = '0';
  char Denominator = '1';  // 'X' for sixteenths, as the record stores them
};
FittedQuantity FitQuantity(double value);
