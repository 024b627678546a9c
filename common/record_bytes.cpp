/*
 * Packs and unpacks text and integers one byte at a time, low byte first, so the result does not
 * depend on the host's byte order.
 */
#include "common/record_bytes.h"

#include <algorithm>
#include <cstring>

std::string GetLenString(const uint8_t* in, int cap) {
  // Clipping to the capacity keeps an oversized length byte from reading past the field.
  int length = std::min<int>(in[0], cap);
  return std::string(reinterpret_cast<const char*>(in + 1), length);
}

void PutLenString(uint8_t* out, int cap, const std::string& text) {
  int length = std::min<int>(static_cast<int>(text.size()), cap);
  // Clears the whole field first, so no old bytes remain behind a shorter text.
  std::memset(out, 0, cap + 1);
  out[0] = static_cast<uint8_t>(length);
  std::memcpy(out + 1, text.data(), length);
}

// The bytes 0x34, 0x12 give 0x1234.
uint16_t GetWord(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

void PutWord(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value & 0xFF);
  out[1] = static_cast<uint8_t>(value >> 8);
}

int16_t GetInt16(const uint8_t* in) { return static_cast<int16_t>(GetWord(in)); }

void PutInt16(uint8_t* out, int16_t value) { PutWord(out, static_cast<uint16_t>(value)); }

int32_t GetInt32(const uint8_t* in) {
  uint32_t value = GetWord(in) | (static_cast<uint32_t>(GetWord(in + 2)) << 16);
  return static_cast<int32_t>(value);
}

void PutInt32(uint8_t* out, int32_t value) {
  uint32_t bits = static_cast<uint32_t>(value);
  PutWord(out, static_cast<uint16_t>(bits & 0xFFFF));
  PutWord(out + 2, static_cast<uint16_t>(bits >> 16));
}
