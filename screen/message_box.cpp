/*
 * Draws a message box from a filled-in spec, with or without waiting for a key. The flush comes
 * before the drawing, so a key pressed while the box goes up still answers it.
 */
#include "screen/message_box.h"

#include "platform/console.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

namespace {

void Line(int col, int row, uint8_t color, std::string_view text, bool clearLineEnd) {
  WriteAt(col, row, color, text);
  if (clearLineEnd) con::ClrEol();
}

}  // namespace

void ShowMessageBox(const MessageBoxSpec& box) {
  if (box.flushKeys) FlushKeys();
  FramedBox(box.rimColor, color::LightGrey, color::Black, box.titleColor, box.left, box.top, box.right, box.bottom,
            box.title);
  Line(box.messageCol, 2, box.messageColor, box.message, box.clearLineEnds);
  Line(box.promptCol, 4, color::White, box.prompt, box.clearLineEnds);
  // The tone comes once the text is on the screen, and before any wait.
  if (box.tone == Tone::Beep) Beep();
  if (box.tone == Tone::Bell) con::WriteChar(7);
}

void MessageBoxAndWait(const MessageBoxSpec& box) {
  ShowMessageBox(box);
  WaitAnyKey();
}
