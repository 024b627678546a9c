#include "setup/setup_install.h"

#include <algorithm>
#include <vector>

#include "common/book_files.h"
#include "platform/console.h"
#include "platform/dos.h"
#include "platform/speaker.h"
#include "screen/colors.h"
#include "screen/disk_prompts.h"
#include "screen/framed_box.h"
#include "screen/printer_channel.h"
#include "setup/setup_config.h"
#include "setup/setup_drive.h"
#include "setup/setup_screens.h"
#include "setup/setup_state.h"

namespace {

constexpr int CopyBlockBytes = 10000;
constexpr size_t LongestTextLine = 255;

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
  con::GotoXY(std::max(1, (42 - static_cast<int>(dest.size())) / 2), 2);
  con::Write(" Copying files to " + dest);
}

// The temporary file sits beside the destination, on the same drive.
std::string TemporaryFor(const std::string& destination) {
  const size_t slash = destination.find_last_of("\\:");
  return destination.substr(0, slash == std::string::npos ? 0 : slash + 1) + "CVNSETUP.$$$";
}

// Writes the blocks that `next` hands out (false at the end, `error` set on a
// failure) into `destination` by way of its temporary file.
template <typename NextBlock>
int WriteThroughTemporary(const std::string& destination, NextBlock next) {
  const std::string temp = TemporaryFor(destination);
  dos::RecordFile out;
  int error = dos::Create(out, temp, 1);
  if (error != doserr::None) return error;
  std::vector<uint8_t> block;
  while (error == doserr::None && next(block, error))
    error = dos::WriteBlock(out, block.data(), static_cast<int>(block.size()));
  const int closed = dos::Close(out);
  if (error == doserr::None) error = closed;
  if (error == doserr::None) error = dos::Rename(temp, destination);
  if (error != doserr::None) dos::Delete(temp);
  return error;
}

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
  std::vector<InstallFile> files = {{"CALVORNA.CFG"}, {"CALVORNA.EXE"}, {"CVNLOG.ASC", true}, {"RECIPE.INX"}};
  for (int n = 0; n <= 12; ++n)
    if (n != 10) files.push_back({"KEYBRD" + IntToText(n) + ".HLP", true});
  files.push_back({"GLOSSARY.DAT"});
  for (int disk = 1; disk <= 3; ++disk) files.push_back({DataFileName(disk), false, disk});
  return files;
}

bool CopyBinaryFile(const std::string& source, const std::string& destination, int& error) {
  dos::RecordFile in;
  error = dos::OpenExisting(in, source, 1, false);
  if (error != doserr::None) return true;
  error = WriteThroughTemporary(destination, [&](std::vector<uint8_t>& block, int& readError) {
    block.resize(CopyBlockBytes);
    int got = 0;
    readError = dos::ReadBlock(in, block.data(), CopyBlockBytes, got);
    block.resize(static_cast<size_t>(got));
    return readError == doserr::None && got > 0;
  });
  dos::Close(in);
  return error != doserr::None;
}

bool CopyTextFile(const std::string& source, const std::string& destination, int& error) {
  std::vector<std::string> lines;
  error = dos::ReadTextLines(source, lines);
  if (error != doserr::None) return true;
  size_t nextLine = 0;
  error = WriteThroughTemporary(destination, [&](std::vector<uint8_t>& block, int&) {
    if (nextLine == lines.size()) return false;
    const std::string line = lines[nextLine++].substr(0, LongestTextLine) + "\r\n";
    block.assign(line.begin(), line.end());
    return true;
  });
  return error != doserr::None;
}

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
  int error = dos::MakeDir(dest);
  if (error == doserr::None) error = dos::ChangeDir(dest);
  if (error != doserr::None) {
    NoteFailure("Cannot create " + dest, error);
    return;
  }
  CopyAllFiles();
}
