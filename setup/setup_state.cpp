/*
 * Keeps the installer's one shared state, Installer, and turns it into words for the screen.
 * NoteFailure records a failed step in ErrorFlag and ErrorDetail, with DosErrorWords describing
 * the error number. FinalMessages later reads the flags to choose the closing lines, so it has to
 * run after the steps that may set them.
 */
#include "setup/setup_state.h"

#include "platform/console.h"
#include "platform/dos.h"

SetupState Installer;

void ResetSetup() { Installer = SetupState{}; }

std::string DosErrorWords(int error) {
  switch (error) {
    case doserr::FileNotFound: return "file not found";
    case doserr::PathNotFound: return "path not found";
    case doserr::AccessDenied: return "access denied";
    case doserr::InvalidDrive: return "invalid drive";
    case doserr::DiskRead: return "read error";
    case doserr::DiskWrite: return "disk full";
    case doserr::DriveNotReady: return "drive not ready";
    default: return "error";
  }
}

char StartDriveLetter() { return Installer.StartDir.empty() ? 'A' : Installer.StartDir[0]; }

std::string JoinDir(const std::string& dir, const std::string& name) {
  if (!dir.empty() && dir.back() == '\\') return dir + name;
  return dir + "\\" + name;
}

void NoteFailure(const std::string& what, int dosError) {
  // Later failures leave the detail alone, so this test must come before the flag is set below.
  if (!Installer.ErrorFlag)
    Installer.ErrorDetail = what + ": " + DosErrorWords(dosError) + " (DOS error " + std::to_string(dosError) + ")";
  Installer.ErrorFlag = true;
}

std::vector<FinalMessage> FinalMessages() {
  if (Installer.ErrorFlag) {
    std::vector<FinalMessage> lines = {{12, "       Calvorna Kitchen installation aborted due to errors..."},
                                       {14, "                  Check documentation help....       "}};
    const size_t width = ScreenCols - 6;
    std::string detail = Installer.ErrorDetail.substr(0, width);
    // Centres the cut detail: with 80 columns the width is 74, so 30 characters get 22 spaces in
    // front.
    if (!detail.empty()) lines.push_back({16, std::string((width - detail.size()) / 2, ' ') + detail});
    return lines;
  }
  // Reached only without an error: a failure wins when both flags are set.
  if (Installer.AbortFlag) return {{12, "              Calvorna Kitchen Installation aborted by user..."}};
  return {{12, "          Calvorna Kitchen successfully installed... "},
          {14, "                  To run type CALVORNA.EXE "}};
}
