#include "setup/setup_start.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <pwd.h>

#include "platform/dos.h"
#include "platform/install_record.h"
#include "setup/setup.h"
#include "setup/setup_drive.h"
#include "setup/setup_state.h"

namespace fs = std::filesystem;

namespace {

std::string Canonical(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_directory(path, ec);
}

std::string UpperName(const fs::path& p) {
  std::string name = p.filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

bool HoldsFile(const std::string& dir, const std::string& upperName) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (UpperName(e.path()) == upperName && e.is_regular_file(ec)) return true;
  return false;
}

std::string UserHome() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return "/";
}

bool Renewed(const std::string& upperName) { return upperName == "CALVORNA.EXE" || upperName == "CVNSETUP.EXE"; }

// Files the copy lacks are added and the programs renewed; whatever the cook
// has changed there (the configuration, recipes, the meal plan) stays.
std::string CopyProgramDisk(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return "cannot make " + to + ": " + ec.message();
  for (const auto& e : fs::directory_iterator(from, ec)) {
    if (!e.is_regular_file(ec)) continue;
    const fs::path target = fs::path(to) / e.path().filename();
    if (fs::exists(target, ec) && !Renewed(UpperName(e.path()))) continue;
    fs::copy_file(e.path(), target, fs::copy_options::overwrite_existing, ec);
    if (!ec) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
    if (ec) return "cannot copy " + e.path().string() + " to " + to + ": " + ec.message();
  }
  if (ec) return "cannot read " + from + ": " + ec.message();
  return {};
}

}  // namespace

std::string WritableDiskFor(const std::string& home, const char* xdgDataHome) {
  fs::path base = xdgDataHome && *xdgDataHome == '/' ? fs::path(xdgDataHome) : fs::path(home) / ".local" / "share";
  return (base / "calvorna" / "program-disk").string();
}

std::string InstalledDiskFor(const std::string& executable, const std::string& relativeDisk) {
  const std::string exe = Canonical(executable);
  if (exe.empty()) return {};
  const std::string disk = Canonical((fs::path(exe).parent_path() / relativeDisk).string());
  return IsDirectory(disk) ? disk : std::string();
}

std::string ChooseProgramDisk(const CommandLine& line, const std::string& startDir, const InstallerPlaces& places,
                              std::string& disk) {
  bool named = false;
  disk = startDir;
  for (const DriveOption& d : line.drives)
    if (d.letter == 'A') named = true, disk = d.dir;  // the last one wins, as when mounting
  if (!named && !HoldsFile(startDir, "RECIPE.INX") && !places.installedDisk.empty()) disk = places.installedDisk;
  if (!IsDirectory(disk)) return "--drive A: no directory " + disk;
  const bool installed = !places.installedDisk.empty() && Canonical(disk) == Canonical(places.installedDisk);
  if (!installed && access(disk.c_str(), W_OK) == 0) return {};
  if (Canonical(disk) == Canonical(places.writableDisk)) return disk + ": the program disk cannot be written to";
  std::string error = CopyProgramDisk(disk, places.writableDisk);
  if (error.empty()) disk = places.writableDisk;
  return error;
}

std::string RecordInstallation(const std::string& recordPath) {
  if (Installer.ErrorFlag || Installer.AbortFlag || DriveNumber(Installer.Config.ProgramDrive) == 0) return {};
  InstallRecord record;
  record.installDir =
      dos::HostPathOf(std::string(1, Installer.Config.ProgramDrive) + ":\\" + Installer.Config.InstallDir);
  if (record.installDir.empty()) return {};
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (!dos::HostRoot(letter).empty()) record.drives.push_back(DriveMapping{letter, dos::HostRoot(letter)});
  const std::string error = install_record::Write(recordPath, record);
  if (!error.empty()) return "The installation could not be recorded: " + error + "\n";
  return "Installed in " + record.installDir + "; recorded in " + recordPath +
         ",\nso calvorna started without CALVORNA.CFG or --drive starts there.\n";
}

std::string SetupAfterwards() {
  const std::string home = UserHome();
  return SetupFinalReport() + RecordInstallation(install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME")));
}
