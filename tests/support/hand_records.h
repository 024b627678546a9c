// Records built by hand at their documented offsets, for checking the codecs
// byte for byte.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A length byte and the characters, as a file holds a LenString.
inline void Str(Bytes& b, size_t at, const std::string& text) {
  b[at] = static_cast<uint8_t>(text.size());
  std::memcpy(&b[at + 1], text.data(), text.size());
}

inline void Word(Bytes& b, size_t at, uint16_t v) {
  b[at] = v & 0xFF;
  b[at + 1] = v >> 8;
}

// What an encoder writes for a record of `size` bytes; fails the test when it
// writes past the record.
template <typename Encode, typename Record>
Bytes Encoded(Encode encode, const Record& record, size_t size) {
  Bytes out(size + 1, 0xAA);  // one guard byte behind the record
  encode(record, out.data());
  EXPECT_EQ(out[size], 0xAA) << "encoder wrote past the record";
  out.pop_back();
  return out;
}
