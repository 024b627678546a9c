#include "shell/module_table.h"

ModuleEntries Modules;

void RegisterBuiltModules() { Modules = ModuleEntries{}; }
