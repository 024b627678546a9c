#include "notepad/notepad_text.h"

namespace {

// A character arriving at a full line: the line's last word moves down with
// it unless the character is a blank, which then starts the next line. A line
// without any blank stays whole.
void WrapInto(std::vector<std::string>& lines, char ch) {
  std::string& full = lines.back();
  std::string carried;
  if (ch != ' ') {
    const size_t blank = full.rfind(' ');
    if (blank != std::string::npos) {
      carried = full.substr(blank + 1);
      full.resize(blank + 1);
    }
  }
  lines.push_back(carried + ch);
}

}  // namespace

bool ParseNotepadText(const std::string& bytes, std::vector<std::string>& lines) {
  lines.assign(1, std::string());
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n && bytes[i] != 26) {
    if (static_cast<int>(lines.size()) > NoteMaxLines) return false;
    const char ch = bytes[i++];
    if (ch == '\r') {
      lines.emplace_back();
      if (i < n && bytes[i] == '\n') ++i;
    } else if (static_cast<int>(lines.back().size()) < NoteLineWidth) {
      lines.back().push_back(ch);
    } else {
      WrapInto(lines, ch);
    }
  }
  if (static_cast<int>(lines.size()) <= NoteMaxLines) return true;
  // The line end of the last allowed line: nothing follows it.
  if (static_cast<int>(lines.size()) == NoteMaxLines + 1 && lines.back().empty()) {
    lines.pop_back();
    return true;
  }
  return false;
}

bool IsNotepadText(const std::string& bytes) {
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b == 26) return true;
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\f' && b != '\r') return false;
  }
  return true;
}

std::string FormatNotepadText(const std::vector<std::string>& lines, int lineCount) {
  std::string out;
  for (int k = 1; k <= lineCount; ++k) {
    if (k > 1) out += "\r\n";
    out += lines[k - 1];
  }
  return out;
}
