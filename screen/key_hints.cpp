/*
 * Writes the pieces of a key hint one after another, changing colour at each. The colour depends
 * only on a piece's place in the list, so leaving one out swaps the colours of those after it.
 */
#include "screen/key_hints.h"

#include "platform/console.h"
#include "screen/colors.h"
#include "screen/write_at.h"

namespace {

// A template, so that an initializer list and a vector share one loop.
template <typename Pieces>
void WriteInTurn(const Pieces& pieces, HintStart start) {
  bool keyName = start == HintStart::KeyName;
  for (std::string_view piece : pieces) {
    Put(keyName ? Colors.MainText : Colors.HintText, piece);
    keyName = !keyName;
  }
}

}  // namespace

void KeyHints(std::initializer_list<std::string_view> pieces, HintStart start) { WriteInTurn(pieces, start); }

void KeyHints(const std::vector<std::string_view>& pieces, HintStart start) { WriteInTurn(pieces, start); }

void KeyHintRow(int col, int row, std::initializer_list<std::string_view> pieces, HintStart start) {
  con::GotoXY(col, row);
  WriteInTurn(pieces, start);
}
