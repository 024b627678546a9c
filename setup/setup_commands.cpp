/*
 * Carries out the installer's two unattended commands, --install and --upgrade, and reports
 * through the given streams and an exit code: 0 for done, 1 for a failure, 2 for wrong usage.
 * RunSetupCommand takes out the options that belong to these commands, hands the rest to the
 * common parser, then goes to Upgrade or InstallHere. Both mount host directories as DOS drives
 * and hold the book lock while the installation's files are copied. Installing also works through
 * the global Installer and Program state, which must be filled before Install runs.
 */
#include "setup/setup_commands.h"

#include <cctype>
#include <filesystem>

#include "book/book_copy.h"
#include "book/book_files.h"
#include "book/book_lock.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/batch/batch_host.h"
#include "platform/dos.h"
#include "platform/install_record.h"
#include "setup/setup.h"
#include "setup/setup_command_line.h"
#include "setup/setup_config.h"
#include "setup/setup_drive.h"
#include "setup/setup_install.h"
#include "setup/setup_path.h"
#include "setup/setup_state.h"

namespace fs = std::filesystem;

namespace {

// The values are kept as typed and checked later by ParseInstallTarget and ParsePrinter. An empty
// error means the arguments could be split; rest keeps its order for ParseCommandLine.
struct SetupRequest {
  bool upgrade = false;
  std::string install;  // X:\DIR
  std::string printer;  // as given with --install
  std::vector<std::string> rest;
  std::string error;
};

SetupRequest ParseRequest(const std::vector<std::string>& args) {
  SetupRequest r;
  bool installing = false;
  // A pass of its own, because --printer may come before --install: in "--printer LPT2 --install
  // C:\X" the meaning of the first option depends on the third argument.
  for (const std::string& a : args) installing = installing || a == "--install" || a.rfind("--install=", 0) == 0;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const std::string name = a.substr(0, a.find('='));
    const bool valued = name == "--install" || (installing && name == "--printer");
    if (a == "--upgrade") {
      r.upgrade = true;
    } else if (valued) {
      std::string value;
      // The value follows the equals sign or is the next argument. A next argument starting with
      // "--" is not taken, so "--install --mono" is an error and --mono is still parsed as an
      // option.
      if (a.size() > name.size()) value = a.substr(name.size() + 1);
      else if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) value = args[++i];
      else r.error = name + " wants a value";
      (name == "--install" ? r.install : r.printer) = value;
    } else {
      r.rest.push_back(a);
    }
  }
  if (r.error.empty() && r.upgrade && installing) r.error = "--install and --upgrade do not go together";
  return r;
}

int Usage(std::ostream& err, const std::string& message) {
  err << "cvnsetup: " << message << "\nTry 'cvnsetup --help'.\n";
  return 2;
}

int Fail(std::ostream& err, const std::string& message) {
  err << "cvnsetup: " << message << "\n";
  return 1;
}

// Compares without regard to case, since the host may keep the names in lower case; upperName must
// already be in capitals. A directory that cannot be opened yields no entries and so false.
bool HoldsFileNamed(const std::string& dir, const std::string& upperName) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    std::string name = e.path().filename().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (name == upperName && e.is_regular_file(ec)) return true;
  }
  return false;
}

// Where the new files come from: --drive A=DIR, the start directory when it
// is a program disk, the installer's own disk, or the installed one.
std::string UpgradeSource(const CommandLine& line, const SetupCommandPlaces& places) {
  // The loop keeps overwriting, so the last --drive A= counts.
  std::string named;
  for (const DriveMapping& d : line.drives)
    if (d.letter == 'A') named = d.hostDir;
  if (!named.empty()) return named;
  const std::string& start = places.workingDir;
  // An installation directory is turned down as a source even when it holds both files, since it
  // may be the very one to be renewed.
  if (HoldsFileNamed(start, bookfile::SetupExe) && HoldsFileNamed(start, bookfile::Index) && !IsInstallation(start))
    return start;
  // Can be empty when neither disk is known; Upgrade checks for that.
  return !places.disks.ownDisk.empty() ? places.disks.ownDisk : places.disks.installedDisk;
}

