#include "recipes/records.h"

#include <algorithm>
#include <cstring>

std::string GetLenString(const uint8_t* in, int cap) {
  int length = std::min<int>(in[0], cap);
  return std::string(reinterpret_cast<const char*>(in + 1), length);
}

void PutLenString(uint8_t* out, int cap, const std::string& text) {
  int length = std::min<int>(static_cast<int>(text.size()), cap);
  std::memset(out, 0, cap + 1);
  out[0] = static_cast<uint8_t>(length);
  std::memcpy(out + 1, text.data(), length);
}

uint16_t GetWord(const uint8_t* in) { return static_cast<uint16_t>(in[0] | (in[1] << 8)); }

void PutWord(uint8_t* out, uint16_t value) {
  out[0] = static_cast<uint8_t>(value & 0xFF);
  out[1] = static_cast<uint8_t>(value >> 8);
}

int16_t GetInt16(const uint8_t* in) { return static_cast<int16_t>(GetWord(in)); }

void PutInt16(uint8_t* out, int16_t value) { PutWord(out, static_cast<uint16_t>(value)); }
