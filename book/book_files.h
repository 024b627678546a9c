// The book's files by name, for every program that opens, copies or installs
// it: the one table of their names, and where each lies.
//
// Storage place of a slot: data disk 1 selects RECIPE1.DAT, 2 RECIPE2.DAT and
// every other number RECIPE3.DAT.
#pragma once
#include <string>
#include <vector>

constexpr int RecipeRecordSize = 1480;       // one recipe of a data file
constexpr int RecipeIndexRecordSize = 4853;  // the one record of RECIPE.INX

namespace bookfile {

inline constexpr const char* Config = "CALVORNA.CFG";   // where the programs start
inline constexpr const char* ProgramExe = "CALVORNA.EXE";
inline constexpr const char* SetupExe = "CVNSETUP.EXE";
inline constexpr const char* Index = "RECIPE.INX";      // in ProgramPath
inline constexpr const char* Plan = "MENU.DAT";         // in ProgramPath
inline constexpr const char* Glossary = "GLOSSARY.DAT"; // in ProgramPath
inline constexpr const char* Logo = "CVNLOG.ASC";       // in ProgramPath

// The keyboard help pages KEYBRD0.HLP to KEYBRD9.HLP, KEYBRD11.HLP and
// KEYBRD12.HLP, in number order.
std::vector<std::string> HelpPages();
std::string HelpPage(int number);  // "KEYBRD4.HLP"
bool IsHelpPage(const std::string& name);

// The files whose change is a new version of the book (book_version.h).
std::vector<std::string> VersionedFiles();

}  // namespace bookfile

std::string DataFileName(int dataDisk);  // "RECIPE1.DAT" .. "RECIPE3.DAT"
int DataDiskNumber(int dataDisk);        // 1, 2 or 3
// The notes file of a slot, beside RECIPE.INX, for what did not fit in its
// record: "RCP07.TXT".
std::string NotesFileName(int slot);
// Program.ProgramPath + RECIPE.INX, MENU.DAT or GLOSSARY.DAT, and
// Program.DataPath + DataFileName.
std::string IndexFilePath();
std::string PlanFilePath();
std::string GlossaryFilePath();
std::string DataFilePath(int dataDisk);
