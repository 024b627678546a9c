// The notepad's options panel: save, create, load, rename, back to editing,
// leave.
#pragma once
#include <string>
#include <vector>

extern const std::vector<std::string> NotepadOptionTable;

// Paints the panel with Notepad.Selection lit; leaves the option bar's window
// active. Also the repaint that the file list asks for before its boxes.
void DrawNotepadOptionsPanel();
// Runs the panel until it sets the next mode (and maybe the quit flag).
void NotepadOptions();
