// Keyboard help pages: one source file per page, turned into the DOS text
// file the help viewer copies line by line into its window.
#pragma once
#include <string>
#include <vector>

#include "tools/mkdisk/source_text.h"

// The viewer's window is 68 columns by 19 rows and ends every page with a
// blank line and a footer, which leaves 17 rows for the page. A line of 68
// characters would fill its row, the console would wrap, and the line end
// after it would cost a second row, so a line may hold at most 67.
constexpr int HelpPageRows = 17;
constexpr int HelpPageWidth = 67;

// Checks a page and builds its bytes: each line (trailing blanks dropped)
// ended by CR LF. False with the error when the page does not fit.
bool BuildHelpPage(const std::string& file, const std::vector<std::string>& lines, std::string& bytes,
                   SourceError& error);
