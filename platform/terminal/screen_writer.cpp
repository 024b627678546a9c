#include "platform/terminal/screen_writer.h"

#include <algorithm>
#include <vector>

#include "platform/cp437.h"

namespace {

// Cells in one row, side by side, that are to be written in one attribute.
struct Run {
  int row, col, len;
  uint8_t attr;
};

// Where the terminal's cursor stands and which attribute is in effect.
struct Pen {
  int col, row, attr;
};

// Beyond this many runs the search for a cheap order is not worth its time;
// such paints are whole screens, where the row order is as good.
constexpr size_t MaxRunsToSearch = 64;
// Rewriting up to this many unchanged cells can be cheaper than a move.
constexpr int MaxRefill = 6;

void AppendGlyph(const Cell& cell, std::string& out) {
  char32_t glyph = Cp437ToUnicode[cell.ch];
  AppendUtf8(out, glyph == 0x00A0 ? U' ' : glyph);
}

std::string AttrChange(int from, uint8_t to, const PaintStyle& style) {
  if (from == to) return "";
  const Rendition target = RenditionOf(to, style);
  if (from == -1) return RenditionChange(nullptr, target);
  const Rendition current = from == AttrAfterReset ? Rendition{} : RenditionOf(static_cast<uint8_t>(from), style);
  return RenditionChange(&current, target);
}

// Moving right along a row over cells that are already shown in the attribute
// in effect: writing them again may take fewer bytes than a cursor move.
bool Refill(const ScreenBuffer& next, const Pen& pen, int col, int row, std::string& out) {
  if (pen.row != row || pen.col == 0 || col <= pen.col || col - pen.col > MaxRefill) return false;
  for (int c = pen.col; c < col; ++c) {
    const Cell& cell = next.At(c, row);
    if (cell.attr != pen.attr) return false;
    AppendGlyph(cell, out);
  }
  return true;
}

std::string Move(const ScreenBuffer& next, const Pen& pen, int col, int row) {
  std::string move = CursorMove(pen.col, pen.row, col, row), refill;
  if (Refill(next, pen, col, row, refill) && refill.size() < move.size()) return refill;
  return move;
}

size_t RunCost(const ScreenBuffer& next, const Pen& pen, const Run& run, const PaintStyle& style) {
  return Move(next, pen, run.col, run.row).size() + AttrChange(pen.attr, run.attr, style).size();
}

void Emit(const ScreenBuffer& next, const Run& run, Pen& pen, const PaintStyle& style, std::string& out) {
  out += Move(next, pen, run.col, run.row);
  out += AttrChange(pen.attr, run.attr, style);
  pen.attr = run.attr;
  for (int c = run.col; c < run.col + run.len; ++c) AppendGlyph(next.At(c, run.row), out);
  const int end = run.col + run.len;
  // Past the last column the terminal's cursor is not to be trusted.
  pen.col = end <= ScreenCols ? end : 0;
  pen.row = run.row;
}

std::vector<Run> ChangedRuns(const ScreenBuffer& next, const PaintState& state, bool full) {
  std::vector<Run> runs;
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col) {
      const Cell& cell = next.At(col, row);
      if (!full && cell == state.shown.At(col, row)) continue;
      Run* last = runs.empty() ? nullptr : &runs.back();
      if (last && last->row == row && last->col + last->len == col && last->attr == cell.attr)
        ++last->len;
      else
        runs.push_back(Run{row, col, 1, cell.attr});
    }
  return runs;
}

std::vector<size_t> RowOrder(const std::vector<Run>& runs) {
  std::vector<size_t> order(runs.size());
  for (size_t i = 0; i < runs.size(); ++i) order[i] = i;
  return order;
}

// All runs of one attribute before the next, attributes in the order they
// first appear and each one's runs in row order.
std::vector<size_t> AttributeOrder(const std::vector<Run>& runs, int startAttr) {
  std::vector<size_t> order = RowOrder(runs);
  std::vector<int> firstSeen;
  if (startAttr >= 0) firstSeen.push_back(startAttr);
  for (const Run& r : runs)
    if (std::find(firstSeen.begin(), firstSeen.end(), r.attr) == firstSeen.end()) firstSeen.push_back(r.attr);
  auto rank = [&](size_t i) { return std::find(firstSeen.begin(), firstSeen.end(), runs[i].attr) - firstSeen.begin(); };
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return rank(a) < rank(b); });
  return order;
}

// Each time the run that is cheapest to reach from where the last one ended.
std::vector<size_t> NearestOrder(const ScreenBuffer& next, const std::vector<Run>& runs, Pen pen,
                                 const PaintStyle& style) {
  std::vector<size_t> order;
  std::vector<bool> done(runs.size(), false);
  std::string scratch;
  while (order.size() < runs.size()) {
    size_t best = runs.size(), bestCost = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
      if (done[i]) continue;
      const size_t cost = RunCost(next, pen, runs[i], style);
      if (best == runs.size() || cost < bestCost) best = i, bestCost = cost;
    }
    done[best] = true;
    order.push_back(best);
    scratch.clear();
    Emit(next, runs[best], pen, style, scratch);
  }
  return order;
}

struct Painted {
  std::string bytes;
  Pen pen;
};

Painted PaintInOrder(const ScreenBuffer& next, const std::vector<Run>& runs, const std::vector<size_t>& order,
                     Pen pen, const PaintStyle& style) {
  Painted p{{}, pen};
  for (size_t i : order) Emit(next, runs[i], p.pen, style, p.bytes);
  return p;
}

Painted CheapestPaint(const ScreenBuffer& next, const std::vector<Run>& runs, const Pen& start,
                      const PaintStyle& style) {
  Painted best = PaintInOrder(next, runs, RowOrder(runs), start, style);
  if (runs.size() > MaxRunsToSearch) return best;
  for (const auto& order : {AttributeOrder(runs, start.attr), NearestOrder(next, runs, start, style)}) {
    Painted p = PaintInOrder(next, runs, order, start, style);
    if (p.bytes.size() < best.bytes.size()) best = std::move(p);
  }
  return best;
}

void PlaceCursor(const ScreenBuffer& next, PaintState& state, std::string& out) {
  if (next.cursorVisible) {
    out += CursorMove(state.col, state.row, next.cursorCol, next.cursorRow);
    state.col = next.cursorCol;
    state.row = next.cursorRow;
  }
  if (next.cursorVisible != state.cursorVisible) out += next.cursorVisible ? "\x1b[?25h" : "\x1b[?25l";
  state.cursorVisible = next.cursorVisible;
}

}  // namespace

std::string AttributeSequence(uint8_t attr, const PaintStyle& style) {
  const std::string s = RenditionChange(nullptr, RenditionOf(attr, style));
  return s == "\x1b[m" ? "\x1b[0m" : s;
}

void PaintScreen(const ScreenBuffer& next, PaintState& state, const PaintStyle& style, std::string& out) {
  const bool full = !state.known;
  if (full) {
    out += "\x1b[0m\x1b[2J";
    state.attr = AttrAfterReset;
    state.col = state.row = 0;
  }
  const std::vector<Run> runs = ChangedRuns(next, state, full);
  Painted p = CheapestPaint(next, runs, Pen{state.col, state.row, state.attr}, style);
  out += p.bytes;
  state.col = p.pen.col;
  state.row = p.pen.row;
  state.attr = p.pen.attr;
  if (full) state.cursorVisible = !next.cursorVisible;  // force the visibility out
  PlaceCursor(next, state, out);
  state.shown = next;
  state.known = true;
}
