// The recipe book's binary records and their byte codecs.
//
// Every codec works field by field at fixed offsets, integers little-endian;
// an encoder writes exactly the record's size, a decoder reads exactly it.
//
// A LenString length byte above the field's capacity counts as the
// capacity: only the field's own bytes are ever read. Writers fill the bytes
// after the text with 0 and cut a longer text to the capacity.
#pragma once
#include <cstdint>
#include <string>

// --- LenString fields ---
// Reads a LenString of capacity `cap` at `in` (cap + 1 bytes).
std::string GetLenString(const uint8_t* in, int cap);
// Writes `text` as a LenString of capacity `cap` at `out` (cap + 1 bytes).
void PutLenString(uint8_t* out, int cap, const std::string& text);
int16_t GetInt16(const uint8_t* in);
void PutInt16(uint8_t* out, int16_t value);
uint16_t GetWord(const uint8_t* in);
void PutWord(uint8_t* out, uint16_t value);