// A directory given with --dir goes before the recorded one. Without either, the result is empty
// and error says why.
std::string UpgradeTarget(const CommandLine& line, const SetupCommandPlaces& places, std::string& error) {
  std::error_code ec;
  if (!line.dir.empty()) return fs::absolute(line.dir, ec).lexically_normal().string();
  InstallRecord record;
  if (install_record::Read(places.recordPath, record)) return record.installDir;
  error = "no installation is recorded in " + places.recordPath + "; give --dir DIR";
  return {};
}

// Target and source are both checked before any drive is mounted, so a refusal up to that point
// leaves the drive table alone.
int Upgrade(const CommandLine& line, std::ostream& out, std::ostream& err, const SetupCommandPlaces& places) {
  std::string error;
  const std::string target = UpgradeTarget(line, places, error);
  if (target.empty()) return Fail(err, error);
  if (!IsInstallation(target)) return Fail(err, target + " holds no installation (CALVORNA.CFG and CALVORNA.EXE)");
  const std::string source = UpgradeSource(line, places);
  if (source.empty() || !HoldsFileNamed(source, "CALVORNA.EXE"))
    return Fail(err, "no program disk to upgrade from; give --drive A=DIR");
  dos::ResetDrives();
  dos::MountDrive('A', source);
  dos::MountDrive('C', target);
  dos::SetStartDirectory(target);
  const booklock::Outcome lock = booklock::Take("C:\\", "C:\\");
  if (!lock.Taken()) return Fail(err, "cannot upgrade " + target + ": " + booklock::Refusal(lock) + "; nothing renewed");
  for (const std::string& name : UpgradedFiles()) {
    int dosError = doserr::None;
    // The program and the glossary must be copied byte for byte; the other renewed files go
    // through the text copy. Both copy functions return true on failure.
    const bool text = name != bookfile::ProgramExe && name != bookfile::Glossary;
    const bool failed = text ? CopyTextFile("A:\\" + name, "C:\\" + name, dosError)
                             : CopyBinaryFile("A:\\" + name, "C:\\" + name, dosError);
    if (failed) {
      // The lock is given back on this way out too. Files already reported as renewed stay
      // renewed.
      booklock::Release();
      return Fail(err, "cannot renew " + name + " in " + target + ": " + DosErrorWords(dosError));
    }
    out << "renewed " << name << "\n";
  }
  booklock::Release();
  out << "Upgraded " << target << " from " << source << "; its configuration, recipes and meal plan are as they were.\n";
  return 0;
}

// Splits the target into a capital drive letter and a directory without leading separators:
// "c:/food/plan" gives C and "FOOD\PLAN", which NormaliseInstallDir then puts in its final form.
bool ParseInstallTarget(const std::string& text, char& letter, std::string& dir) {
  if (text.size() < 2 || text[1] != ':') return false;
  letter = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  if (DriveNumber(letter) == 0) return false;
  std::string rest = text.substr(2);
  while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.erase(0, 1);
  for (char& c : rest) c = c == '/' ? '\\' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  dir = NormaliseInstallDir(rest);
  return true;
}

// An empty text counts as LPT1, which makes --printer optional. The text is taken by value so that
// it can be capitalised here.
bool ParsePrinter(std::string text, uint8_t& choice) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (text.empty() || text == "PRN" || text == "LPT1") choice = 0;
  else if (text == "LPT2") choice = 1;
  else return false;
  return true;
}

// Every check a script's installation can fail before it writes anything.
std::string InstallRefusal(const std::string& dest) {
  // A host path for the destination means it is already there. The two messages differ because an
  // installation can be renewed, while another directory calls for a new name.
  if (const std::string host = dos::HostPathOf(dest); !host.empty()) {
    if (IsInstallation(host))
      return dest + " (" + host + ") holds an installation already; to renew it, run: cvnsetup --upgrade --dir " + host;
    return dest + " (" + host + ") exists already; give a new directory";
  }
  const char letter = Installer.Config.ProgramDrive;
  if (!dos::DriveReady(letter)) return std::string("drive ") + letter + ": is not there; give --drive " + letter + "=DIR";
  const int64_t free = dos::DiskFree(letter);
  // Exactly the needed number of bytes is enough.
  if (free < InstallSpaceNeeded())
    return std::string("drive ") + letter + ": has " + std::to_string(free) + " bytes free; the installation needs " +
           std::to_string(InstallSpaceNeeded());
  for (int disk = 1; disk <= 3; ++disk)
    if (!RecordFileExists(JoinDir(Installer.StartDir, DataFileName(disk)), RecipeRecordSize))
      return "the program disk lacks " + DataFileName(disk);
  return {};
}

