// Pieces the installer's files share among themselves.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// Black on light grey on a box's frame row, from column `left`.
void WriteOnFrameRow(int left, int right, int row, std::string_view text);
// Acts on the chosen SETUP OPTIONS item; true when the menu loop ends.
bool ActOnMenuItem();

struct FinalMessage {
  int row;
  std::string text;
};
// The final screen's lines for the flags as they stand.
std::vector<FinalMessage> FinalMessages();
void ShowFinalScreen();

// Records the first failure: sets the error flag and keeps its description.
void NoteFailure(const std::string& what, int dosError);
// Writes Installer.Config as CALVORNA.CFG in the start directory; false (with
// the failure noted) when it did not reach the disk.
bool WriteConfigFile();
