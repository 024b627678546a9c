/*
 * Builds the pick lists of categories in use and of titled recipes from the index in memory. Both
 * take the same path: collect slot numbers, sort them by their index text, make one line of text
 * per slot, run the framed list and turn the chosen line back into a slot. Slot list and lines
 * must stay in the same order, because the line number is the sole link between them. With nothing
 * collected the functions return before anything is drawn.
 */
#include "recipes/recipe_lists.h"

#include "platform/console.h"
#include "recipes/recipe_store.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/pick_list.h"
#include "screen/printer_channel.h"
#include "screen/write_at.h"

namespace {

// Slots count from 1 and the array from 0. The number is not checked, so slot 0 must be kept out
// by the caller.
const RecipeIndexEntry& Entry(int slot) { return RecipeStore.Index.Slots[slot - 1]; }

const std::string& KeyText(int slot, SortKey key) {
  return key == SortKey::Title ? Entry(slot).Title : Entry(slot).Category;
}

// Character by character by code; a prefix is the smaller text.
bool Greater(const std::string& a, const std::string& b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    // Compared unsigned, so codes above 127 sort after the plain letters even where char is
    // signed.
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[i]);
    if (ca != cb) return ca > cb;
  }
  return a.size() > b.size();
}

std::string PadRight(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Select lists show a bar; view lists draw the bar in the ordinary colours,
// which hides it and gives the viewer keyset.
PickListSpec ListSpec(ListMode mode, int right, size_t count) {
  PickListSpec list;
  if (mode == ListMode::Select) {
    list.normText = Colors.MainText;
    list.hiText = Colors.SelectText;
    list.hiBg = Colors.SelectBg;
  } else {
    list.normText = list.hiText = Colors.DataText;
  }
  list.left = 7;
  list.top = 5;
  list.right = static_cast<uint8_t>(right);
  list.bottom = 21;
  list.count = static_cast<int16_t>(count);
  return list;
}

// The keyset box, the framed list box and the list; the chosen line (from 1)
// or 0 for Esc.
int RunList(const PickListSpec& list, int boxRight, const char* title, const std::vector<std::string>& lines) {
  SetCursorVisible(false);
  KeysetBox(list);
  DialogBox(4, 3, static_cast<uint8_t>(boxRight), 23, title);
  const int chosen = PickList(list, lines);
  WholeScreen();
  return chosen;
}

}  // namespace

void SortSlots(SlotList& slots, SortKey key) {
  bool swapped = true;
  while (swapped) {
    swapped = false;
    for (size_t i = 1; i < slots.size(); ++i) {
      // The test is strictly greater: equal neighbours stay put, which keeps their order and lets
      // the passes end. With greater-or-equal, two equal keys would be swapped for ever.
      if (Greater(KeyText(slots[i - 1], key), KeyText(slots[i], key))) {
        std::swap(slots[i - 1], slots[i]);
        swapped = true;
      }
    }
  }
}

std::string TitleListLine(int slot) {
  // Width 21 leaves at least one blank after a title of 20 characters; a longer title is not cut
  // and would push the disk number to the right.
  return PadRight(Entry(slot).Title, 21) + "DATA DISK " + IntToText(Entry(slot).DataDisk);
}

std::string PickCategory(ListMode mode) {
  SlotList firsts;
  for (int n = 1; n <= RecipeSlots; ++n) {
    const std::string& category = Entry(n).Category;
    if (category == "NONAME") continue;
    bool seen = false;
    // The first slot with a category stands for it. Slots 1 SOUP, 2 CAKE, 3 SOUP give 1 and 2,
    // sorted to 2 and 1.
    for (int s : firsts) seen = seen || Entry(s).Category == category;
    if (!seen) firsts.push_back(n);
  }
  if (firsts.empty()) return "NOT FOUND";
  SortSlots(firsts, SortKey::Category);

  std::vector<std::string> lines;
  for (int s : firsts) lines.push_back(PadRight(Entry(s).Category, 20));
  const int chosen = RunList(ListSpec(mode, 30, lines.size()), 33, "  CATEGORIES AVAILABLE:", lines);
  return chosen == 0 ? "NONAME" : Entry(firsts[chosen - 1]).Category;
}

int ListTitles(ListMode mode) {
  SlotList slots;
  for (int n = 1; n <= RecipeSlots; ++n)
    if (Entry(n).Title != "NONAME") slots.push_back(n);
  if (slots.empty()) return NothingFound;
  SortSlots(slots, SortKey::Title);

  std::vector<std::string> lines;
  for (int s : slots) lines.push_back(TitleListLine(s));
  const int chosen = RunList(ListSpec(mode, 41, lines.size()), 45, "    FOUND THE FOLLOWING RECIPES:", lines);
  return chosen == 0 ? NothingChosen : slots[chosen - 1];
}
