// Reading the plain-text sources of the program disk: lines with their
// numbers, and errors that name the file and line the author has to fix.
#pragma once
#include <string>
#include <string_view>
#include <vector>

struct SourceError {
  std::string file;
  int line = 0;  // 0: the file as a whole
  std::string message;
};

// "file:line: message", or "file: message" when no line is known.
std::string FormatError(const SourceError& error);

// Splits text into lines; LF or CR LF ends a line, a final line end adds no
// empty line.
std::vector<std::string> SplitLines(std::string_view text);

// False when the file cannot be read.
bool ReadTextFile(const std::string& path, std::string& text);

std::string Trim(std::string_view text);
std::string TrimRight(std::string_view text);
std::string Upper(std::string_view text);

// Blank to '~': what the old screen and printer show the same everywhere.
bool IsPlainText(std::string_view text);

// Comments start with '#' in column 1; blank lines carry nothing either.
bool IsCommentOrBlank(std::string_view line);
