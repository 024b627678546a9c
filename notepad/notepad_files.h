// Loading and saving the notepad's text under Program.NotepadFileName, with
// the boxes that tell the cook how it went.
#pragma once
#include <string>

// An empty text bound to Program.NotepadFileName; the text counts as saved.
void NewText();
// Loads name into the buffer. Failed: the file cannot be opened or is too
// large; NotText: it is no text file (a book file, a program), which the
// notepad must never save over. Either after its box, and an empty text then
// stands.
enum class TextLoad { Loaded, Failed, NotText };
TextLoad LoadTextFile(const std::string& name);

// Save statuses: 'S' saved, 'C' cannot create, 'D' drive not ready,
// 'E' write failed, 'I' not enough free space, 'T' the file there is no text
// file; 'N' the cook said no.
char WriteText();
// Asks, checks the free space, writes; a failure is shown in its box and
// leaves the text marked as changed.
char SaveTextFile();
