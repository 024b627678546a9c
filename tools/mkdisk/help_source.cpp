/*
 * Turns the lines of one help page into DOS text, checking the row count first and then each
 * line's characters and width. It stops at the first problem, and bytes may then hold the lines
 * before it, so the caller must drop them when the result is false.
 */
#include "tools/mkdisk/help_source.h"

bool BuildHelpPage(const std::string& file, const std::vector<std::string>& lines, std::string& bytes,
                   SourceError& error) {
  error = {file, 0, ""};
  if (static_cast<int>(lines.size()) > HelpPageRows) {
    error.line = HelpPageRows + 1;
    error.message = "page has " + std::to_string(lines.size()) + " lines, at most " +
                    std::to_string(HelpPageRows) + " fit the help window";
    return false;
  }
  if (lines.empty()) {
    error.message = "page is empty";
    return false;
  }
  bytes.clear();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = TrimRight(lines[i]);
    // Set before the checks so both failures below report this line; after success it still holds
    // the last line number.
    error.line = static_cast<int>(i) + 1;
    // Ctrl-Z would end the page early and other control bytes act on the
    // console, so only plain characters are allowed.
    if (!IsPlainText(line)) {
      error.message = "line holds a tab, control or non-ASCII character";
      return false;
    }
    if (static_cast<int>(line.size()) > HelpPageWidth) {
      error.message = "line is " + std::to_string(line.size()) + " characters long, at most " +
                      std::to_string(HelpPageWidth) + " fit the help window";
      return false;
    }
    bytes += line;
    bytes += "\r\n";
  }
  return true;
}
