/*
 * Holds the program until a recipe book file can be found, asking for the disk that carries it.
 * Each wait tests for the file first, so nothing is drawn when the disk is already in place.
 * Otherwise it draws the box, waits for a key and tests again; the loop ends only when the file is
 * there.
 */
#include "screen/disk_prompts.h"

#include <string>

#include "book/book_files.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/write_at.h"

namespace {

void WaitForDiskKey() {
  kbd::WaitForKey();
  FlushKeys();
}

// A path that starts with C: gives C; an empty path has no first character to read and gives a
// blank.
char DriveLetter(const std::string& path) { return path.empty() ? ' ' : path[0]; }

}  // namespace

void WaitForProgramDisk() {
  while (!RecordFileExists(IndexFilePath(), RecipeIndexRecordSize)) {
    ClearWholeScreen();
    DialogBox(10, 7, 71, 14, "                      DISK MESSAGE");
    Beep();
    con::TextColor(color::White);
    con::GotoXY(1, 2);
    con::Write(std::string("    Insert Calvorna Recipe PROGRAM disk into drive ") + DriveLetter(Program.ProgramPath));
    con::ClrEol();
    con::WriteLn();
    con::Write("               strike key when ready...");
    con::ClrEol();
    WaitForDiskKey();
  }
}

void WaitForDataDisk(int dataDisk) {
  while (!RecordFileExists(DataFilePath(dataDisk), RecipeRecordSize)) {
    ClearWholeScreen();
    DialogBox(10, 7, 71, 13, "                      DISK MESSAGE");
    Beep();
    con::TextColor(color::White);
    con::GotoXY(1, 2);
    con::Write("  Insert DATA DISK" + std::to_string(dataDisk) + " into drive " + DriveLetter(Program.DataPath) +
               " and strike any key...");
    con::ClrEol();
    WaitForDiskKey();
  }
}
