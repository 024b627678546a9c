// One input as the platform delivers it: a key, a mouse report or a new
// terminal size. The faces produce them; kbd queues the keys and clicks.
#pragma once
#include <cstdint>

#include "platform/keys.h"

enum class MouseAction : uint8_t { Press, Release, WheelUp, WheelDown };

// A report on one screen cell: col 1..80, row 1..25, whatever window is set.
struct MouseReport {
  MouseAction action = MouseAction::Press;
  uint8_t button = 0;  // Press and Release: 0 left, 1 middle, 2 right
  int col = 0, row = 0;
  int64_t atMs = 0;  // the host's clock when it came, so double clicks follow the virtual clock in tests
  bool operator==(const MouseReport&) const = default;
};

enum class InputKind : uint8_t { Key, Mouse, Resize };

struct InputEvent {
  InputKind kind = InputKind::Key;
  KeyCode key{};          // Key; all zero otherwise, which no key is
  MouseReport mouse{};    // Mouse
  int cols = 0, rows = 0;  // Resize: the terminal's size now
  bool operator==(const InputEvent&) const = default;
};

inline InputEvent KeyEvent(KeyCode k) { return InputEvent{InputKind::Key, k, {}, 0, 0}; }
inline InputEvent MouseEvent(MouseAction action, int col, int row, uint8_t button = 0) {
  return InputEvent{InputKind::Mouse, {}, MouseReport{action, button, col, row, 0}, 0, 0};
}
inline InputEvent ResizeEvent(int cols, int rows) { return InputEvent{InputKind::Resize, {}, {}, cols, rows}; }

inline bool IsKey(const InputEvent& e) { return e.kind == InputKind::Key; }
inline bool IsMouse(const InputEvent& e, MouseAction action) {
  return e.kind == InputKind::Mouse && e.mouse.action == action;
}
// A press of the left button: what the program calls a click.
inline bool IsClick(const InputEvent& e) { return IsMouse(e, MouseAction::Press) && e.mouse.button == 0; }
