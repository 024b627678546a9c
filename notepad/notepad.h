// The notepad as the main menu sees it: a plain-text editor for the cook's
// notes, opened on Program.NotepadFileName and left through its options panel.
#pragma once
#include <string>

// The module's entry (Program.ActiveModule 3). programPath is where the help
// pages are; currentDirectory is where new files and NONAME.TXT go.
void RunNotepad(const std::string& programPath, const std::string& currentDirectory, bool colorOn);
