// Paged pick lists and the keyset box that explains their keys.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input_event.h"

struct PickListSpec {
  uint8_t normText = 0;  // ordinary entries
  uint8_t normBg = 0;    // ordinary entries and the list window
  uint8_t hiText = 0;    // highlighted entry
  uint8_t hiBg = 0;
  uint8_t left = 0, top = 0, right = 0, bottom = 0;  // list window, screen cells
  int16_t count = 0;  // entries, 1 to 799
};

// Highlight equal to the ordinary colours: the list only shows, Up and Down do nothing.
bool IsViewer(const PickListSpec& list);

// The key summary to the right of a list: the viewer or the selection keyset.
void KeysetBox(const PickListSpec& list);

// Runs the list until Enter (the chosen entry number, from 1) or Esc (0).
// A click on an entry lights it where Up and Down would move the highlight,
// and a double click on it is Enter; the wheel goes as Up and Down (a viewer's
// as PgUp and PgDn) and stops quietly at the ends.
// Entries are numbered from 1 (entries[0] is entry 1) and written as they are,
// cut at the window's right edge; a count beyond the entries given counts only
// the entries there are.
// A list outside its limits (window under 3x3 cells or off the screen, count
// not 1 to 799) draws nothing, reads no key and gives 0. The list stays on the
// screen and the whole screen is the window again on return.
int PickList(const PickListSpec& list, const std::vector<std::string>& entries);

// The paging PickList runs, for a list window that reads keys of its own
// besides (the grocery list's editing window): `rows` entries a page, pages
// 0 to lastPage, the page shown and its lit row (from 1).
struct PickPaging {
  int count = 0;
  int rows = 0;
  int lastPage = 0;
  int page = 0;
  int row = 1;
};
inline int LitEntry(const PickPaging& paging) { return paging.page * paging.rows + paging.row; }

// Sets the list's window, clears it and starts on page 0, row 1, over the
// first `count` entries (1 or more; no more than the list's count).
PickPaging OpenPaging(const PickListSpec& list, int count);
// Home, End, PgUp and PgDn, and Up and Down where both highlight colours
// differ from the ordinary ones: the highlight moved (a page turn clears the
// window) or a Beep. False for any other key, which the caller may take.
bool PagingKey(const PickListSpec& list, PickPaging& paging, KeyCode k);
// The clicks and the wheel of PickList: true when the page must be drawn
// again; *chosen is set by a double click on an entry.
bool PagingMouse(const PickListSpec& list, PickPaging& paging, const InputEvent& e, bool* chosen);
// The page shown: entry n is entries[n - 1], the lit one in the highlight.
void DrawPickPage(const PickListSpec& list, const PickPaging& paging, const std::vector<std::string>& entries);
