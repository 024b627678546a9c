// Typing: plain insert and overwrite, word wrap into a full line, and typing
// at the right edge.
#include <algorithm>
#include <string>

#include "screen/text_area_edit.h"

namespace textarea {
namespace {

// Takes the last word (or a trailing blank) off a full line into
// CarriedText; a line without blanks gives up its part from the cursor on.
void TakeLastWord(TextEdit& e) {
  auto& s = e.s;
  std::string& line = CurLine(e);
  if (!line.empty() && line.back() == ' ') {
    s.CarriedText.assign(1, ' ');
    line.pop_back();
    s.CarriedCursor = 0;
    return;
  }
  const size_t blank = line.rfind(' ');
  // Without a blank, nothing but the cursor tells where to break.
  const size_t from = blank == std::string::npos ? static_cast<size_t>(s.CursorColumn - 1) : blank + 1;
  const int len = static_cast<int>(line.size());
  s.CarriedText = from < line.size() ? line.substr(from) : std::string();
  line.resize(std::min(from, line.size()));
  const int wordStart = static_cast<int>(from) + 1;  // column of CarriedText's first character
  const bool inside = blank != std::string::npos && s.CursorColumn >= wordStart && s.CursorColumn <= len;
  s.CarriedCursor = inside ? s.CursorColumn - wordStart + 1 : 0;
}

bool CarriedFits(TextEdit& e, int extra) {
  const int next = Len(e, e.s.CursorLine + 1);
  return static_cast<int>(e.s.CarriedText.size()) + extra + next <= e.p.MaxWidth;
}

bool NeedsOwnLine(TextEdit& e, int extra) {
  return StartsParagraph(Line(e, e.s.CursorLine + 1), e.p) || !CarriedFits(e, extra);
}

// With the cursor on the last editing row, the view moves up a line first so
// that the line receiving the word is on that row.
void MakeRoomBelowCursor(TextEdit& e) {
  if (e.s.CursorLine - e.s.TopLine + 1 == e.p.EditRows) ++e.s.TopLine;
}

void WordWrap(TextEdit& e, char ch) {
  auto& s = e.s;
  TakeLastWord(e);
  const int L = s.CursorLine;
  const int p = s.CarriedCursor;
  if (L == s.LineCount) {
    ++s.LineCount;
  } else if (NeedsOwnLine(e, p == 0 ? 0 : 1)) {
    OpenLineAfter(e, L);
  }
  if (p == 0) {
    MakeRoomBelowCursor(e);
    InsertAt(CurLine(e), s.CursorColumn, ch);
    ++s.CursorColumn;
    Line(e, L + 1).insert(0, s.CarriedText);
  } else {
    InsertAt(s.CarriedText, p, ch);
    Line(e, L + 1).insert(0, s.CarriedText);
    s.CursorLine = L + 1;
    s.CursorColumn = p + 1;
  }
  e.out.TextChanged = true;
}

void EnterInsertAtEdge(TextEdit& e) {
  // Enter in insert mode with the cursor past the end: the line is padded
  // back to full width and an empty line opens after it.
  PadToCursor(e);
  OpenLineAfter(e, e.s.CursorLine);
  ++e.s.CursorLine;
  e.s.CursorColumn = 1;
}

void TypeAtRightEdge(TextEdit& e, char ch) {
  auto& s = e.s;
  PadToCursor(e);
  if (ch == ' ') {
    EnterOverwrite(e);
    return;
  }
  if (CurLine(e).back() != ' ') TakeLastWord(e);
  const std::string moved = s.CarriedText + ch;
  const int L = s.CursorLine;
  if (L == s.LineCount) {
    ++s.LineCount;
    s.CursorLine = L + 1;
    Line(e, L + 1) = moved;
    s.CursorColumn = static_cast<int>(moved.size()) + 1;
  } else if (!s.InsertMode) {
    s.CursorLine = L + 1;
    std::string& next = CurLine(e);
    next.replace(0, std::min(moved.size(), next.size()), moved);
    s.CursorColumn = static_cast<int>(s.CarriedText.size()) + 2;
  } else {
    if (NeedsOwnLine(e, 1))
      EnterInsertAtEdge(e);
    else
      s.CursorLine = L + 1;
    CurLine(e).insert(0, moved);
    s.CursorColumn = static_cast<int>(s.CarriedText.size()) + 2;
  }
  e.out.TextChanged = true;
}

bool Refused(TextEdit& e) {
  const auto& s = e.s;
  const int W = e.p.MaxWidth, M = e.p.MaxLines;
  const int len = Len(e, s.CursorLine);
  const bool atEdge = s.CursorColumn == W + 1;
  if (s.LineCount == M && s.InsertMode && (len == W || atEdge)) return true;
  return s.CursorLine == M && (atEdge || (s.InsertMode && len == W));
}

}  // namespace

void TypeChar(TextEdit& e, char ch) {
  auto& s = e.s;
  if (Refused(e)) {
    Full(e);
    return;
  }
  const int W = e.p.MaxWidth;
  const int C = s.CursorColumn;
  std::string& line = CurLine(e);
  const int len = static_cast<int>(line.size());
  if (len < W && C <= W && len < C) {
    PadToCursor(e);
    line.push_back(ch);
  } else if (C == W + 1) {
    TypeAtRightEdge(e, ch);
    return;
  } else if (!s.InsertMode) {
    line[static_cast<size_t>(C - 1)] = ch;
  } else if (len < W) {
    InsertAt(line, C, ch);
  } else {
    WordWrap(e, ch);
    return;
  }
  ++s.CursorColumn;
  e.out.TextChanged = true;
}

}  // namespace textarea
