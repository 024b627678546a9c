// The printer command line: words hold no blank or tab, none is empty, and
// together they are the line without its blanks and tabs.
#include <string>

#include "fuzz_input.h"
#include "platform/terminal/printer_sink.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto copy = ExactCopy(data, size);
  const std::string line(reinterpret_cast<const char*>(copy.get()), size);
  std::string joined, expected;
  for (const std::string& word : printer_sink::SplitCommand(line)) {
    FUZZ_CHECK(!word.empty());
    FUZZ_CHECK(word.find_first_of(" \t") == std::string::npos);
    joined += word;
  }
  for (char c : line)
    if (c != ' ' && c != '\t') expected += c;
  FUZZ_CHECK(joined == expected);
  return 0;
}
