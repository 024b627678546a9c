/*
 * Reads the one-record configuration file and turns it into the paths and printer port in Program.
 * One reader goes through the DOS layer and one through the host file system; both hand the raw
 * bytes to DecodeConfigRecord and return nullopt when a full record cannot be read.
 * ApplyConfiguration then sets Program and may change the current directory, so relative names
 * resolve differently after it.
 */
#include "book/book_config.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "book/book_files.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/dos.h"

std::optional<ConfigRecord> LoadConfiguration() { return ReadConfigFile(bookfile::Config); }

std::optional<ConfigRecord> ReadConfigFile(const std::string& name) {
  if (!RecordFileExists(name, ConfigRecordSize)) return std::nullopt;
  dos::RecordFile f;
  if (dos::OpenExisting(f, name, ConfigRecordSize, false) != doserr::None) return std::nullopt;
  std::vector<uint8_t> bytes(ConfigRecordSize);
  int read = dos::ReadRecord(f, bytes.data());
  dos::Close(f);
  if (read != doserr::None) return std::nullopt;
  return DecodeConfigRecord(bytes.data());
}

std::optional<ConfigRecord> ConfigFileIn(const std::string& hostDir) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(hostDir, ec)) {
    std::string name;
    if (!dos::HostNameToDos(entry.path().filename().string(), name) || name != bookfile::Config) continue;
    // The first matching name settles the search: if it is a directory, the result is empty and no
    // later entry is tried.
    if (!entry.is_regular_file(ec)) return std::nullopt;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string bytes(ConfigRecordSize, '\0');
    // A short file fails here; in a longer one only the first record counts.
    if (!in.read(bytes.data(), ConfigRecordSize)) return std::nullopt;
    return DecodeConfigRecord(reinterpret_cast<const uint8_t*>(bytes.data()));
  }
  return std::nullopt;
}

void ApplyConfiguration(const ConfigRecord& config) {
  Program.ActiveDrive = config.ProgramDrive;
  Program.ProgramPath = std::string(1, config.ProgramDrive) + ":\\";
  Program.DataPath = std::string(1, config.DataDrive) + ":\\";
  bool changeFailed = false;
  bool floppy = config.ProgramDrive == 'A' || config.ProgramDrive == 'B';
  if (!config.InstallDir.empty() && !floppy) {
    // The install directory is relative to the program drive's root, so it is
    // only tried once that root is current; a failure only decides the current
    // directory below.
    changeFailed = dos::ChangeDir(Program.ProgramPath) != doserr::None ||
                   dos::ChangeDir(config.InstallDir) != doserr::None;
    Program.ProgramPath += config.InstallDir + "\\";
    Program.DataPath += config.InstallDir + "\\";
  }
  Program.FileMask.clear();
  // Must follow the directory changes above, whose result it picks up.
  Program.CurrentDirectory = dos::CurrentDir();
  if (changeFailed)
    Program.CurrentDirectory = Program.ProgramPath;
  else if (Program.CurrentDirectory.empty() || Program.CurrentDirectory.back() != '\\')
    Program.CurrentDirectory += "\\";
  // Plain joining works because both branches above leave a trailing backslash.
  Program.NotepadFileName = Program.CurrentDirectory + "NONAME.TXT";
  // Print where the cook chose in setup: 0 PRN/LPT1, 1 LPT2; anything else is LPT1.
  Program.PrinterPort = config.PrinterChoice == 1 ? 1 : 0;
}
