// Terminal keys: the decoder never takes more bytes than it was given, takes
// them all once told no more will come, and gives the same keys whether the
// bytes arrive at once or in two pieces split anywhere.
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/terminal/key_decoder.h"

namespace {

// Feeds the bytes in two reads, keeping what the first left over, as the
// terminal face does.
std::vector<KeyCode> InTwoPieces(const uint8_t* bytes, size_t size, size_t split) {
  auto first = ExactCopy(bytes, split);
  DecodedKeys a = DecodeKeys(std::string_view(reinterpret_cast<const char*>(first.get()), split), false);
  FUZZ_CHECK(a.consumed <= split);
  const size_t left = size - a.consumed;
  auto second = ExactCopy(bytes + a.consumed, left);
  DecodedKeys b = DecodeKeys(std::string_view(reinterpret_cast<const char*>(second.get()), left), true);
  FUZZ_CHECK(b.consumed == left);
  a.keys.insert(a.keys.end(), b.keys.begin(), b.keys.end());
  return a.keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = data[0] % size;  // the first byte chooses the split
  const uint8_t* bytes = data + 1;
  const size_t count = size - 1;
  auto copy = ExactCopy(bytes, count);
  const std::string_view view(reinterpret_cast<const char*>(copy.get()), count);
  const DecodedKeys partial = DecodeKeys(view, false);
  FUZZ_CHECK(partial.consumed <= count);
  const DecodedKeys whole = DecodeKeys(view, true);
  FUZZ_CHECK(whole.consumed == count);
  FUZZ_CHECK(InTwoPieces(bytes, count, split < count ? split : count) == whole.keys);
  return 0;
}
