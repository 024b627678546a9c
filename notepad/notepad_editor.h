// The notepad's editing key loop: the text area's keys, the page keys, Ins,
// and the switch between editing, the keyboard help and the options panel.
#pragma once
#include <cstdint>

// Runs until the options panel sets the quit flag; starts in the panel.
void NotepadKeyLoop();
// PgUp, PgDn, Ctrl-PgUp or Ctrl-PgDn; false for any other scan code.
bool NotepadPageKey(uint8_t scan);
