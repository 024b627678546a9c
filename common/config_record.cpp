/*
 * Converts the configuration record to and from its fixed bytes; both functions must keep the same
 * offsets.
 */
#include "common/config_record.h"

#include "common/record_bytes.h"

void EncodeConfigRecord(const ConfigRecord& record, uint8_t* out) {
  out[0] = record.PrinterChoice;
  // The length byte sits at 1 and the text at 2 to 256, hence 257 next.
  PutLenString(out + 1, 255, record.InstallDir);
  out[257] = static_cast<uint8_t>(record.ProgramDrive);
  out[258] = static_cast<uint8_t>(record.DataDrive);
}

ConfigRecord DecodeConfigRecord(const uint8_t* in) {
  ConfigRecord record;
  record.PrinterChoice = in[0];
  record.InstallDir = GetLenString(in + 1, 255);
  record.ProgramDrive = static_cast<char>(in[257]);
  record.DataDrive = static_cast<char>(in[258]);
  return record;
}
