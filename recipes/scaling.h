// Quantities scaled by a whole servings multiplier: pure arithmetic, shared
// by the recipe screen, the printouts, the planner and the grocery list.
#pragma once
#include <string>

#include "recipes/records.h"

// A quantity scaled by a multiplier: the whole amount and the remainder over
// the recipe's own denominator (never reduced).
struct ScaledQuantity {
  int Whole = 0;
  int Remainder = 0;
};

// q 0..999, p 0..9, d 1..16 (below 1: no fraction), m 1..200; exact for
// every whole amount up to 200 x 999 + 200 x 9.
ScaledQuantity ScaleQuantity(int q, int p, int d, int m);
// The same for a stored line: its quantity text, numerator and denominator
// ('X' stands for 16).
ScaledQuantity ScaleIngredient(const IngredientLine& line, int m);
// '1'..'9' and 'X' (16); 0 for anything else, which adds no fraction.
int DenominatorValue(char denominator);
// A decimal text of digits only; anything else (empty too) counts as 0.
int DecimalValue(const std::string& text);
