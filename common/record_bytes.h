// The byte fields every binary record is made of: LenStrings (a length byte,
// then the text in a field of fixed capacity) and little-endian integers.
// Every record codec of the program and the installer is built from these.
#pragma once
#include <cstdint>
#include <string>

// Reads a LenString of capacity `cap` at `in` (cap + 1 bytes).
std::string GetLenString(const uint8_t* in, int cap);
// Writes `text` as a LenString of capacity `cap` at `out` (cap + 1 bytes).
void PutLenString(uint8_t* out, int cap, const std::string& text);
int16_t GetInt16(const uint8_t* in);
void PutInt16(uint8_t* out, int16_t value);
uint16_t GetWord(const uint8_t* in);
void PutWord(uint8_t* out, uint16_t value);
int32_t GetInt32(const uint8_t* in);
void PutInt32(uint8_t* out, int32_t value);
