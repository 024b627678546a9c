// Terminal input bytes -> DOS key codes. Pure: the caller keeps the bytes that
// were not consumed and owns the Esc timeout, passing final = true once no more
// bytes came in time, so a lone or truncated sequence is then taken as typed.
#pragma once
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/keys.h"

struct DecodedKeys {
  std::vector<KeyCode> keys;
  size_t consumed = 0;  // bytes used; the rest may be the start of a sequence
};

// Accepts the sequences of the common terminals alike (xterm, tmux, screen,
// rxvt, the Linux console), whatever TERM says.
DecodedKeys DecodeKeys(std::string_view bytes, bool final);
