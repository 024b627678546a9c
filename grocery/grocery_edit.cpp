/*
 * Draws two screens over the grocery list and turns keystrokes into changes of its items. In the
 * editing window a loop reads input, changes the highlighted item or moves the page, and redraws
 * after input that was used; items keep their positions until Esc, when the list is tidied. The
 * form instead collects its values in a local ingredient line, passing from field to field until
 * Enter or Esc, and reaches the list through AddIngredients. Repainting the menu afterwards is
 * left to the caller.
 */
#include "grocery/grocery_edit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/program_state.h"
#include "grocery/grocery_fields.h"
#include "grocery/grocery_module.h"
#include "platform/console.h"
#include "platform/keys.h"
#include "recipes/units.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_hints.h"
#include "screen/key_input.h"
#include "screen/write_at.h"

namespace {

// A grey box with a black title line and a black inside.
void KeysetFrame(int left, int top, int right, int bottom, const char* title) {
  // The black inside is cleared second, one cell in from each edge, so what stays of the grey is
  // the border and the title line.
  WholeScreen();
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  ClearArea(left, top, right, bottom);
  con::Write(title);
  con::TextBackground(color::Black);
  ClearArea(left + 1, top + 1, right - 1, bottom - 1);
}

// --- The editing window ---

struct ItemWindow {
  GroceryList* list;
  PickListSpec frame;
  PickPaging paging;
};

void DrawPage(const ItemWindow& w) {
  std::vector<std::string> lines;
  // Formats every item, not just those on the page. ItemScreenLine may raise a quantity between 0
  // and 1 in the item itself, so drawing can alter the list.
  for (int n = 1; n <= w.paging.count; ++n) lines.push_back(ItemScreenLine(w.list->Items[n - 1]));
  DrawPickPage(w.frame, w.paging, lines);
}

GroceryItem& Highlighted(ItemWindow& w) { return w.list->Items[LitEntry(w.paging) - 1]; }

void EditingKeyset() {
  KeysetFrame(55, 7, 77, 19, "    EDITING KEYSET");
  KeyHintRow(2, 2, {" \x18", " & ", "\x19 = ", "select"});
  KeyHintRow(2, 3, {" PgDn  = ", "next page"});
  KeyHintRow(2, 4, {" PgUp  = ", "prev page"});
  KeyHintRow(2, 5, {" Home  = ", "first page"});
  KeyHintRow(2, 6, {" End   = ", "last page"});
  KeyHintRow(2, 7, {" +     = ", "increase "});
  KeyHintRow(2, 8, {" -     = ", "decrease"});
  KeyHintRow(2, 9, {" Del   = ", "delete"});
  KeyHintRow(2, 10, {" Esc   = ", "finished"});
}

void ListFrame(const PickListSpec& s) {
  WholeScreen();
  con::TextColor(color::Black);
  con::TextBackground(color::LightGrey);
  // Four one-cell strips just outside the list's rectangle; with the bounds 5, 5, 51, 21 they lie
  // on rows 4 and 22 and columns 4 and 52. The inside is left for DrawPage to fill.
  ClearArea(s.left - 1, s.top - 1, s.right + 1, s.top - 1);
  con::Write("                  GROCERY  ITEMS ");
  ClearArea(s.left - 1, s.bottom + 1, s.right + 1, s.bottom + 1);
  con::Write("            Press \"Esc\" when finished...");
  ClearArea(s.left - 1, s.top - 1, s.left - 1, s.bottom + 1);
  ClearArea(s.right + 1, s.top - 1, s.right + 1, s.bottom + 1);
  SetCursorVisible(false);
}

void Increase(ItemWindow& w) {
  w.list->GroceryListPrinted = false;
  GroceryItem& item = Highlighted(w);
  if (item.Quantity < GroceryMaxQuantity)
    item.Quantity += 1;
  else
    Beep();
}

void Decrease(ItemWindow& w) {
  w.list->GroceryListPrinted = false;
  GroceryItem& item = Highlighted(w);
  // An item brought down to 0 stays in the list, since TidyList removes by the deleted name and
  // not by quantity.
  if (item.Quantity > 0)
    item.Quantity -= 1;
  else
    Beep();
}

void Delete(ItemWindow& w) {
  w.list->GroceryListPrinted = false;
  GroceryItem& item = Highlighted(w);
  if (IsDeletedItem(item))
    Beep();
  else
    MarkItemDeleted(item);
}

// One key of the window; false for a key the window ignores.
bool EditKey(ItemWindow& w, KeyCode k) {
  if (k == PlainKey('+')) {
    Increase(w);
  } else if (k == PlainKey('-')) {
    Decrease(w);
  } else if (k == ExtKey(key::Del)) {
    Delete(w);
  } else {
    // Whatever is not an edit goes to the pick list, whose answer tells the caller whether to
    // redraw.
    return PagingKey(w.frame, w.paging, k);
  }
  return true;
}

// --- The new-item form ---

void EditingColors() {
  con::TextColor(Program.ColorOn ? color::White : color::Black);
  con::TextBackground(Program.ColorOn ? color::Blue : color::LightGrey);
}

void OtherFieldColors() {
  con::TextColor(Program.ColorOn ? color::Yellow : color::White);
  con::TextBackground(color::Black);
}

void ShowAt(int col, const std::string& blanks, const std::string& text) {
  OtherFieldColors();
  con::GotoXY(col, 3);
  con::Write(blanks);
  con::GotoXY(col, 3);
  con::Write(text);
}

void NewItemKeyset() {
  KeysetFrame(17, 13, 63, 22, "                NEW ITEM KEYSET");
  KeyHintRow(2, 1, {" \x1a   ", "  or ", " \x1b      =   ", "change fields"});
  KeyHintRow(2, 2, {" 0   ", "  to ", " 9      =   ", "enter QUANTITY"});
  KeyHintRow(2, 3, {" +", "     or ", " -      =   ", "scroll through UNITS"});
  KeyHintRow(2, 4, {" PgUp", "  or  ", "PgDn   =   ", "page through UNITS  "});
  KeyHintRow(2, 5, {" Backspace        =   ", "backspace"});
  KeyHintRow(2, 6, {" Alphanumeric     =   ", "enter GROCERY ITEM"});
  KeyHintRow(2, 7, {" Enter            =   ", "accept current entry"});
  KeyHintRow(2, 8, {" Esc              =   ", "abort"});
}

enum class Field { Quantity, Unit, Name };

// Edits one field and shows it again in the colours of a field at rest.
FieldExit EditField(Field field, IngredientLine& line) {
  // Must come before the editor, which draws in whatever colours are set; ShowAt then sets the
  // resting ones.
  EditingColors();
  FieldExit exit;
  switch (field) {
    case Field::Quantity:
      exit = EditQuantityField(line.Quantity, 3, 3);
      ShowAt(3, "     ", line.Quantity);
      break;
    case Field::Unit:
      exit = EditUnitField(line.Unit, 8, 3);
      ShowAt(8, "", UnitName(line.Unit));
      break;
    default:
      exit = EditNameField(line.Name, 18, 3);
      ShowAt(18, std::string(GroceryNameLength, ' '), line.Name);
      break;
  }
  return exit;
}

Field Neighbour(Field field, FieldExit exit) {
  // Relies on the enum's order being the fields' order on screen. Next from Name gives (2 + 1) % 3
  // = 0, Quantity; Previous from Quantity gives (0 + 2) % 3 = 2, Name.
  const int step = exit == FieldExit::Next ? 1 : 2;  // Previous is two steps on round three fields
  return static_cast<Field>((static_cast<int>(field) + step) % 3);
}

// The whole quantity of the form: at most three digits.
int FormQuantity(const std::string& text) {
  int q = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') q = q * 10 + (c - '0');
  return q;
}

}  // namespace

