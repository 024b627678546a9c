// Notepad text: lines never exceed the editor's width or count, no line
// holds a CR, every character but the blanks a wrap may take survives in
// order, and the lines written out read back as the same lines.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "notepad/notepad_text.h"

namespace {

// What must survive: the text before byte 26 without its line ends (CR, and
// an LF right after a CR) and without blanks.
std::string Kept(const std::string& bytes) {
  std::string kept;
  for (size_t i = 0; i < bytes.size() && bytes[i] != 26; ++i) {
    if (bytes[i] == '\r') {
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
      continue;
    }
    if (bytes[i] != ' ') kept += bytes[i];
  }
  return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto copy = ExactCopy(data, size);
  const std::string bytes(reinterpret_cast<const char*>(copy.get()), size);
  std::vector<std::string> lines;
  if (!ParseNotepadText(bytes, lines)) return 0;
  FUZZ_CHECK(!lines.empty() && lines.size() <= NoteMaxLines);
  std::string joined;
  for (const std::string& line : lines) {
    FUZZ_CHECK(line.size() <= NoteLineWidth);
    FUZZ_CHECK(line.find('\r') == std::string::npos);
    for (char c : line)
      if (c != ' ') joined += c;
  }
  FUZZ_CHECK(joined == Kept(bytes));
  std::vector<std::string> again;
  FUZZ_CHECK(ParseNotepadText(FormatNotepadText(lines, static_cast<int>(lines.size())), again));
  FUZZ_CHECK(again == lines);
  return 0;
}
