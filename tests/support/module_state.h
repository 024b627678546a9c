// Every module's state back to what a fresh start of the program finds, so no
// test sees what an earlier one left behind.
#pragma once
#include "platform/state_registry.h"

// Every layer's state records, each layer's own registration called from the
// ground up, as the layers are built.
StateRegistry EveryRegisteredState();

// Every Module record registered, with the hooks wired as the program wires
// them at start-up: the console, the keyboard, the repaint hooks, the module
// table, the book lock and the state of every module.
// What a rig sets up as the machine and its start options stays: the
// program-wide state (paths, colour on, active module), the colour scheme,
// the drive table and the terminal (the Machine records).
void ResetEveryModule();

// The Machine records back to a fresh start's, before a rig sets them up.
void ResetMachineState();
