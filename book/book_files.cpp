/*
 * Builds the book's file names and joins them to the directories in Program. Paths are put
 * together anew at each call, so they follow the current ProgramPath and DataPath, which must
 * already end in a backslash.
 */
#include "book/book_files.h"

#include <cstdio>

#include "common/program_state.h"

namespace bookfile {

std::string HelpPage(int number) { return "KEYBRD" + std::to_string(number) + ".HLP"; }

std::vector<std::string> HelpPages() {
  std::vector<std::string> pages;
  for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}) pages.push_back(HelpPage(n));
  return pages;
}

// The match is exact, so keybrd4.hlp and KEYBRD10.HLP are both refused.
bool IsHelpPage(const std::string& name) {
  for (const std::string& page : HelpPages())
    if (page == name) return true;
  return false;
}

std::vector<std::string> VersionedFiles() {
  return {Index, DataFileName(1), DataFileName(2), DataFileName(3), Plan};
}

}  // namespace bookfile

int DataDiskNumber(int dataDisk) { return (dataDisk == 1 || dataDisk == 2) ? dataDisk : 3; }

std::string DataFileName(int dataDisk) { return "RECIPE" + std::to_string(DataDiskNumber(dataDisk)) + ".DAT"; }

// Two digits are a minimum: slot 100 gives RCP100.TXT.
std::string NotesFileName(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "RCP%02d.TXT", slot);
  return name;
}

std::string IndexFilePath() { return Program.ProgramPath + bookfile::Index; }

std::string PlanFilePath() { return Program.ProgramPath + bookfile::Plan; }

std::string GlossaryFilePath() { return Program.ProgramPath + bookfile::Glossary; }

std::string DataFilePath(int dataDisk) { return Program.DataPath + DataFileName(dataDisk); }
