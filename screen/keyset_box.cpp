#include <string>

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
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

void WriteIn(uint8_t color, std::string_view text) {
  con::TextColor(color);
  con::Write(text);
}

void WriteRow(int row, const KeysetRow& k) {
  con::GotoXY(1, row);
  WriteIn(Colors.MainText, k.keyName);
  WriteIn(Colors.HintText, k.meaning);
}

// " \x18 & \x19 =  select": the arrows are key names, the ampersand a meaning.
void WriteArrowRow() {
  con::GotoXY(1, 1);
  WriteIn(Colors.MainText, " \x18");
  WriteIn(Colors.HintText, " & ");
  WriteIn(Colors.MainText, "\x19 =  ");
  WriteIn(Colors.HintText, "select");
}

}  // namespace

void KeysetBox(const PickListSpec& list) {
  if (IsViewer(list)) {
    FramedBox(color::Black, color::LightGrey, color::Black, color::Black, 48, 8, 76, 18, "      VIEWER KEYSET");
    ClearArea(52, 11, 73, 15);
    for (int i = 0; i < 5; ++i) WriteRow(i + 1, ViewerRows[i]);
  } else {
    FramedBox(color::Black, color::LightGrey, color::Black, color::Black, 48, 7, 76, 19, "    SELECTION KEYSET");
    ClearArea(52, 10, 73, 16);
    WriteArrowRow();
    for (int i = 0; i < 6; ++i) WriteRow(i + 2, SelectionRows[i]);
  }
}
