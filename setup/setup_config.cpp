#include "setup/setup_config.h"

#include <string>

#include "book/book_config.h"
#include "book/book_files.h"
#include "common/config_record.h"
#include "platform/dos.h"
#include "setup/setup_state.h"

namespace {

const std::string ConfigName = bookfile::Config;

}  // namespace

// A short or unreadable record counts as no record: CALVORNA could not use
// it either, so the starting values replace it.
bool ReadFirstConfiguration() {
  const std::optional<ConfigRecord> config = ReadConfigFile(JoinDir(Installer.StartDir, ConfigName));
  if (!config) return false;
  Installer.Config = *config;
  if (Installer.Config.ProgramDrive == 'A') Installer.Config.InstallDir.clear();
  return true;
}

bool WriteConfigFile() {
  std::string bytes(ConfigRecordSize, '\0');
  EncodeConfigRecord(Installer.Config, reinterpret_cast<uint8_t*>(bytes.data()));
  const std::string name = JoinDir(Installer.StartDir, ConfigName);
  int error = dos::WriteFileBytes(name, bytes);
  if (error != doserr::None) NoteFailure("Cannot write " + name, error);
  return error == doserr::None;
}
