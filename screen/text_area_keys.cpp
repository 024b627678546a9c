// Cursor movement and the keys that remove, split and join lines.
#include <algorithm>

#include "platform/keys.h"
#include "screen/text_area_edit.h"

namespace textarea {

// Moves nine columns at a time, stopping at MaxWidth + 1, the place just after a full line. With
// MaxWidth 70, column 65 would give 74 and so becomes 71; a further press at 71 is refused.
void TabRight(TextEdit& e) {
  const int edge = e.p.MaxWidth + 1;
  if (e.s.CursorColumn == edge)
    Refuse(e);
  else
    e.s.CursorColumn = std::min(e.s.CursorColumn + 9, edge);
}

namespace {

// From column 1 the cursor goes to the end of the line above, one column after its last character;
// only the very first position is refused.
void Left(TextEdit& e) {
  auto& s = e.s;
  if (s.CursorColumn > 1) {
    --s.CursorColumn;
  } else if (s.CursorLine > 1) {
    --s.CursorLine;
    s.CursorColumn = Len(e, s.CursorLine) + 1;
  } else {
    Refuse(e);
  }
}

// The limit is MaxWidth, not the length of the line, so the cursor may stand past the text. The
// keys that edit at the cursor call PadToCursor to fill that gap.
void Right(TextEdit& e) {
  auto& s = e.s;
  if (s.CursorColumn <= e.p.MaxWidth) {
    ++s.CursorColumn;
  } else if (s.CursorLine < s.LineCount) {
    ++s.CursorLine;
    s.CursorColumn = 1;
  } else {
    Refuse(e);
  }
}

void TabLeft(TextEdit& e) {
  if (e.s.CursorColumn == 1)
    Refuse(e);
  else
    e.s.CursorColumn = std::max(e.s.CursorColumn - 9, 1);
}

void LastLineInWindow(TextEdit& e) {
  auto& s = e.s;
  s.CursorLine = std::min(s.TopLine + e.p.EditRows - 1, s.LineCount);
  s.CursorColumn = Len(e, s.CursorLine) + 1;
}

}  // namespace

// Changes only the cursor; TopLine is left for FollowCursor to adjust afterwards. Up and Down keep
// the column even when the new line is shorter.
bool Move(TextEdit& e, uint8_t scan) {
  auto& s = e.s;
  switch (scan) {
    case key::Left: Left(e); break;
    case key::Right: Right(e); break;
    case key::Up:
      if (s.CursorLine > 1) --s.CursorLine; else Refuse(e);
      break;
    case key::Down:
      if (s.CursorLine < s.LineCount) ++s.CursorLine; else Refuse(e);
      break;
    case key::Home: s.CursorColumn = 1; break;
    case key::End: s.CursorColumn = Len(e, s.CursorLine) + 1; break;
    case key::ShiftTab: TabLeft(e); break;
    case key::CtrlHome:
      s.CursorLine = s.TopLine;
      s.CursorColumn = 1;
      break;
    case key::CtrlEnd: LastLineInWindow(e); break;
    default: return false;
  }
  return true;
}

void Backspace(TextEdit& e) {
  auto& s = e.s;
  PadToCursor(e);
  const int L = s.CursorLine;
  if (L == 1 && s.CursorColumn == 1) {
    Refuse(e);
  } else if (CurLine(e).empty()) {
    DeleteLine(e, L);
    s.CursorLine = L - 1;
    s.CursorColumn = Len(e, L - 1) + 1;
  } else if (s.CursorColumn > 1) {
    CurLine(e).erase(static_cast<size_t>(s.CursorColumn - 2), 1);
    --s.CursorColumn;
    e.out.TextChanged = true;
  } else if (Len(e, L - 1) + Len(e, L) <= e.p.MaxWidth) {
    // The column is taken before the append, while the length of the upper line still marks the
    // joint. Lengths 30 and 40 fit exactly in a MaxWidth of 70.
    s.CursorColumn = Len(e, L - 1) + 1;
    Line(e, L - 1) += CurLine(e);
    DeleteLine(e, L);
    s.CursorLine = L - 1;
  }
  // A join that does not fit changes nothing and stays silent.
}

// Once padded, the line reaches at least to the column before the cursor. A length below
// CursorColumn therefore means the cursor is right after the text, where the next line is joined
// on, or the key is refused on the last line.
void Del(TextEdit& e) {
  auto& s = e.s;
  PadToCursor(e);
  const int L = s.CursorLine;
  const int len = Len(e, L);
  if (L == s.LineCount && len < s.CursorColumn) {
    Refuse(e);
  } else if (len == 0 && L < s.LineCount) {
    DeleteLine(e, L);
  } else if (len >= s.CursorColumn) {
    CurLine(e).erase(static_cast<size_t>(s.CursorColumn - 1), 1);
    e.out.TextChanged = true;
  } else if (len + Len(e, L + 1) <= e.p.MaxWidth) {
    CurLine(e) += Line(e, L + 1);
    DeleteLine(e, L + 1);
  }
}

// Steps to the next line without splitting this one; the text gains a line only when the cursor
// was on the last.
void EnterOverwrite(TextEdit& e) {
  auto& s = e.s;
  if (s.CursorLine == e.p.MaxLines) {
    Full(e);
    return;
  }
  PadToCursor(e);
  if (s.CursorLine == s.LineCount) {
    ++s.LineCount;
    e.out.TextChanged = true;
  }
  ++s.CursorLine;
  s.CursorColumn = 1;
}

namespace {

// Splits the line at the cursor: column 4 of "abcdef" leaves "abc" and puts "def" on the new line.
// With the cursor past the text the new line stays empty.
void EnterInsert(TextEdit& e) {
  auto& s = e.s;
  if (s.LineCount == e.p.MaxLines) {
    Full(e);
    return;
  }
  PadToCursor(e);
  const int L = s.CursorLine;
  const int C = s.CursorColumn;
  OpenLineAfter(e, L);
  if (C == 1) {
    // The text moves down with the cursor: an empty line appears above it.
    Line(e, L + 1).swap(Line(e, L));
  } else if (C <= Len(e, L)) {
    Line(e, L + 1) = Line(e, L).substr(static_cast<size_t>(C - 1));
    Line(e, L).resize(static_cast<size_t>(C - 1));
  }
  s.CursorLine = L + 1;
  s.CursorColumn = 1;
}

}  // namespace

// A refused Enter leaves the text as it was: the check comes before the
// padding, so not even trailing blanks are added.
void Enter(TextEdit& e) {
  if (e.s.InsertMode)
    EnterInsert(e);
  else
    EnterOverwrite(e);
}

// The last line is emptied rather than removed, so LineCount stays as it was and a second press is
// refused. On other lines the text below moves up under the cursor.
void DeleteCursorLine(TextEdit& e) {
  auto& s = e.s;
  if (s.CursorLine == s.LineCount) {
    if (CurLine(e).empty()) {
      Refuse(e);
      return;
    }
    CurLine(e).clear();
    e.out.TextChanged = true;
  } else {
    DeleteLine(e, s.CursorLine);
  }
  s.CursorColumn = 1;
}

}  // namespace textarea
