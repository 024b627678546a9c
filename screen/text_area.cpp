/*
 * Edits a text of short lines one key or mouse event at a time and keeps the window in step with
 * it. TextArea sends the key through Dispatch to an editing or moving routine, then FollowCursor
 * and Show bring the view up to date; TextAreaMouse ends the same way. Along the way the line
 * helpers record touched lines and line shifts in the TextEdit. Line numbers and columns count
 * from 1, and slots after LineCount must stay empty.
 */
#include "screen/text_area.h"

#include <algorithm>

#include "platform/console.h"
#include "platform/keys.h"
#include "screen/framed_box.h"
#include "screen/text_area_edit.h"

namespace textarea {

namespace {

void Touch(TextEdit& e, int k) {
  if (e.dirtyFrom > e.dirtyTo) {
    e.dirtyFrom = e.dirtyTo = k;
  } else {
    e.dirtyFrom = std::min(e.dirtyFrom, k);
    e.dirtyTo = std::max(e.dirtyTo, k);
  }
}

}  // namespace

// Asking for a line marks it dirty whether or not the caller changes it; Len reads a length
// without that mark.
std::string& Line(TextEdit& e, int k) {
  Touch(e, k);
  return e.s.Lines[static_cast<size_t>(k - 1)];
}

std::string& CurLine(TextEdit& e) { return Line(e, e.s.CursorLine); }

int Len(const TextEdit& e, int k) { return static_cast<int>(e.s.Lines[static_cast<size_t>(k - 1)].size()); }

void Refuse(TextEdit& e) {
  Beep();
  e.out.Beeped = true;
}

void Full(TextEdit& e) {
  e.out.Full = true;
  if (e.p.OnFull)
    e.p.OnFull();
  else
    Beep();
}

// The cursor may stand past the end of its line. With "abc" and the cursor in column 8, the line
// grows to 7 characters, so that the next one lands in column 8.
void PadToCursor(TextEdit& e) {
  std::string& line = CurLine(e);
  const size_t want = static_cast<size_t>(e.s.CursorColumn - 1);
  if (line.size() >= want) return;
  line.resize(want, ' ');
  e.out.TextChanged = true;
}

namespace {

// Dirty lines move with the text; the range only ever grows, so it stays a
// superset. Past the room for shifts the whole window is compared.
void NoteShift(TextEdit& e, int line, int delta) {
  if (e.dirtyFrom <= e.dirtyTo) {
    if (delta > 0 && e.dirtyTo >= line) ++e.dirtyTo;
    if (delta < 0 && e.dirtyFrom > line) --e.dirtyFrom;
  }
  if (e.shiftCount < static_cast<int>(std::size(e.shifts)))
    e.shifts[e.shiftCount++] = {line, delta};
  else
    e.shiftsLost = true;
}

}  // namespace

void DeleteLine(TextEdit& e, int k) {
  auto& lines = e.s.Lines;
  e.out.TextChanged = true;
  // A text keeps at least one line, so deleting the only one just empties it.
  if (e.s.LineCount == 1) {
    Line(e, 1).clear();
    return;
  }
  // Rotating keeps the moved strings' buffers instead of copying them.
  auto first = lines.begin() + (k - 1);
  auto end = lines.begin() + e.s.LineCount;
  std::rotate(first, first + 1, end);
  // The deleted line has been rotated to the end; clearing it keeps the slots after LineCount
  // empty, which OpenLineAfter relies on.
  lines[static_cast<size_t>(e.s.LineCount - 1)].clear();
  --e.s.LineCount;
  NoteShift(e, k, -1);
}

// Here k may be 0, which opens a new first line; a text already at MaxLines is refused with a beep
// and left as it was.
void OpenLineAfter(TextEdit& e, int k) {
  if (e.s.LineCount >= e.p.MaxLines) {
    Refuse(e);
    return;
  }
  auto& lines = e.s.Lines;
  ++e.s.LineCount;
  // Line LineCount is empty by the model, so rotating it to k + 1 opens the gap.
  auto first = lines.begin() + k;
  auto last = lines.begin() + e.s.LineCount;
  std::rotate(first, last - 1, last);
  // The shift is noted first because Line then touches k + 1 in the new numbering; the other order
  // would widen the dirty range by a further line.
  NoteShift(e, k + 1, +1);
  Line(e, k + 1).clear();
  e.out.TextChanged = true;
}

// The column may be at most one past the end of the line, so a cursor further right needs
// PadToCursor first.
void InsertAt(std::string& line, int col, char ch) { line.insert(line.begin() + (col - 1), ch); }

}  // namespace textarea

