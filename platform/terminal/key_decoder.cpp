#include "platform/terminal/key_decoder.h"

#include <array>
#include <optional>

#include "platform/console.h"
#include "platform/cp437.h"

namespace {

// Scan codes the program does not name but an old keyboard delivered.
constexpr uint8_t ScanF11 = 133, ScanF12 = 134;
constexpr uint8_t ScanCtrlAt = 3;  // Ctrl-Space: a NUL with scan code 3

constexpr size_t MaxSequence = 32;  // longer runs without a final byte are noise

enum class Outcome { Event, Ignore, Incomplete };

struct Step {
  Outcome outcome = Outcome::Ignore;
  size_t length = 1;
  InputEvent event{};
};

Step KeyStep(size_t length, KeyCode k) { return Step{Outcome::Event, length, KeyEvent(k)}; }
Step MouseStep(size_t length, const InputEvent& e) { return Step{Outcome::Event, length, e}; }
Step IgnoreStep(size_t length) { return Step{Outcome::Ignore, length, {}}; }
Step IncompleteStep() { return Step{Outcome::Incomplete, 0, {}}; }

// Ctrl turns a few extended keys into keys of their own; other modifiers
// (and Ctrl elsewhere) leave the key as it is.
uint8_t WithCtrl(uint8_t scan) {
  switch (scan) {
    case key::Home: return key::CtrlHome;
    case key::End: return key::CtrlEnd;
    case key::PgUp: return key::CtrlPgUp;
    case key::PgDn: return key::CtrlPgDn;
    case key::Left: return key::CtrlLeft;
    case key::Right: return key::CtrlRight;
    default: return scan;
  }
}

// xterm-style modifier parameter: 1 + (shift 1 | alt 2 | ctrl 4).
bool ModifierHasCtrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4) != 0; }

// Final letters shared by CSI and SS3 forms.
std::optional<uint8_t> LetterKey(char c) {
  switch (c) {
    case 'A': return key::Up;
    case 'B': return key::Down;
    case 'C': return key::Right;
    case 'D': return key::Left;
    case 'H': return key::Home;
    case 'F': return key::End;
    case 'P': return key::F1;
    case 'Q': return key::F2;
    case 'R': return key::F3;
    case 'S': return key::F4;
    default: return std::nullopt;
  }
}

// The numbers of "ESC [ n ~".
std::optional<uint8_t> TildeKey(int n) {
  switch (n) {
    case 1: case 7: return key::Home;
    case 2: return key::Ins;
    case 3: return key::Del;
    case 4: case 8: return key::End;
    case 5: return key::PgUp;
    case 6: return key::PgDn;
    case 11: return key::F1;
    case 12: return key::F2;
    case 13: return key::F3;
    case 14: return key::F4;
    case 15: return key::F5;
    case 17: return key::F6;
    case 18: return key::F7;
    case 19: return key::F8;
    case 20: return key::F9;
    case 21: return key::F10;
    case 23: return ScanF11;
    case 24: return ScanF12;
    default: return std::nullopt;
  }
}

struct CsiParams {
  std::array<int, 4> values{};
  int count = 0;
};

// Parses "1;5" style parameters; a missing number counts as 1.
CsiParams ParseParams(std::string_view text) {
  CsiParams p;
  if (text.empty()) return p;
  p.count = 1;
  for (char c : text) {
    if (c == ';') {
      if (p.count < static_cast<int>(p.values.size())) ++p.count;
    } else if (c >= '0' && c <= '9') {
      int& v = p.values[p.count - 1];
      if (v < 10000) v = v * 10 + (c - '0');
    }
  }
  return p;
}

Step FinishCsi(std::string_view params, char last, size_t length) {
  CsiParams p = ParseParams(params);
  if (last == 'Z') return KeyStep(length, ExtKey(key::ShiftTab));
  if (last >= 'a' && last <= 'd') {  // rxvt Shift-arrows
    static constexpr uint8_t arrows[] = {key::Up, key::Down, key::Right, key::Left};
    return KeyStep(length, ExtKey(arrows[last - 'a']));
  }
  if (last == '~' || last == '^' || last == '$' || last == '@') {
    auto k = p.count > 0 ? TildeKey(p.values[0]) : std::nullopt;
    if (!k) return IgnoreStep(length);
    bool ctrl = last == '^' || last == '@' || (p.count > 1 && ModifierHasCtrl(p.values[1]));
    return KeyStep(length, ExtKey(ctrl ? WithCtrl(*k) : *k));
  }
  auto k = LetterKey(last);
  if (!k) return IgnoreStep(length);  // focus reports and the like
  int modifier = p.count >= 2 ? p.values[1] : (p.count == 1 ? p.values[0] : 1);
  return KeyStep(length, ExtKey(ModifierHasCtrl(modifier) ? WithCtrl(*k) : *k));
}

