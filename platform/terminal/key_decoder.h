// Terminal input bytes -> DOS key codes and mouse reports. Pure: the caller keeps the bytes that
// were not consumed and owns the Esc timeout, passing final = true once no more
// bytes came in time, so a lone or truncated sequence is then taken as typed.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/input_event.h"

struct DecodedInput {
  std::vector<InputEvent> events;  // keys and mouse reports; a report's atMs is left to the caller
  size_t consumed = 0;             // bytes used; the rest may be the start of a sequence
};

// Accepts the sequences of the common terminals alike (xterm, tmux, screen,
// rxvt, the Linux console), whatever TERM says. Mouse reports come in xterm's
// SGR form (ESC [ < b ; col ; row M or m); those outside the 80x25 screen are
// dropped, as are the older forms' reports.
DecodedInput DecodeInput(std::string_view bytes, bool final);
