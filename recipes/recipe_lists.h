// The two stand-alone lists of the recipe book (categories in use, all titles)
// and the sort that orders every recipe list.
#pragma once
#include <string>
#include <vector>

// Slot numbers 1..99.
using SlotList = std::vector<int>;

// Select: a highlighted bar and Enter chooses. View: no bar, paging only.
enum class ListMode { Select, View };
enum class SortKey { Title, Category };

// Result codes of the slot-returning lists and searches.
constexpr int NothingFound = 0;
constexpr int NothingChosen = 100;

// The categories of the book, each once; returns the chosen one, "NONAME" for
// Esc, "NOT FOUND" (nothing shown) when no slot has a category.
std::string PickCategory(ListMode mode);
// Every titled slot; returns the chosen slot, NothingChosen for Esc,
// NothingFound (nothing shown) when the book holds no recipe.
int ListTitles(ListMode mode);
// Orders slots by the index's title or category text, by character code; equal
// keys keep their order.
void SortSlots(SlotList& slots, SortKey key);
// A list line for a slot: the title padded to 21 characters, "DATA DISK " and
// the slot's data disk number.
std::string TitleListLine(int slot);
