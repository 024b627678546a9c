// The one record of CALVORNA.CFG, written by the installer, read at start-up.
// Layout: 0 PrinterChoice (byte), 1 InstallDir (LenString 255),
// 257 ProgramDrive (char), 258 DataDrive (char); 259 bytes.
// Unused InstallDir bytes are written as 0; a length byte is never trusted
// beyond 255 (it cannot exceed it), so every byte pattern decodes.
#pragma once
#include <cstdint>
#include <string>

constexpr int ConfigRecordSize = 259;

struct ConfigRecord {
  uint8_t PrinterChoice = 0;  // 0 PRN/LPT1, 1 LPT2
  std::string InstallDir;     // no drive, no leading or trailing "\"; empty on floppies
  char ProgramDrive = 'C';
  char DataDrive = 'C';
};

void EncodeConfigRecord(const ConfigRecord& record, uint8_t* out);
ConfigRecord DecodeConfigRecord(const uint8_t* in);