// The button field of an SGR report: low bits the button (64 and up: the
// wheel), 4, 8 and 16 the modifiers, 32 motion.
std::optional<InputEvent> SgrMouse(int b, int col, int row, bool press) {
  if (col < 1 || col > ScreenCols || row < 1 || row > ScreenRows) return std::nullopt;
  if (b & 32) return std::nullopt;  // motion with a button held
  const int button = b & ~(4 | 8 | 16);
  if (button == 64 || button == 65) {
    if (!press) return std::nullopt;
    return MouseEvent(button == 64 ? MouseAction::WheelUp : MouseAction::WheelDown, col, row);
  }
  if (button > 2) return std::nullopt;  // sideways wheel and extra buttons
  return MouseEvent(press ? MouseAction::Press : MouseAction::Release, col, row, static_cast<uint8_t>(button));
}

// The numbers of a whole SGR report, then M (press) or m (release).
Step FinishSgrMouse(std::string_view params, char last, size_t length) {
  if (last != 'M' && last != 'm') return IgnoreStep(length);
  int values[3] = {0, 0, 0};
  int field = 0, digits = 0;
  for (char c : params) {
    if (c >= '0' && c <= '9') {
      if (++digits > 5) return IgnoreStep(length);
      values[field] = values[field] * 10 + (c - '0');
    } else if (c == ';' && digits > 0 && field < 2) {
      ++field;
      digits = 0;
    } else {
      return IgnoreStep(length);
    }
  }
  if (field != 2 || digits == 0) return IgnoreStep(length);
  auto e = SgrMouse(values[0], values[1], values[2], last == 'M');
  return e ? MouseStep(length, *e) : IgnoreStep(length);
}

// bytes[pos..] == ESC [ <: runs to its final byte as any CSI sequence does.
Step ParseSgrMouse(std::string_view bytes, size_t pos, bool final) {
  size_t i = pos + 3;
  while (i < bytes.size() && i - pos < MaxSequence) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c >= 0x40 && c <= 0x7E)
      return FinishSgrMouse(bytes.substr(pos + 3, i - pos - 3), static_cast<char>(c), i - pos + 1);
    if (c < 0x20 || c > 0x7E) return IgnoreStep(i - pos);  // broken off: drop what came
    ++i;
  }
  if (i - pos >= MaxSequence) return IgnoreStep(i - pos);
  return final ? IgnoreStep(i - pos) : IncompleteStep();
}

// bytes[pos] == ESC, bytes[pos + 1] == '['.
Step ParseCsi(std::string_view bytes, size_t pos, bool final) {
  size_t i = pos + 2;
  if (i < bytes.size() && bytes[i] == '<') return ParseSgrMouse(bytes, pos, final);
  if (i < bytes.size() && bytes[i] == 'M') {  // the older mouse form: three raw bytes follow
    if (bytes.size() - pos >= 6) return IgnoreStep(6);
    return final ? IgnoreStep(bytes.size() - pos) : IncompleteStep();
  }
  if (i < bytes.size() && bytes[i] == '[') {  // Linux console F1-F5: ESC [ [ A..E
    if (i + 1 >= bytes.size()) return final ? IgnoreStep(3) : IncompleteStep();
    char c = bytes[i + 1];
    if (c >= 'A' && c <= 'E') return KeyStep(4, ExtKey(static_cast<uint8_t>(key::F1 + (c - 'A'))));
    return IgnoreStep(4);
  }
  size_t paramStart = i;
  while (i < bytes.size() && i - pos < MaxSequence) {
    auto c = static_cast<unsigned char>(bytes[i]);
    if (c == '$' || (c >= 0x40 && c <= 0x7E))
      return FinishCsi(bytes.substr(paramStart, i - paramStart), static_cast<char>(c), i - pos + 1);
    if (c < 0x20 || c > 0x7E) return IgnoreStep(i - pos);  // broken off: drop what came
    ++i;
  }
  if (i - pos >= MaxSequence) return IgnoreStep(i - pos);
  return final ? IgnoreStep(i - pos) : IncompleteStep();
}

