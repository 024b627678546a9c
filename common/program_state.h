// Program-wide state, set up at start and read by every module.
#pragma once
#include <cstdint>
#include <string>

namespace module {
constexpr uint8_t Recipes = 0, Planner = 1, Grocery = 2, Notepad = 3, MainMenu = 4, Disk = 5;
}

struct ProgramState {
  std::string ProgramPath;  // always ends with "\"
  std::string DataPath;     // always ends with "\"
  std::string CurrentDirectory;
  std::string NotepadFileName;
  std::string FileMask;
  char ActiveDrive = 'C';
  uint8_t ActiveModule = module::MainMenu;
  uint8_t PrinterPort = 0;
  bool ColorOn = false;
  std::string Failure;  // why the run failed: one line for standard error once the screen is gone
};

extern ProgramState Program;
