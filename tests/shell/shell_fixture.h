// A drive C: on a temporary directory, with helpers to lay out an installation.
#pragma once
#include <string>

#include "platform/dos.h"
#include "shell/main_menu.h"
#include "shell/module_table.h"
#include "support/rig.h"

class ShellTest : public HeadlessTest {
 protected:
  ShellTest() {
    dos::ResetDrives();
    dos::MountDrive('C', disk.path().string());
    dos::SetStartDirectory(disk.path().string());
  }
  ~ShellTest() override { dos::ResetDrives(); }

  // The 259-byte configuration record, built byte by byte.
  static std::string ConfigBytes(const std::string& installDir, char programDrive, char dataDrive) {
    std::string rec(259, '\0');
    rec[1] = static_cast<char>(installDir.size());
    rec.replace(2, installDir.size(), installDir);
    rec[257] = programDrive;
    rec[258] = dataDrive;
    return rec;
  }
  void WriteConfig(const std::string& installDir, char programDrive = 'C', char dataDrive = 'C',
                   const std::string& where = "CALVORNA.CFG") {
    disk.Write(where, ConfigBytes(installDir, programDrive, dataDrive));
  }

  TempDir disk;
};