// SS3 keypad keys in application mode.
std::optional<KeyCode> KeypadKey(char c) {
  if (c == 'M') return PlainKey(key::Enter);
  if (c >= 'p' && c <= 'y') return PlainKey(static_cast<uint8_t>('0' + (c - 'p')));
  switch (c) {
    case 'j': return PlainKey('*');
    case 'k': return PlainKey('+');
    case 'm': return PlainKey('-');
    case 'n': return PlainKey('.');
    case 'o': return PlainKey('/');
    default: return std::nullopt;
  }
}

// bytes[pos] == ESC, bytes[pos + 1] == 'O'; also "ESC O 5 D" style modifiers.
Step ParseSs3(std::string_view bytes, size_t pos, bool final) {
  size_t i = pos + 2;
  int modifier = 1;
  while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9' && i - pos < 6) modifier = bytes[i++] - '0';
  if (i >= bytes.size()) {
    if (!final) return IncompleteStep();
    return KeyStep(2, ExtKey(key::AltLetter['O' - 'A']));  // typed as Alt-O
  }
  char c = bytes[i];
  size_t length = i - pos + 1;
  if (c >= 'a' && c <= 'd') {  // rxvt Ctrl-arrows
    static constexpr uint8_t arrows[] = {key::Up, key::Down, key::Right, key::Left};
    return KeyStep(length, ExtKey(WithCtrl(arrows[c - 'a'])));
  }
  if (auto k = LetterKey(c)) return KeyStep(length, ExtKey(ModifierHasCtrl(modifier) ? WithCtrl(*k) : *k));
  if (auto k = KeypadKey(c)) return KeyStep(length, *k);
  return KeyStep(2, ExtKey(key::AltLetter['O' - 'A']));  // Alt-O, then whatever follows
}

Step ParseEscape(std::string_view bytes, size_t pos, bool final) {
  if (pos + 1 >= bytes.size()) return final ? KeyStep(1, PlainKey(key::Esc)) : IncompleteStep();
  char next = bytes[pos + 1];
  if (next == '[') return ParseCsi(bytes, pos, final);
  if (next == 'O') return ParseSs3(bytes, pos, final);
  char upper = static_cast<char>(next & ~0x20);
  if (upper >= 'A' && upper <= 'Z') return KeyStep(2, ExtKey(key::AltLetter[upper - 'A']));
  return KeyStep(1, PlainKey(key::Esc));  // the next byte is a key of its own
}

// A UTF-8 character becomes its code-page-437 byte. Characters whose byte is a
// control code (the glyphs of 1-31 and 127) would act as keys, so they are dropped.
Step ParseUtf8(std::string_view bytes, size_t pos, bool final) {
  auto lead = static_cast<unsigned char>(bytes[pos]);
  size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (length == 0) return IgnoreStep(1);
  if (pos + length > bytes.size()) {
    for (size_t i = pos + 1; i < bytes.size(); ++i)
      if ((static_cast<unsigned char>(bytes[i]) & 0xC0) != 0x80) return IgnoreStep(1);
    return final ? IgnoreStep(bytes.size() - pos) : IncompleteStep();
  }
  char32_t cp = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    auto c = static_cast<unsigned char>(bytes[pos + i]);
    if ((c & 0xC0) != 0x80) return IgnoreStep(1);
    cp = (cp << 6) | (c & 0x3F);
  }
  int b = UnicodeToCp437(cp);
  if (b < 128) return IgnoreStep(length);
  return KeyStep(length, PlainKey(static_cast<uint8_t>(b)));
}

Step ParseOne(std::string_view bytes, size_t pos, bool final) {
  auto b = static_cast<unsigned char>(bytes[pos]);
  if (b == key::Esc) return ParseEscape(bytes, pos, final);
  if (b >= 0x80) return ParseUtf8(bytes, pos, final);
  if (b == 0) return KeyStep(1, ExtKey(ScanCtrlAt));
  if (b == 10) return KeyStep(1, PlainKey(key::Enter));
  if (b == 127) return KeyStep(1, PlainKey(key::Backspace));
  return KeyStep(1, PlainKey(b));
}

}  // namespace

DecodedInput DecodeInput(std::string_view bytes, bool final) {
  DecodedInput out;
  size_t pos = 0;
  while (pos < bytes.size()) {
    Step s = ParseOne(bytes, pos, final);
    if (s.outcome == Outcome::Incomplete) break;
    if (s.outcome == Outcome::Event) out.events.push_back(s.event);
    pos += s.length;
  }
  out.consumed = pos;
  return out;
}
