// Terminal input: the decoder never takes more bytes than it was given, takes
// them all once told no more will come, and gives the same keys and mouse reports whether the
// bytes arrive at once or in two pieces split anywhere.
#include <string_view>
#include <vector>

#include "fuzz_input.h"
#include "platform/terminal/key_decoder.h"

namespace {

// Feeds the bytes in two reads, keeping what the first left over, as the
// terminal face does.
std::vector<InputEvent> InTwoPieces(const uint8_t* bytes, size_t size, size_t split) {
  auto first = ExactCopy(bytes, split);
  DecodedInput a = DecodeInput(std::string_view(reinterpret_cast<const char*>(first.get()), split), false);
  FUZZ_CHECK(a.consumed <= split);
  const size_t left = size - a.consumed;
  auto second = ExactCopy(bytes + a.consumed, left);
  DecodedInput b = DecodeInput(std::string_view(reinterpret_cast<const char*>(second.get()), left), true);
  FUZZ_CHECK(b.consumed == left);
  a.events.insert(a.events.end(), b.events.begin(), b.events.end());
  return a.events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const size_t split = data[0] % size;  // the first byte chooses the split
  const uint8_t* bytes = data + 1;
  const size_t count = size - 1;
  auto copy = ExactCopy(bytes, count);
  const std::string_view view(reinterpret_cast<const char*>(copy.get()), count);
  const DecodedInput partial = DecodeInput(view, false);
  FUZZ_CHECK(partial.consumed <= count);
  const DecodedInput whole = DecodeInput(view, true);
  FUZZ_CHECK(whole.consumed == count);
  FUZZ_CHECK(InTwoPieces(bytes, count, split < count ? split : count) == whole.events);
  return 0;
}
