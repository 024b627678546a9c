/*
 * Multiplies recipe quantities in whole numbers, keeping the fraction as a remainder over the
 * unchanged denominator.
 */
#include "recipes/scaling.h"

ScaledQuantity ScaleQuantity(int q, int p, int d, int m) {
  if (d < 1) return ScaledQuantity{m * q, 0};  // no valid denominator: no fraction
  const int t = m * p;
  // 2 3/4 times 3 gives t = 9, so 6 + 2 = 8 whole and remainder 1: 8 1/4.
  return ScaledQuantity{m * q + t / d, t % d};
}

int DenominatorValue(char denominator) {
  if (denominator == 'X') return 16;
  if (denominator >= '1' && denominator <= '9') return denominator - '0';
  return 0;  // a stored '0' or a damaged byte: no fraction
}

int DecimalValue(const std::string& text) {
  // Four digits at most keep the value within 9999.
  if (text.empty() || text.size() > 4) return 0;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + (c - '0');
  }
  return value;
}

ScaledQuantity ScaleIngredient(const IngredientLine& line, int m) {
  const int p = line.Numerator >= '0' && line.Numerator <= '9' ? line.Numerator - '0' : 0;
  return ScaleQuantity(DecimalValue(line.Quantity), p, DenominatorValue(line.Denominator), m);
}
