/*
 * Supplies the installer's usage text and turns a parsed command line into mounted DOS drives.
 * SetUpSetupDrives looks up the program disks for this machine and passes them to
 * SetUpSetupDrivesWith, which chooses the one for A: and mounts it along with the drives the user
 * named. Both return an empty string on success and the error message otherwise. A remark about
 * the chosen disk is left in Installer.ProgramDiskNote for the caller to show.
 */
#include "setup/setup_command_line.h"

#include <cstdlib>

#include "setup/setup_start.h"
#include "setup/setup_state.h"

// The printer option is listed twice because its meaning depends on --install: with it the value
// is a port name, which ParseRequest in setup_commands.cpp takes out; without it the option goes
// on to the common command line parser. The text ends in a newline, so callers print it as it
// stands.
std::string SetupUsageText() {
  return "Usage: cvnsetup [options]\n"
         "       cvnsetup --install X:\\DIR [--printer LPT1|LPT2] [--drive X=DIR]...\n"
         "       cvnsetup --upgrade [--dir DIR] [--drive A=DIR]\n"
         "  Run it in the program disk's directory, which becomes drive A:; started\n"
         "  elsewhere it uses the installed program disk (lib/calvorna/disk beside\n"
         "  its bin/). A program disk it must not change (the installed one, or one\n"
         "  it cannot write to) is first copied to $XDG_DATA_HOME/calvorna/program-disk\n"
         "  (default ~/.local/share/calvorna/program-disk), and that copy is drive A:.\n"
         "  A hard-disk installation is recorded, for calvorna to start in, in\n"
         "  $XDG_CONFIG_HOME/calvorna/installation (default ~/.config/calvorna/).\n"
         "  --drive X=DIR            DOS drive X: is the host directory DIR (repeatable);\n"
         "                           without --drive C=..., C: (the hard disk to install\n"
         "                           on) is your home directory; --drive A=DIR names the\n"
         "                           program disk instead of the start directory\n"
         "  --dir DIR                start as if started in the host directory DIR\n"
         "  --printer FILE, --printer-command \"PROGRAM ARGS\", --printer-pdf FILE,\n"
         "  --lptN FILE, --lptN-command \"PROGRAM ARGS\", --lptN-pdf FILE (N 1 to 3)\n"
         "                           the printers whose ports the printer menu tests;\n"
         "                           LPT2 and LPT3 without one are not present\n"
         "  --install X:\\DIR         install on hard disk X: (C to Z) into DIR, without a\n"
         "                           terminal; an existing directory is refused\n"
         "  --printer LPT1|LPT2      with --install: the default printer port (PRN is LPT1)\n"
         "  --upgrade                renew the program, help pages, logo and glossary of\n"
         "                           the recorded installation, or of --dir DIR, after an\n"
         "                           upgrade; the configuration, recipes and meal plan stay\n"
         "  --mono                   monochrome display (also when NO_COLOR is set)\n"
         "  --quiet                  no bells for the program's tones and beeps\n"
         "  --no-mouse               no clicks or wheel; the terminal's own selection works\n"
         "  --version                print the version and exit\n"
         "  --help                   print this help and exit\n"
         "Ctrl-C leaves the program at once.\n";
}

std::string SetUpSetupDrives(const CommandLine& line, const std::string& home, const std::string& workingDir) {
  return SetUpSetupDrivesWith(line, home, workingDir, InstallerPlacesHere(home));
}

// Taking the places as an argument lets a caller supply the program disks itself, as the
// unattended installation does.
std::string SetUpSetupDrivesWith(const CommandLine& line, const std::string& home, const std::string& workingDir,
                                 const InstallerPlaces& places) {
  std::string disk;
  // Cleared first, so that a note from an earlier call cannot be shown for this one.
  Installer.ProgramDiskNote.clear();
  if (std::string error = ChooseProgramDisk(line, workingDir, places, disk, &Installer.ProgramDiskNote); !error.empty())
    return error;
  // The user's list is copied because line is const. Given A= and D=, the list becomes A, D, A,
  // with the chosen disk last.
  std::vector<DriveMapping> drives = line.drives;
  drives.push_back(DriveMapping{'A', disk});  // after any --drive A=, so it wins
  // Setup starts at the program disk's root wherever it was run from.
  return MountDrives(drives, home, disk);
}
