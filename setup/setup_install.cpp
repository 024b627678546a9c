/*
 * Saves the setup and, when the program drive is a hard disk, makes the install directory and
 * copies the install list into it. CALVORNA.CFG is written in the start directory first because it
 * is itself on the list and is copied from there. The first failure goes to NoteFailure and stops
 * the rest. The same list gives the space figure against which the drive dialog measures a disk.
 */
#include "setup/setup_install.h"

#include <algorithm>
#include <vector>

#include "book/book_copy.h"
#include "book/book_files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "setup/setup_config.h"
#include "setup/setup_drive.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace {

std::string Destination() { return std::string(1, Installer.Config.ProgramDrive) + ":\\" + Installer.Config.InstallDir; }

void DrawProgressBox() {
  DialogBox(9, 15, 72, 21, "         CALVORNA KITCHEN INSTALLATION IN PROGRESS");
  WriteOnFrameRow(11, 70, 20, "                      Please stand by... ");
  con::Window(12, 17, 69, 19);
  con::TextBackground(color::Black);
  con::TextColor(color::White);
  SetCursorVisible(false);
}

void ShowCopyingLine() {
  const std::string dest = Destination();
  con::ClrScr();
  // Roughly centres the line: C:\CALVORNA has 11 characters, so (42 - 11) / 2 gives column 15. A
  // long path would give 0 or less, hence the floor of 1.
  con::GotoXY(std::max(1, (42 - static_cast<int>(dest.size())) / 2), 2);
  con::Write(" Copying files to " + dest);
}

// True means failure, with the reason in `error`.
bool CopyOne(const InstallFile& file, int& error) {
  const std::string source = JoinDir(Installer.StartDir, file.name);
  const std::string target = JoinDir(Destination(), file.name);
  return file.text ? CopyTextFile(source, target, error) : CopyBinaryFile(source, target, error);
}

void AskForDataDisk(int disk) {
  WaitForDataDisk(disk);
  SetupHeader();
  SetupOptionsScreen();
  DrawSetupOptionsBar();
  DrawProgressBox();
  ShowCopyingLine();
}

void CopyAllFiles() {
  for (const InstallFile& file : InstallFiles()) {
    if (Installer.ErrorFlag) return;  // an earlier step failed: nothing may pass as installed
    if (file.dataDisk != 0) AskForDataDisk(file.dataDisk);
    int error = doserr::None;
    if (CopyOne(file, error)) {
      NoteFailure("Cannot copy " + file.name + " to " + Destination(), error);
      return;
    }
  }
}

}  // namespace

std::vector<InstallFile> InstallFiles() {
  std::vector<InstallFile> files = {{bookfile::Config}, {bookfile::ProgramExe}, {bookfile::Logo, true}, {bookfile::Index}};
  for (const std::string& page : bookfile::HelpPages()) files.push_back({page, true});
  files.push_back({bookfile::Glossary});
  // The numbered data files come last, so the prompts for their disks start only after the other
  // files have been copied.
  for (int disk = 1; disk <= 3; ++disk) files.push_back({DataFileName(disk), false, disk});
  return files;
}

int64_t InstallFilesBytes() {
  int64_t total = 0;
  for (const InstallFile& file : InstallFiles()) {
    dos::SearchRec found;
    // A configuration file that is not there yet still counts, since Install writes it before the
    // copy.
    if (dos::FindFirst(JoinDir(Installer.StartDir, file.name), 0, found) == doserr::None)
      total += found.size;
    else if (file.name == bookfile::Config)
      total += ConfigRecordSize;
  }
  return total;
}

int64_t InstallSpaceNeeded() { return std::max(InstallBytesNeeded, InstallFilesBytes()); }

void Install() {
  Beep();
  DrawProgressBox();
  con::GotoXY(2, 2);
  con::Write("    Creating Calvorna Kitchen configuration file...");
  con::ClrEol();
  spk::Delay(1000);
  if (!WriteConfigFile()) return;
  if (DriveNumber(Installer.Config.ProgramDrive) == 0) return;  // a floppy layout
  Beep();
  ShowCopyingLine();
  const std::string dest = Destination();
  // An error from MakeDir or ChangeDir ends the installation before a file is copied.
  int error = dos::MakeDir(dest);
  if (error == doserr::None) error = dos::ChangeDir(dest);
  if (error != doserr::None) {
    NoteFailure("Cannot create " + dest, error);
    return;
  }
  CopyAllFiles();
}