using namespace textarea;

bool StartsParagraph(const std::string& line, const TextAreaParams& p) {
  if (line.empty()) return p.EmptyLineBreaks;
  return line.size() >= 3 && line.compare(0, 3, "   ") == 0;
}

void TextAreaStart(TextAreaState& s, const TextAreaParams& p) {
  const int maxLines = std::max(1, p.MaxLines);
  s.Lines.resize(static_cast<size_t>(maxLines));
  int lastWithText = 0;
  for (int k = 1; k <= maxLines; ++k) {
    std::string& line = s.Lines[static_cast<size_t>(k - 1)];
    if (static_cast<int>(line.size()) > p.MaxWidth) line.resize(static_cast<size_t>(std::max(0, p.MaxWidth)));
    if (!line.empty()) lastWithText = k;
  }
  s.LineCount = std::clamp(std::max(s.LineCount, lastWithText), 1, maxLines);
  s.CursorLine = std::clamp(s.CursorLine, 1, s.LineCount);
  s.CursorColumn = std::clamp(s.CursorColumn, 1, p.MaxWidth + 1);
  s.TopLine = std::clamp(s.TopLine, 1, s.CursorLine);
  FollowCursor(s, p);
  s.CarriedText.clear();
  s.CarriedCursor = 0;
}

namespace {

// Handled is assumed at first and withdrawn for Esc and for extended keys that Move does not know.
void Dispatch(TextEdit& e, KeyCode key) {
  e.out.Handled = true;
  if (key.ch == 0) {
    if (key.scan == key::Del) {
      Del(e);
    } else if (key.scan == key::Ins) {
      e.s.InsertMode = !e.s.InsertMode;
      e.out.ModeToggled = true;
    } else if (!Move(e, key.scan)) {
      e.out.Handled = false;
    }
    return;
  }
  switch (key.ch) {
    case key::Backspace: Backspace(e); break;
    case key::Tab: TabRight(e); break;
    case key::Enter: Enter(e); break;
    case key::Ctrl('y'): DeleteCursorLine(e); break;
    case key::Esc: e.out.Handled = false; break;
    default: TypeChar(e, static_cast<char>(key.ch));
  }
}

}  // namespace

TextAreaOutcome TextArea(TextAreaState& s, const TextAreaParams& p, KeyCode key) {
  TextAreaOutcome out;
  if (static_cast<int>(s.Lines.size()) != std::max(1, p.MaxLines)) TextAreaStart(s, p);
  s.CarriedText.clear();
  s.CarriedCursor = 0;
  TextEdit e{s, p, out};
  // Taken before the key runs, so that Show can tell how far the view has moved.
  const int oldTop = s.TopLine;
  Dispatch(e, key);
  if (!out.Handled) return out;
  FollowCursor(s, p);
  Show(e, oldTop);
  return out;
}

namespace {

constexpr int WheelLines = 3;

bool Click(TextAreaState& s, const TextAreaParams& p, const MouseReport& m) {
  const int col = m.col - Console.winLeft + 1, row = m.row - Console.winTop + 1;
  const int width = std::min(p.MaxWidth + 1, Console.winRight - Console.winLeft + 1);
  if (col < 1 || col > width || row < 1 || row > std::min(p.EditRows, Console.winBottom - Console.winTop + 1))
    return false;
  s.CursorLine = std::min(s.TopLine + row - 1, s.LineCount);
  s.CursorColumn = col;
  return true;
}

void Scroll(TextAreaState& s, bool down) {
  const int step = down ? std::min(WheelLines, s.LineCount - s.CursorLine) : -std::min(WheelLines, s.TopLine - 1);
  s.TopLine += step;
  s.CursorLine += step;
}

}  // namespace

TextAreaOutcome TextAreaMouse(TextAreaState& s, const TextAreaParams& p, const InputEvent& e) {
  TextAreaOutcome out;
  if (e.kind != InputKind::Mouse) return out;
  if (static_cast<int>(s.Lines.size()) != std::max(1, p.MaxLines)) TextAreaStart(s, p);
  TextEdit edit{s, p, out};
  const int oldTop = s.TopLine;
  if (IsClick(e)) {
    out.Handled = Click(s, p, e.mouse);
  } else if (IsMouse(e, MouseAction::WheelUp) || IsMouse(e, MouseAction::WheelDown)) {
    Scroll(s, IsMouse(e, MouseAction::WheelDown));
    out.Handled = true;
  }
  if (!out.Handled) return out;
  FollowCursor(s, p);
  Show(edit, oldTop);
  return out;
}