// Arguments are checked first, then the drives are mounted, the shared state is filled, the
// destination is checked and the lock is taken; only then does Install run. Each step relies on
// the ones before it.
int InstallHere(const SetupRequest& request, const CommandLine& line, std::ostream& out, std::ostream& err,
                const SetupCommandPlaces& places) {
  // Built apart from Installer, which is reset further down and would lose the values.
  ConfigRecord config;
  char letter = 'C';
  if (!ParseInstallTarget(request.install, letter, config.InstallDir))
    return Usage(err, "--install wants a hard disk directory, as in C:\\CALVORNA");
  if (!ParsePrinter(request.printer, config.PrinterChoice)) return Usage(err, "--printer wants LPT1 (PRN) or LPT2");
  config.ProgramDrive = config.DataDrive = letter;
  std::error_code ec;
  const std::string start =
      line.dir.empty() ? places.workingDir : fs::absolute(line.dir, ec).lexically_normal().string();
  if (std::string e = SetUpSetupDrivesWith(line, places.home, start, places.disks); !e.empty()) return Fail(err, e);
  // Mounting the drives left the note in Installer, and the reset on the next line would wipe it,
  // so it is carried across.
  const std::string note = Installer.ProgramDiskNote;
  Installer = SetupState{};
  Installer.ProgramDiskNote = note;
  // Readable only now that the drives are mounted; the current directory is then the root of the
  // program disk.
  Installer.StartDir = dos::CurrentDir();
  Installer.Config = config;
  Program.ProgramPath = Program.DataPath = JoinDir(Installer.StartDir, "");
  if (!note.empty()) out << note << "\n";
  const std::string dest = std::string(1, letter) + ":\\" + config.InstallDir;
  // Must follow the assignments above, because the checks read the drive from Installer.Config and
  // look for the data files in Installer.StartDir.
  if (const std::string refusal = InstallRefusal(dest); !refusal.empty()) return Fail(err, refusal);
  // The lock is on the program disk, since the destination does not exist yet.
  const booklock::Outcome lock = booklock::Take(Installer.StartDir, Installer.StartDir);
  if (!lock.Taken()) return Fail(err, booklock::Refusal(lock) + "; nothing installed");
  // Install needs a host to run on. The pointer is withdrawn right after, because this host is a
  // local object and ends with the function.
  BatchHost host("cvnsetup");
  InstallHost(&host);
  Install();
  InstallHost(nullptr);
  booklock::Release();
  // Install reports failure through the shared state, not a return value. Returning here keeps a
  // failed installation from being recorded.
  if (Installer.ErrorFlag) return Fail(err, "installation aborted due to errors: " + Installer.ErrorDetail);
  const std::string installDir = dos::HostPathOf(dest);
  out << RecordInstallation(places.recordPath) << HowToStart(installDir);
  return 0;
}

}  // namespace

// Picks from the list of installed files, so an upgrade renews nothing that an installation does
// not copy. Files outside these four kinds, such as the configuration, are left out.
std::vector<std::string> UpgradedFiles() {
  std::vector<std::string> names;
  for (const InstallFile& f : InstallFiles())
    if (f.name == bookfile::ProgramExe || f.name == bookfile::Logo || f.name == bookfile::Glossary || bookfile::IsHelpPage(f.name))
      names.push_back(f.name);
  return names;
}

// A --printer alone does not count, because without --install it is an ordinary option.
bool IsSetupCommand(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--upgrade" || a == "--install" || a.rfind("--install=", 0) == 0) return true;
  return false;
}

// Meant for arguments that IsSetupCommand accepts. With neither command present, InstallHere would
// find an empty target and end in a usage error.
int RunSetupCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const SetupCommandPlaces& places) {
  const SetupRequest request = ParseRequest(args);
  if (!request.error.empty()) return Usage(err, request.error);
  const CommandLine line = ParseCommandLine(request.rest);
  if (!line.error.empty()) return Usage(err, line.error);
  return request.upgrade ? Upgrade(line, out, err, places) : InstallHere(request, line, out, err, places);
}
