// The grocery list in memory: items to buy (quantity, unit, name), the rule
// by which ingredient lines are added and merged, the tidying that drops
// deleted items and sorts by name, and the way a quantity is shown.
//
// Nothing of the list is ever written to disk; it lives while the grocery
// module runs.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "recipes/records.h"

constexpr int GroceryStartCapacity = 200;  // when the module starts
constexpr int GroceryDayCapacity = 240;    // 12 meal entries x 20 ingredient lines
constexpr int GroceryMaxDays = 14;
constexpr int GroceryMaxItems = GroceryDayCapacity * GroceryMaxDays + GroceryStartCapacity;  // 3560
constexpr int GroceryNameLength = 26;
constexpr int GroceryMaxQuantity = 99999;  // "+" in the editing window stops here
inline constexpr const char* DeletedItemName = "GROCERY ITEM DELETED";

struct GroceryItem {
  double Quantity = 0;   // may hold fractions (1/2, 3/16, times a multiplier)
  uint8_t Unit = 55;     // 1..55, 55 no unit
  std::string Name;      // upper case, at most 26 characters
};

struct GroceryList {
  // Position p (1..count) is Items[p - 1]; the count is Items.size().
  std::vector<GroceryItem> Items;
  int Capacity = GroceryStartCapacity;
  bool GroceryListExists = false;   // at least one item; governs the options
  bool GroceryListPrinted = false;  // printed to the end since the last change
};

// The module's one list.
extern GroceryList Grocery;

// The state at every start of the module: empty, capacity 200, neither
// existing nor printed.
void ResetGroceryList(GroceryList& list);
inline int ItemCount(const GroceryList& list) { return static_cast<int>(list.Items.size()); }

// Turns an item into a deleted one (quantity 0, no unit, the deleted name);
// it stays in its place until TidyList.
void MarkItemDeleted(GroceryItem& item);
bool IsDeletedItem(const GroceryItem& item);

// The amount an ingredient line asks for: whole part plus fraction
// (denominator 'X' is 16, '0' adds no fraction).
double LineQuantity(const IngredientLine& line);

// Adds every line with a quantity above 0 and a name, times the multiplier,
// to the first item of equal name and unit, or appends a new item while
// there is room (a full list drops the line silently). Any line added clears
// GroceryListPrinted; a list that gained items comes to exist.
void AddIngredients(GroceryList& list, const IngredientLine (&lines)[IngredientLines], int32_t multiplier);
// Removes deleted items (the rest keep their order), then sorts by name;
// equal names keep the order in which they were added.
void TidyList(GroceryList& list);
// Releases every item; the list no longer exists.
void ClearList(GroceryList& list);

// The whole number shown for an item. A quantity between 0 and 1 is first
// raised by one in the item itself, so it shows as 1.
int32_t ShownQuantity(GroceryItem& item);
// The item as one line of the editing window: shown quantity right-aligned
// in 5, two blanks, the unit's 8-letter name, two blanks, the name padded to
// 26 (43 characters for quantities up to five digits).
std::string ItemScreenLine(GroceryItem& item);
