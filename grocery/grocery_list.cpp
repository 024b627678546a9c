/*
 * Keeps the shopping list consistent as lines come in, items are marked and quantities are shown.
 * Equal name and unit make one item, so AddIngredients first cuts the name and corrects the unit,
 * then searches. It appends at the end, which is why callers run TidyList afterwards to restore
 * the name order. Deleting likewise takes two steps: a mark now, the removal in TidyList.
 */
#include "grocery/grocery_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "recipes/scaling.h"
#include "recipes/units.h"

GroceryList Grocery;

void ResetGroceryList(GroceryList& list) {
  list.Items.clear();
  list.Capacity = GroceryStartCapacity;
  list.GroceryListExists = false;
  list.GroceryListPrinted = false;
}

void MarkItemDeleted(GroceryItem& item) {
  item.Quantity = 0;
  item.Unit = NoUnit;
  item.Name = DeletedItemName;
}

bool IsDeletedItem(const GroceryItem& item) { return item.Name == DeletedItemName; }

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading digits of a whole-quantity text; a text that starts with
// anything else (a damaged line) counts as no whole part.
double WholePart(const std::string& text) {
  double q = 0;
  for (char c : text) {
    if (!IsDigit(c)) break;
    q = q * 10 + (c - '0');
  }
  return q;
}

uint8_t ItemUnit(int16_t unit) { return (unit >= 1 && unit <= 55) ? static_cast<uint8_t>(unit) : NoUnit; }

GroceryItem* FindItem(GroceryList& list, const std::string& name, uint8_t unit) {
  for (GroceryItem& item : list.Items)
    if (item.Unit == unit && item.Name == name) return &item;
  return nullptr;
}

}  // namespace

double LineQuantity(const IngredientLine& line) {
  double q = line.Quantity == "0" ? 0 : WholePart(line.Quantity);
  // "1" with '3' over 'X' gives 1 + 3 / 16 = 1.1875. A denominator whose value is 0 adds nothing,
  // which also keeps the division from being by 0.
  if (line.Numerator != '0' && IsDigit(line.Numerator)) {
    int d = DenominatorValue(line.Denominator);
    if (d > 0) q += static_cast<double>(line.Numerator - '0') / d;
  }
  return q;
}

void AddIngredients(GroceryList& list, const IngredientLine (&lines)[IngredientLines], int32_t multiplier) {
  for (const IngredientLine& line : lines) {
    double q = LineQuantity(line);
    if (q <= 0 || line.Name.empty()) continue;
    list.GroceryListPrinted = false;
    q *= multiplier;
    const std::string name = line.Name.substr(0, GroceryNameLength);
    const uint8_t unit = ItemUnit(line.Unit);
    // An equal item is looked for before the room is checked, so a full list still takes in
    // quantities of items it already holds.
    if (GroceryItem* item = FindItem(list, name, unit))
      item->Quantity += q;
    else if (ItemCount(list) < list.Capacity)
      list.Items.push_back(GroceryItem{q, unit, name});
    // A full list drops the line without a word.
  }
  if (!list.GroceryListExists && ItemCount(list) > 0) list.GroceryListExists = true;
}

void TidyList(GroceryList& list) {
  std::erase_if(list.Items, IsDeletedItem);
  // Stable, so equal names (different units) stay in the order they came.
  // std::string compares character codes as unsigned, a prefix first.
  std::stable_sort(list.Items.begin(), list.Items.end(),
                   [](const GroceryItem& a, const GroceryItem& b) { return a.Name < b.Name; });
  if (ItemCount(list) <= 0) list.GroceryListExists = false;
}

void ClearList(GroceryList& list) {
  list.Items.clear();
  // Capacity and GroceryListPrinted stay as they are, unlike in ResetGroceryList.
  list.GroceryListExists = false;
}

int32_t ShownQuantity(GroceryItem& item) {
  // 0.25 becomes 1.25 and shows as 1; the next call finds it above 1 and leaves it. 2.75 shows as
  // 2.
  if (item.Quantity > 0 && item.Quantity < 1) item.Quantity += 1;
  double whole = std::trunc(item.Quantity);
  // Converting a double outside the int32_t range is undefined, so the limits are applied before
  // the cast.
  if (whole > INT32_MAX) return INT32_MAX;
  if (whole < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(whole);
}

std::string ItemScreenLine(GroceryItem& item) {
  char quantity[16];
  std::snprintf(quantity, sizeof quantity, "%5ld", static_cast<long>(ShownQuantity(item)));
  std::string name = item.Name.substr(0, GroceryNameLength);
  name.resize(GroceryNameLength, ' ');
  return std::string(quantity) + "  " + UnitName(item.Unit) + "  " + name;
}
