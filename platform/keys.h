// Key codes as the old keyboard service delivered them: a plain key is its
// character code; an extended key is a 0 followed by one of these scan codes.
#pragma once
#include <cstdint>

namespace key {
constexpr uint8_t Backspace = 8;
constexpr uint8_t Tab = 9;
constexpr uint8_t Enter = 13;
constexpr uint8_t Esc = 27;

// Scan codes of extended keys.
constexpr uint8_t ShiftTab = 15;
constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63;
constexpr uint8_t F6 = 64, F7 = 65, F8 = 66, F9 = 67, F10 = 68;
constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77;
constexpr uint8_t End = 79, Down = 80, PgDn = 81, Ins = 82, Del = 83;
constexpr uint8_t CtrlLeft = 115, CtrlRight = 116, CtrlEnd = 117;
constexpr uint8_t CtrlPgDn = 118, CtrlHome = 119, CtrlPgUp = 132;

// Alt+letter scan codes, indexed by letter - 'A'.
constexpr uint8_t AltLetter[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                   49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};

constexpr uint8_t Ctrl(char letter) { return static_cast<uint8_t>((letter | 0x20) - 'a' + 1); }
}  // namespace key

// One key as the platform delivers it: ch != 0 is a plain key; ch == 0 is an
// extended key identified by scan.
struct KeyCode {
  uint8_t ch = 0;
  uint8_t scan = 0;
  bool operator==(const KeyCode&) const = default;
};

inline KeyCode PlainKey(uint8_t ch) { return KeyCode{ch, 0}; }
inline KeyCode ExtKey(uint8_t scan) { return KeyCode{0, scan}; }
