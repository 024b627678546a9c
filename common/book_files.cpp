/*
 * Builds the recipe file names and paths by plain joining, so the program paths must already end
 * with a backslash.
 */
#include "common/book_files.h"

#include "common/program_state.h"

int DataDiskNumber(int dataDisk) { return (dataDisk == 1 || dataDisk == 2) ? dataDisk : 3; }

std::string DataFileName(int dataDisk) { return "RECIPE" + std::to_string(DataDiskNumber(dataDisk)) + ".DAT"; }

std::string IndexFilePath() { return Program.ProgramPath + "RECIPE.INX"; }

std::string DataFilePath(int dataDisk) { return Program.DataPath + DataFileName(dataDisk); }