void EditGroceryItems(GroceryList& list, const PickListSpec& frame) {
  // Without items there is nothing to highlight, and "+", "-" and Del would
  // reach past the list.
  if (!list.GroceryListExists || ItemCount(list) == 0) {
    Beep();
    return;
  }
  PaintGroceryScreen();
  EditingKeyset();
  ListFrame(frame);
  ItemWindow w{&list, frame, {}};
  // The early return guarantees at least one item, which std::clamp needs so that its lower bound
  // does not pass the upper. With 12 items a count of 40 becomes 12 and a count of 0 becomes 1.
  w.frame.count = static_cast<int16_t>(std::clamp<int>(frame.count, 1, ItemCount(list)));  // never past the items
  w.paging = OpenPaging(w.frame, w.frame.count);
  DrawPage(w);
  Beep();
  for (;;) {
    const InputEvent e = ReadInput();
    if (!IsKey(e)) {
      bool chosen = false;  // Enter does nothing in this window, nor does a double click
      if (PagingMouse(w.frame, w.paging, e, &chosen)) DrawPage(w);
      continue;
    }
    if (e.key == PlainKey(key::Esc)) break;
    if (EditKey(w, e.key)) DrawPage(w);
  }
  // Tidying waits until the loop is over: removing and sorting would move items under the
  // highlight and could leave the paging count larger than the list.
  TidyList(list);
  WholeScreen();
}

void NewGroceryItemDialog(GroceryList& list) {
  PaintGroceryScreen();
  NewItemKeyset();
  DialogBox(15, 4, 65, 11, "                NEW GROCERY ITEM");
  con::TextColor(Colors.PromptText);
  con::TextBackground(color::Black);
  con::GotoXY(1, 1);
  con::Write("  QTY  UNITS     GROCERY ITEM");
  // AddIngredients takes a whole recipe's array of lines. Only the first is edited; the others
  // keep quantity "0" and numerator '0', so they amount to 0 and are skipped.
  IngredientLine block[IngredientLines];
  for (IngredientLine& line : block) line = IngredientLine{"0", '0', '1', NoUnit, "NONAME"};
  IngredientLine& line = block[0];
  ShowAt(3, "", "0    ");
  ShowAt(8, "", "N/A     ");
  ShowAt(18, "", "NONAME");
  Beep();
  Field field = Field::Quantity;
  FieldExit exit = EditField(field, line);
  while (exit == FieldExit::Next || exit == FieldExit::Previous) {
    field = Neighbour(field, exit);
    exit = EditField(field, line);
  }
  if (exit == FieldExit::Accept) {
    // The editors turn an empty name into "NONAME" and an empty quantity into "0", so these two
    // tests catch fields left blank.
    if (line.Name != "NONAME" && FormQuantity(line.Quantity) > 0) {
      AddIngredients(list, block, 1);
      list.GroceryListPrinted = false;
      TidyList(list);
    } else {
      Beep();
    }
  }
  SetCursorVisible(false);
  WholeScreen();
}
