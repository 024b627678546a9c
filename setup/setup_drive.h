// The drive menu and the hard-disk letter dialog.
#pragma once

void SelectDriveLayout();
void SelectHardDrive();
int DriveNumber(char letter);  // 'C' 3 .. 'Z' 26, anything else 0
