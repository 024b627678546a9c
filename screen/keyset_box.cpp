/*
 * Shows which keys work in a pick list, in one of two layouts. A viewer gets five rows; a list to
 * choose from gets two more, for the arrows and Enter, and its Esc reads as abort instead of quit.
 */
#include <string>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/key_hints.h"
#include "screen/pick_list.h"

namespace {

struct KeysetRow {
  const char* keyName;
  const char* meaning;
};

const KeysetRow ViewerRows[] = {{" PgDn  =  ", "next page"}, {" PgUp  =  ", "prev page"},
                                {" Home  =  ", "first page"}, {" End   =  ", "last page"},
                                {" Esc   =  ", "quit"}};

const KeysetRow SelectionRows[] = {{" PgDn  =  ", "next page"}, {" PgUp  =  ", "prev page"},
                                   {" Home  =  ", "first page"}, {" End   =  ", "last page"},
                                   {" Enter =  ", "accept"}, {" Esc   =  ", "abort"}};

void WriteRow(int row, const KeysetRow& k) { KeyHintRow(1, row, {k.keyName, k.meaning}); }

// " \x18 & \x19 =  select": the arrows are key names, the ampersand a meaning.
void WriteArrowRow() { KeyHintRow(1, 1, {" \x18", " & ", "\x19 =  ", "select"}); }

}  // namespace

void KeysetBox(const PickListSpec& list) {
  if (IsViewer(list)) {
    DialogBox(48, 8, 76, 18, "      VIEWER KEYSET");
    // Narrows the window to rows 11 to 15, one for each entry, which leaves a blank interior row
    // above and below.
    ClearArea(52, 11, 73, 15);
    for (int i = 0; i < 5; ++i) WriteRow(i + 1, ViewerRows[i]);
  } else {
    DialogBox(48, 7, 76, 19, "    SELECTION KEYSET");
    ClearArea(52, 10, 73, 16);
    WriteArrowRow();
    // The arrows have row 1, so these run from row 2 to row 7, the window's last.
    for (int i = 0; i < 6; ++i) WriteRow(i + 2, SelectionRows[i]);
  }
}
