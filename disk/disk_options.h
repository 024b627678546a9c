// The Disk options module: change the current drive and directory, show the
// disk's figures, list files by mask, switch colour on or off.
#pragma once
#include <string>
#include <vector>

constexpr int DiskOptionCount = 5;
// Item texts carry their own padding.
extern const std::vector<std::string> DiskOptionTable;

// Module state: the highlighted option, 1 to 5; set to 1 on every entry.
struct DiskOptionsState {
  int Option = 1;
};
extern DiskOptionsState DiskOptions;
void ResetDiskOptions();

// The module's entry from the main menu (Program.ActiveModule already 5);
// returns when the cook leaves with Esc or EXIT TO MAIN.
void DiskOptionsMenu();
// The full-screen frame with its title and credit row.
void DiskOptionsScreen();
// The title plate and the options box; leaves the option bar's window active.
void DiskOptionsPanel();
// CHANGE PATH: the SELECT NEW PATH dialog.
void SelectNewPath();
// DISK STATISTICS: the DISK INFORMATION box, or DISK NOT READY.
void ShowDiskInformation();
