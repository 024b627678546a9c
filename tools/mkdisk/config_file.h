// CALVORNA.CFG as an installation leaves it, for the demo set-up.
#pragma once
#include <cstdint>
#include <string>

// Checks the values the way the installer would accept them and encodes the
// 259-byte record. False with the reason for a bad drive letter, printer
// choice or install directory.
bool BuildConfigFile(uint8_t printerChoice, const std::string& installDir, char programDrive, char dataDrive,
                     std::string& bytes, std::string& why);
