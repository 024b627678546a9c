/*
 * Decides which host directory the installer uses as its program disk, and afterwards records the
 * installation and tells the cook how to start it. ChooseProgramDisk tells a program disk from a
 * finished installation, can fall back to an installed disk and, where the configuration could not
 * be written, works through a copy in the user's data directory. After the run, SetupAfterwards
 * turns the state left in Installer into the closing report and has the installation recorded.
 * CopyProgramDisk and ChooseProgramDisk return an error message, empty on success.
 */
#include "setup/setup_start.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "book/book_config.h"
#include "book/book_files.h"
#include "common/config_record.h"
#include "platform/dos.h"
#include "platform/drive_options.h"
#include "platform/install_record.h"
#include "setup/setup.h"
#include "setup/setup_drive.h"
#include "setup/setup_state.h"

namespace fs = std::filesystem;

namespace {

// Empty when the path does not exist or cannot be resolved, so a missing path never equals the
// path of something that is there.
std::string Canonical(const std::string& path) {
  std::error_code ec;
  fs::path p = fs::canonical(path, ec);
  return ec ? std::string() : p.string();
}

std::string UpperName(const fs::path& p) {
  std::string name = p.filename().string();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

// A host file of that name in any case; empty when there is none.
fs::path FindFile(const std::string& dir, const std::string& upperName) {
  // upperName must already be in upper case. A directory that cannot be opened yields an empty
  // range and so counts as holding no such file.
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
  const fs::path config = FindFile(dir, bookfile::Config);
  std::error_code ec;
  return config.empty() || (fs::status(config, ec).permissions() & fs::perms::owner_write) != fs::perms::none;
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The configuration's install directory, as a host path's tail ("CALVORNA",
// "KITCHEN/BOOK"); empty for a floppy layout or no configuration.
std::string RecordedInstallDir(const std::string& dir) {
  const std::optional<ConfigRecord> record = ConfigFileIn(dir);
  if (!record || record->ProgramDrive == 'A' || record->ProgramDrive == 'B') return {};
  std::string tail = record->InstallDir;
  for (char& c : tail)
    if (c == '\\') c = '/';
  return Upper(tail);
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
    // A separate code for each file leaves `listing` to the directory walk: its error ends the
    // loop and is reported after it.
    std::error_code file;
    if (!it->is_regular_file(file)) continue;
    const fs::path target = fs::path(to) / it->path().filename();
    if (fs::exists(target, file) && !Renewed(UpperName(it->path()))) continue;
    fs::copy_file(it->path(), target, fs::copy_options::overwrite_existing, file);
    // copy_file carries over the source's permissions; without the added bits a read-only program
    // disk would give a copy whose configuration the installer cannot write.
    if (!file) fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, file);
    if (file) return "cannot copy " + it->path().string() + " to " + to + ": " + file.message();
  }
  if (listing) return "cannot read " + from + ": " + listing.message();
  return {};
}

}  // namespace

bool IsInstallation(const std::string& dir) {
  const std::string tail = RecordedInstallDir(dir);
  const std::string path = Upper(Canonical(dir));
  // With CALVORNA recorded, /disks/c/CALVORNA passes and /disks/OLDCALVORNA does not, since the
  // character before the tail must be a slash. The size test makes sure that this character
  // exists.
  if (tail.empty() || path.size() < tail.size() + 1) return false;
  // Which host directory the drive letter stands for is the run's choice;
  // the path ending in the install directory is what the record can tell.
  if (path.compare(path.size() - tail.size(), tail.size(), tail) != 0 || path[path.size() - tail.size() - 1] != '/')
    return false;
  // InstallFiles does not list the setup program, so its presence marks a program disk.
  return HoldsFile(dir, bookfile::ProgramExe) && !HoldsFile(dir, bookfile::SetupExe);
}

std::string OwnDiskFor(const std::string& executable) {
  const std::string exe = Canonical(executable);
  if (exe.empty()) return {};
  const std::string dir = fs::path(exe).parent_path().string();
  return HoldsFile(dir, bookfile::SetupExe) && HoldsFile(dir, bookfile::Index) ? dir : std::string();
}

InstallerPlaces InstallerPlacesHere(const std::string& home) {
  return InstallerPlaces{InstalledDiskFor("/proc/self/exe", InstalledDiskFromBin),
                         WritableDiskFor(home, std::getenv("XDG_DATA_HOME")), OwnDiskFor("/proc/self/exe")};
}

std::string WritableDiskFor(const std::string& home, const char* xdgDataHome) {
  // A relative, empty or unset value is passed over for .local/share under home.
  fs::path base = xdgDataHome && *xdgDataHome == '/' ? fs::path(xdgDataHome) : fs::path(home) / ".local" / "share";
  return (base / "calvorna" / "program-disk").string();
}

std::string InstalledDiskFor(const std::string& executable, const std::string& relativeDisk) {
  const std::string exe = Canonical(executable);
  if (exe.empty()) return {};
  const fs::path dir = fs::path(exe).parent_path();
  const std::string disk = Canonical((dir / relativeDisk).string());
  if (IsDirectory(disk)) return disk;
  // The command in bin/ is a link to the disk's own copy, so the program
  // runs from the disk: its directory ends as the disk's path from the prefix.
  const fs::path relative(relativeDisk);
  // For ../share/book/disk the tail is share, book, disk; a program in /usr/share/book/disk
  // matches it from the last part back, and its own directory is the disk.
  std::vector<fs::path> tail(relative.begin(), relative.end());
  while (!tail.empty() && tail.front() == "..") tail.erase(tail.begin());
  fs::path at = dir;
  for (auto part = tail.rbegin(); part != tail.rend(); ++part, at = at.parent_path())
    if (at.filename() != *part) return {};
  // A path made of nothing but .. leaves no tail to match and proves nothing.
  return tail.empty() ? std::string() : dir.string();
}

std::string ChooseProgramDisk(const CommandLine& line, const std::string& startDir, const InstallerPlaces& places,
                              std::string& disk, std::string* note) {
  bool named = false;
  disk = startDir;
  for (const DriveMapping& d : line.drives)
    if (d.letter == 'A') named = true, disk = d.hostDir;  // the last one wins, as when mounting
  const std::string installation = IsInstallation(disk) ? disk : std::string();
  // The disk the installer itself runs from is preferred to the installed one as the replacement
  // for an installation.
  const std::string realDisk = !places.ownDisk.empty() ? places.ownDisk : places.installedDisk;
  if (!installation.empty() && realDisk.empty())
    return installation + " is an installation, not a program disk; run cvnsetup in the program disk's directory";
  // Apart from an installation, a disk named with --drive is kept even when it has no index; an
  // unnamed start directory without one gives way to the installed disk, if there is one.
  if (!installation.empty()) disk = realDisk;
  else if (!named && !HoldsFile(startDir, bookfile::Index) && !places.installedDisk.empty()) disk = places.installedDisk;
  if (!IsDirectory(disk)) return "--drive A: no directory " + disk;
  if (!installation.empty() && note)
    *note = installation + " is an installation, not a program disk; the program disk is " + disk;
  // The installed disk is used through a copy even when it is writable, so the installer leaves it
  // unchanged.
  const bool installed = !places.installedDisk.empty() && Canonical(disk) == Canonical(places.installedDisk);
  if (!installed && Writable(disk)) return {};
  // Copying the writable copy onto itself would not make it writable. If it does not exist yet,
  // its canonical path is empty and differs from the disk's.
  if (Canonical(disk) == Canonical(places.writableDisk)) return disk + ": the program disk cannot be written to";
  std::string error = CopyProgramDisk(disk, places.writableDisk);
  if (error.empty() && note && !note->empty()) *note += " (through its copy " + places.writableDisk + ")";
  if (error.empty()) disk = places.writableDisk;
  return error;
}

std::string RecordInstallation(const std::string& recordPath) {
  if (Installer.ErrorFlag || Installer.AbortFlag || DriveNumber(Installer.Config.ProgramDrive) == 0) return {};
  InstallRecord record;
  record.installDir =
      dos::HostPathOf(std::string(1, Installer.Config.ProgramDrive) + ":\\" + Installer.Config.InstallDir);
  if (record.installDir.empty()) return {};
  // Letters with a host directory are recorded along with the install directory, so the record
  // holds the whole drive layout of this run.
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    if (!dos::HostRoot(letter).empty()) record.drives.push_back(DriveMapping{letter, dos::HostRoot(letter)});
  const std::string error = install_record::Write(recordPath, record);
  if (!error.empty()) return "The installation could not be recorded: " + error + "\n";
  return "Installed in " + record.installDir + "; recorded in " + recordPath +
         ",\nso calvorna started without CALVORNA.CFG or --drive starts there.\n";
}

std::string HowToStart(const std::string& installDir) {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "";
  // The <= lets the last entry through: for /bin:/usr/bin, of 13 characters, `at` goes 0, 5, 14
  // and the loop ends. Empty entries are skipped, and an unset PATH leads to the full path below.
  for (size_t at = 0; at <= dirs.size();) {
    size_t end = dirs.find(':', at);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(at, end - at);
    if (!dir.empty() && access((fs::path(dir) / "calvorna").c_str(), X_OK) == 0) return "To start it, type: calvorna\n";
    at = end + 1;
  }
  return "To start it, type: " + (fs::path(installDir) / "CALVORNA.EXE").string() + "\n";
}

std::string SetupAfterwards() {
  std::string out = Installer.ProgramDiskNote.empty() ? "" : Installer.ProgramDiskNote + "\n";
  if (Installer.ErrorFlag) {
    const std::string& detail = Installer.ErrorDetail;
    // The failure goes to stderr and the final report is left out; what is returned is at most the
    // program disk note.
    std::fprintf(stderr, "cvnsetup: installation aborted due to errors%s%s\n", detail.empty() ? "" : ": ",
                 detail.c_str());
    return out;
  }
  out += SetupFinalReport();
  if (Installer.AbortFlag) return out;
  // A floppy layout has no install directory, so nothing is recorded.
  if (DriveNumber(Installer.Config.ProgramDrive) == 0) return out + "setup saved; no installation was made\n";
  const std::string recorded = RecordInstallation(install_record::PathFor(HomeDirectory(), std::getenv("XDG_CONFIG_HOME")));
  const std::string installDir =
      dos::HostPathOf(std::string(1, Installer.Config.ProgramDrive) + ":\\" + Installer.Config.InstallDir);
  return out + recorded + (installDir.empty() ? "" : HowToStart(installDir));
}
