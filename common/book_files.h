// The recipe book's files on the program and data disks, as the book, the
// disk prompts and the installer all name and size them.
//
// Storage place of a slot: data disk 1 selects RECIPE1.DAT, 2 RECIPE2.DAT and
// every other number RECIPE3.DAT.
#pragma once
#include <string>

constexpr int RecipeRecordSize = 1480;       // one recipe of a data file
constexpr int RecipeIndexRecordSize = 4853;  // the one record of RECIPE.INX

std::string DataFileName(int dataDisk);  // "RECIPE1.DAT" .. "RECIPE3.DAT"
int DataDiskNumber(int dataDisk);        // 1, 2 or 3
// Program.ProgramPath + "RECIPE.INX" and Program.DataPath + DataFileName.
std::string IndexFilePath();
std::string DataFilePath(int dataDisk);
