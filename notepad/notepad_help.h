// The notepad's keyboard help: three pages from the program directory in the
// notepad's colours, framed over its text. Sets Notepad.Mode to editing (Esc)
// or the options panel (F10, Left, Right) and puts the text back itself.
#pragma once

void NotepadHelpViewer();
