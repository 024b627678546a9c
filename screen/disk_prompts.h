// The DISK MESSAGE boxes that wait, on a cleared screen, until the cook has
// put the disk with a recipe book file into its drive. Each asks again after
// every key until the file is there with at least one whole record.
#pragma once

// Waits for RECIPE.INX on the program disk (Program.ProgramPath).
void WaitForProgramDisk();
// Waits for the data file of a data disk number (see book_files.h) on
// Program.DataPath.
void WaitForDataDisk(int dataDisk);
