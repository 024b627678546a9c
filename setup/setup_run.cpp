// The installer from start to end: the program disk, the first
// configuration file, the SETUP OPTIONS menu and the final screen.
#include <vector>

#include "platform/console.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "recipes/records.h"
#include "screen/colors.h"
#include "screen/framed_box.h"
#include "screen/record_file_exists.h"
#include "setup/setup.h"
#include "setup/setup_parts.h"
#include "shell/program_state.h"

SetupState Installer;

void ResetSetup() { Installer = SetupState{}; }

namespace {

const std::string ConfigName = "CALVORNA.CFG";

char StartDriveLetter() { return Installer.StartDir.empty() ? 'A' : Installer.StartDir[0]; }

std::string DosErrorWords(int error) {
  switch (error) {
    case doserr::FileNotFound: return "file not found";
    case doserr::PathNotFound: return "path not found";
    case doserr::AccessDenied: return "access denied";
    case doserr::InvalidDrive: return "invalid drive";
    case doserr::DiskRead: return "read error";
    case doserr::DiskWrite: return "disk full";
    case doserr::DriveNotReady: return "drive not ready";
    default: return "error";
  }
}

// The disk prompts look in ProgramPath and DataPath and name their drive
// letter; here both are the program disk.
void PointDiskPromptsAtStartDir() {
  std::string dir = Installer.StartDir;
  if (dir.empty() || dir.back() != '\\') dir += '\\';
  Program.ProgramPath = dir;
  Program.DataPath = dir;
}

// A short or unreadable record counts as no record: CALVORNA could not use
// it either, so the starting values replace it.
bool ReadFirstConfiguration() {
  const std::string name = JoinDir(Installer.StartDir, ConfigName);
  if (!RecordFileExists(name, ConfigRecordSize)) return false;
  std::string bytes;
  if (dos::ReadFileBytes(name, bytes) != doserr::None || bytes.size() < ConfigRecordSize) return false;
  Installer.Config = DecodeConfigRecord(reinterpret_cast<const uint8_t*>(bytes.data()));
  if (Installer.Config.ProgramDrive == 'A') Installer.Config.InstallDir.clear();
  return true;
}

void StartUp() {
  Program.ColorOn = IsColorMode();
  SetColorScheme();
  Installer.StartDir = dos::CurrentDir();
  Installer.Config = ConfigRecord{};
  Installer.Config.ProgramDrive = Installer.Config.DataDrive = StartDriveLetter();
  Installer.MenuItem = 1;
  Installer.ErrorFlag = Installer.AbortFlag = false;
  Installer.ErrorDetail.clear();
  con::Window(1, 1, ScreenCols, ScreenRows);
  con::TextColor(15);
  con::TextBackground(0);
  con::ClrScr();
  SetCursorVisible(false);
  PointDiskPromptsAtStartDir();
  if (!RecordFileExists(Program.ProgramPath + "RECIPE.INX", RecipeIndexRecordSize)) {
    WaitForProgramDisk();
    dos::ChangeDir(Installer.StartDir);
  }
}

}  // namespace

std::string JoinDir(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

void NoteFailure(const std::string& what, int dosError) {
  if (!Installer.ErrorFlag)
    Installer.ErrorDetail = what + ": " + DosErrorWords(dosError) + " (DOS error " + std::to_string(dosError) + ")";
  Installer.ErrorFlag = true;
}

bool WriteConfigFile() {
  std::string bytes(ConfigRecordSize, '\0');
  EncodeConfigRecord(Installer.Config, reinterpret_cast<uint8_t*>(bytes.data()));
  const std::string name = JoinDir(Installer.StartDir, ConfigName);
  int error = dos::WriteFileBytes(name, bytes);
  if (error != doserr::None) NoteFailure("Cannot write " + name, error);
  return error == doserr::None;
}

bool ActOnMenuItem() {
  switch (Installer.MenuItem) {
    case 1:
      SelectDriveLayout();
      break;
    case 2:
      Installer.Config.PrinterChoice = SelectPrinter();
      break;
    case 3:
      Install();
      return true;
    default:
      Installer.AbortFlag = true;
      return true;
  }
  SetupOptionsScreen();
  DrawSetupOptionsBar();
  return false;
}

std::vector<FinalMessage> FinalMessages() {
  if (Installer.ErrorFlag) {
    std::vector<FinalMessage> lines = {{12, "       Calvorna Kitchen installation aborted due to errors..."},
                                       {14, "                  Check documentation help....       "}};
    const size_t width = ScreenCols - 6;
    std::string detail = Installer.ErrorDetail.substr(0, width);
    if (!detail.empty()) lines.push_back({16, std::string((width - detail.size()) / 2, ' ') + detail});
    return lines;
  }
  if (Installer.AbortFlag) return {{12, "              Calvorna Kitchen Installation aborted by user..."}};
  return {{12, "          Calvorna Kitchen successfully installed... "},
          {14, "                  To run type CALVORNA.EXE "}};
}

std::string SetupFinalReport() {
  std::string out;
  for (const FinalMessage& m : FinalMessages()) {
    size_t first = m.text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    out += m.text.substr(first, m.text.find_last_not_of(' ') - first + 1) + "\n";
  }
  return out;
}

int RunSetup() {
  StartUp();
  if (!ReadFirstConfiguration()) WriteConfigFile();
  if (!Installer.ErrorFlag) {
    con::ClrScr();
    SetupHeader();
    SetupMenuLoop();
  }
  ShowFinalScreen();
  if (Installer.ErrorFlag && !Installer.Config.InstallDir.empty()) dos::ChangeDir(Installer.StartDir);
  return 0;
}
