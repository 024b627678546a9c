// Internal to the text area: the working context of one key and the steps
// the key handlers share. Not for owners; they use screen/text_area.h.
#pragma once
#include <string>

#include "screen/text_area.h"

// A line opened (+1) or removed (-1) during the key, so the redraw can move
// window rows instead of rewriting them.
struct LineShift {
  int line = 0;
  int delta = 0;
};

struct TextEdit {
  TextAreaState& s;
  const TextAreaParams& p;
  TextAreaOutcome& out;
  LineShift shifts[4] = {};
  int shiftCount = 0;
  bool shiftsLost = false;  // more than shifts holds: compare the whole window
  // Lines reached for writing during the key (a superset of those changed);
  // only their rows and the rows that shifting uncovers are compared.
  int dirtyFrom = 0;
  int dirtyTo = -1;
};

namespace textarea {

std::string& Line(TextEdit& e, int k);  // line k, 1-based, for writing
std::string& CurLine(TextEdit& e);
int Len(const TextEdit& e, int k);

void Refuse(TextEdit& e);  // Beep
void Full(TextEdit& e);    // OnFull

void PadToCursor(TextEdit& e);
void DeleteLine(TextEdit& e, int k);    // removes line k; the only line is emptied
void OpenLineAfter(TextEdit& e, int k);  // empty line k + 1; Beep at MaxLines
void InsertAt(std::string& line, int col, char ch);

void Backspace(TextEdit& e);
void Del(TextEdit& e);
void Enter(TextEdit& e);
void EnterOverwrite(TextEdit& e);  // also the blank typed at the right edge
void DeleteCursorLine(TextEdit& e);
void TypeChar(TextEdit& e, char ch);
bool Move(TextEdit& e, uint8_t scan);  // false: not a movement key
void TabRight(TextEdit& e);

// After the key: TopLine follows the cursor, then the window is updated from
// what it showed with oldTop.
void FollowCursor(TextAreaState& s, const TextAreaParams& p);
void Show(TextEdit& e, int oldTop);

}  // namespace textarea
