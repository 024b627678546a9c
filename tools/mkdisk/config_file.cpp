/*
 * Turns separate installation settings into the encoded configuration record. The text values are
 * upper-cased first, so lower-case input is accepted, then every value is checked before anything
 * is encoded. A refused call therefore leaves the caller's bytes untouched and only sets the
 * reason.
 */
#include "tools/mkdisk/config_file.h"

#include "common/config_record.h"
#include "tools/mkdisk/source_text.h"

namespace {

bool IsDriveLetter(char c) { return c >= 'A' && c <= 'Z'; }

// Directory parts as DOS accepts them: 1 to 8 characters of name, an optional
// extension of up to 3, no blanks or reserved characters.
bool IsDosPart(const std::string& part) {
  size_t dot = part.find('.');
  std::string name = part.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : part.substr(dot + 1);
  // The search for a second dot is needed because "A.B.C" splits into "A" and "B.C", and "B.C"
  // would pass the length test with its 3 characters.
  if (name.empty() || name.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return false;
  for (char c : name + ext)
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || std::string("_-$~!#%&@^'`(){}").find(c) != std::string::npos))
      return false;
  return true;
}

bool IsInstallDir(const std::string& dir) {
  if (dir.empty()) return true;
  size_t start = 0;
  while (true) {
    size_t end = dir.find('\\', start);
    // A leading, trailing or doubled backslash yields an empty part here, which IsDosPart refuses.
    if (!IsDosPart(dir.substr(start, end - start))) return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

}  // namespace

bool BuildConfigFile(uint8_t printerChoice, const std::string& installDir, char programDrive, char dataDrive,
                     std::string& bytes, std::string& why) {
  std::string dir = Upper(installDir);
  char program = Upper(std::string(1, programDrive))[0], data = Upper(std::string(1, dataDrive))[0];
  if (!IsDriveLetter(program) || !IsDriveLetter(data)) return why = "drive letters must be A to Z", false;
  if (printerChoice > 1) return why = "printer choice must be 0 (PRN/LPT1) or 1 (LPT2)", false;
  if (dir.size() > 255 || !IsInstallDir(dir))
    return why = "install directory must be DOS names joined by \\, without drive or outer \\", false;
  ConfigRecord record;
  record.PrinterChoice = printerChoice;
  record.InstallDir = dir;
  record.ProgramDrive = program;
  record.DataDrive = data;
  // The encoder gets a bare pointer without a length, so the buffer must have its full size before
  // the call.
  bytes.assign(ConfigRecordSize, '\0');
  EncodeConfigRecord(record, reinterpret_cast<uint8_t*>(bytes.data()));
  return true;
}
