// The notepad's plain-text file format: lines separated by CR LF. On reading a
// CR ends a line and an LF right after it belongs to that line end; a lone LF
// or a tab is an ordinary character; byte 26 or the end of the file ends the
// text. Lines longer than the editor's width are word-wrapped as they load.
#pragma once
#include <string>
#include <vector>

constexpr int NoteLineWidth = 79;
constexpr int NoteMaxLines = 800;

// Splits bytes into lines (lines[k - 1] is line k; never empty). False when
// the text needs more than NoteMaxLines lines; a line end after the last
// allowed line is accepted and starts no further line.
bool ParseNotepadText(const std::string& bytes, std::vector<std::string>& lines);
// True when the bytes before the first byte 26 hold no NUL and no control
// byte other than tab, line feed, form feed and carriage return: what the
// notepad may open, and so save over.
bool IsNotepadText(const std::string& bytes);
// Lines 1 to lineCount with CR LF between them, none after the last.
std::string FormatNotepadText(const std::vector<std::string>& lines, int lineCount);
