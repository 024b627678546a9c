// The module entries the main menu opens. An entry that is empty belongs to a
// module that is not built into this program, and its tile does nothing.
#pragma once
#include <functional>
#include <string>

struct ModuleEntries {
  std::function<void()> Recipes;
  std::function<void()> Planner;
  std::function<void()> Grocery;
  std::function<void(const std::string& programPath, const std::string& currentDirectory, bool colorOn)> Notepad;
  std::function<void()> Disk;
};

extern ModuleEntries Modules;
void ResetModuleTable();  // every entry empty

// Fills Modules with every module built into CALVORNA.
void RegisterBuiltModules();
