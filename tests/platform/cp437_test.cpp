/*
 * Checks the code page 437 table in both directions and the UTF-8 encoder. The forward table must
 * give each byte from 1 to 255 a character of its own, because the reverse lookup can name only
 * one byte for a character.
 */
#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(Cp437, EveryByteHasItsOwnGlyphAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because byte 0 draws the same blank as byte 32 and would count as a repeat.
  for (int b = 1; b < 256; ++b) {
    char32_t cp = Cp437ToUnicode[b];
    EXPECT_NE(cp, 0u) << "byte " << b;
    EXPECT_TRUE(seen.insert(cp).second) << "byte " << b << " repeats a glyph";
    EXPECT_EQ(UnicodeToCp437(cp), b) << "byte " << b;
  }
}

TEST(Cp437, KnownGlyphs) {
  const std::pair<int, char32_t> known[] = {
      {0, U' '},      {1, U'☺'},      {7, U'•'},      {24, U'↑'},     {25, U'↓'},
      {26, U'→'},     {27, U'←'},     {32, U' '},     {65, U'A'},     {126, U'~'},
      {127, U'⌂'},    {128, U'Ç'},    {130, U'é'},    {171, U'½'},    {176, U'░'},
      {179, U'│'},    {186, U'║'},    {191, U'┐'},    {192, U'└'},    {196, U'─'},
      {201, U'╔'},    {217, U'┘'},    {218, U'┌'},    {219, U'█'},    {220, U'▄'},
      {221, U'▌'},    {222, U'▐'},    {223, U'▀'},    {224, U'α'},    {227, U'π'},
      {248, U'°'},    {254, U'■'},    {255, U'\u00A0'},
  };
  for (const auto& [b, cp] : known) EXPECT_EQ(Cp437ToUnicode[b], cp) << "byte " << b;
}

TEST(Cp437, ReverseLookup) {
  EXPECT_EQ(UnicodeToCp437(U' '), 32);  // not the 0 that also draws blank
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
  // This is U+0100, whose low byte is 0, so a lookup by the low byte alone would wrongly find a
  // match.
  EXPECT_EQ(UnicodeToCp437(U'Ā'), -1);
}

TEST(Cp437, Utf8Encoding) {
  // One character for each UTF-8 length, from one byte to four.
  const std::pair<char32_t, const char*> cases[] = {
      {U'A', "A"}, {U'é', "\xc3\xa9"}, {U'─', "\xe2\x94\x80"}, {U'🍳', "\xf0\x9f\x8d\xb3"}};
  for (const auto& [cp, bytes] : cases) {
    std::string out;
    AppendUtf8(out, cp);
    EXPECT_EQ(out, bytes) << static_cast<uint32_t>(cp);
  }
}

}  // namespace
