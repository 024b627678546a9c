// The recipe book's menu items that take a servings multiplier: CHANGE
// SERVING SIZE and PRINT RECIPE.
#pragma once

void ChangeServingSize();
void ChooseMultiplierAndPrint();
