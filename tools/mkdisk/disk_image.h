// The program disk: every delivered file built in memory from the readable
// sources, then written into one directory. Nothing is written unless every
// source was sound, so a bad source never leaves a half-made disk behind.
#pragma once
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tools/mkdisk/source_text.h"

struct DiskSources {
  std::filesystem::path dataDir;     // recipes/, help/, glossary.txt, CVNLOG.ASC
  std::filesystem::path programExe;  // becomes CALVORNA.EXE
  std::filesystem::path setupExe;    // becomes CVNSETUP.EXE; empty while the installer is not built
};

struct DiskFile {
  std::string name;   // DOS 8.3 name, upper case
  std::string bytes;
};

// Data files hold this many records each (room for three data disks of slots).
constexpr int RecordsPerDataFile = 240;

// The installer's copy list in its order (CALVORNA.CFG excluded: the
// installer writes it), preceded by CVNSETUP.EXE when wanted.
std::vector<std::string> ProgramDiskFileNames(bool withSetup);

// Builds every file; false with one error per bad source.
bool BuildProgramDisk(const DiskSources& sources, std::vector<DiskFile>& files, std::vector<SourceError>& errors);

// Writes the files into dir (created when missing), each through a temporary
// name so a file is either the old one or the whole new one.
bool WriteDiskFiles(const std::vector<DiskFile>& files, const std::filesystem::path& dir, std::string& error);
