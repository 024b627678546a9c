// The keys a test presses, by the names printed on the keycaps.
#pragma once
#include <string>
#include <vector>

#include "platform/keys.h"

// Sorts the keys into two kinds: PlainKey for those that arrive as a character code, ExtKey for
// those told apart by a scan code. Tab is plain but ShiftTab is extended, so they differ in kind
// as well as value. Typed and Then join such codes into a sequence.
inline const KeyCode Enter = PlainKey(key::Enter), Esc = PlainKey(key::Esc), Backspace = PlainKey(key::Backspace),
                     Tab = PlainKey(key::Tab), Space = PlainKey(' '), Plus = PlainKey('+'), Minus = PlainKey('-');
inline const KeyCode Up = ExtKey(key::Up), Down = ExtKey(key::Down), Left = ExtKey(key::Left),
                     Right = ExtKey(key::Right), Home = ExtKey(key::Home), End = ExtKey(key::End),
                     PgUp = ExtKey(key::PgUp), PgDn = ExtKey(key::PgDn), Ins = ExtKey(key::Ins), Del = ExtKey(key::Del),
                     ShiftTab = ExtKey(key::ShiftTab);
inline const KeyCode CtrlHome = ExtKey(key::CtrlHome), CtrlEnd = ExtKey(key::CtrlEnd),
                     CtrlPgUp = ExtKey(key::CtrlPgUp), CtrlPgDn = ExtKey(key::CtrlPgDn);
inline const KeyCode F1 = ExtKey(key::F1), F2 = ExtKey(key::F2), F3 = ExtKey(key::F3), F10 = ExtKey(key::F10);
// An Alt letter is found by its distance from A: 'D' - 'A' is entry 3.
inline const KeyCode CtrlY = PlainKey(key::Ctrl('Y')), AltD = ExtKey(key::AltLetter['D' - 'A']);

// The keys of `text` as typed: a plain key a character.
inline std::vector<KeyCode> Typed(const std::string& text) {
  std::vector<KeyCode> keys;
  // The cast keeps characters above 127 positive where char is signed.
  for (char c : text) keys.push_back(PlainKey(static_cast<uint8_t>(c)));
  return keys;
}

// `keys`, then `last`.
inline std::vector<KeyCode> Then(std::vector<KeyCode> keys, KeyCode last) {
  keys.push_back(last);
  return keys;
}
