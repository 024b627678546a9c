#include "setup/setup_start.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/dos.h"
#include "platform/install_record.h"
#include "platform/terminal/terminal_main.h"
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

// A host file of that name in any case; empty when there is none.
fs::path FindFile(const std::string& dir, const std::string& upperName) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (UpperName(e.path()) == upperName && e.is_regular_file(ec)) return e.path();
  return {};
}

bool HoldsFile(const std::string& dir, const std::string& upperName) { return !FindFile(dir, upperName).empty(); }

// The installer must be able to write CALVORNA.CFG there: the directory
// takes new files and a configuration already there is not read-only (which
// holds for root as well, as DOS sees it).
bool Writable(const std::string& dir) {
  if (access(dir.c_str(), W_OK) != 0) return false;
  const fs::path config = FindFile(dir, "CALVORNA.CFG");
  std::error_code ec;
  return config.empty() || (fs::status(config, ec).permissions() & fs::perms::owner_write) != fs::perms::none;
}

bool Renewed(const std::string& upperName) { return upperName == "CALVORNA.EXE" || upperName == "CVNSETUP.EXE"; }

// Files the copy lacks are added and the programs renewed; whatever the cook
// has changed there (the configuration, recipes, the meal plan) stays.
std::string CopyProgramDisk(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::create_directories(to, ec);
  if (ec) return "cannot make " + to + ": " + ec.message();
  std::error_code listing;
  for (fs::directory_iterator it(from, listing), end; !listing && it != end; it.increment(listing)) {
    std::error_code file;
    if (!it->is_regular_file(file)) continue;
    const fs::path target = fs::path(to) / it->path().filename();
    if (fs::exists(target, file) && !Renewed(UpperName(it->path()))) continue;
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, file);
    if (!file) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, file);
    if (file) return "cannot copy " + it->path().string() + " to " + to + ": " + file.message();
  }
  if (listing) return "cannot read " + from + ": " + listing.message();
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
  if (!installed && Writable(disk)) return {};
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
  const std::string home = HomeDirectory();
  return SetupFinalReport() + RecordInstallation(install_record::PathFor(home, std::getenv("XDG_CONFIG_HOME")));
}
