// Loading and saving the notepad's text under Program.NotepadFileName, with
// the boxes that tell the cook how it went.
#pragma once
#include <string>

// An empty text bound to Program.NotepadFileName; the text counts as saved.
void NewText();
// Loads name into the buffer; false (the load error flag set) when the file
// cannot be opened or is too large, after its box. An empty text then stands.
bool LoadTextFile(const std::string& name);

// Save statuses: 'S' saved, 'C' cannot create, 'D' drive not ready,
// 'E' write failed, 'I' not enough free space; 'N' the cook said no.
char WriteText();
// Asks, checks the free space, writes; a failure is shown in its box and
// leaves the text marked as changed.
char SaveTextFile();
