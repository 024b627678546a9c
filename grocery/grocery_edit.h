// The two windows that change the grocery list by hand.
#pragma once
#include "grocery/grocery_list.h"
#include "screen/pick_list.h"

// MODIFY ITEMS: a window of the list, paged as a pick list is (PagingKey),
// in which "+" and "-" change the highlighted item's quantity by one and Del
// marks it deleted. Esc tidies the list (deleted items go, the rest sorted by
// name). Without a list it only Beeps.
void EditGroceryItems(GroceryList& list, const PickListSpec& frame);

// ADD NEW ITEM: quantity, unit and name typed into a small form; accepted
// with a name and a quantity above 0, the item is added (merged with an equal
// one) and the list tidied. The caller makes sure there is room.
void NewGroceryItemDialog(GroceryList& list);
