/*
 * Turns the raw bytes of a source file into lines, and cleans or tests single strings for a
 * parser. ReadTextFile opens in binary mode, so the CR of a CR LF is still there for SplitLines to
 * drop.
 */
#include "tools/mkdisk/source_text.h"

#include <fstream>
#include <sstream>

std::string FormatError(const SourceError& error) {
  std::string where = error.file;
  if (error.line > 0) where += ":" + std::to_string(error.line);
  return where + ": " + error.message;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    // Empty lines in the middle are kept, so index + 1 is the line number: "a\n\nb" gives "a", "",
    // "b".
    start = end + 1;
  }
  return lines;
}

bool ReadTextFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  // An empty file sets failbit on `all`, not badbit on `in`, so it reads as empty text and not as
  // a failure.
  if (in.bad()) return false;
  text = all.str();
  return true;
}

std::string Trim(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string TrimRight(std::string_view text) {
  size_t last = text.find_last_not_of(" \t");
  if (last == std::string_view::npos) return {};
  return std::string(text.substr(0, last + 1));
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

bool IsPlainText(std::string_view text) {
  for (char c : text)
    if (c < ' ' || c > '~') return false;
  return true;
}

// A '#' after leading blanks is content, as only line[0] is tested.
bool IsCommentOrBlank(std::string_view line) {
  return line.empty() || line[0] == '#' || Trim(line).empty();
}
