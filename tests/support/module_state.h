// Every module's state back to what a fresh start of the program finds, so no
// test sees what an earlier one left behind.
#pragma once

// The console, the keyboard, the repaint hooks, the module table and the state
// of every module, with the hooks wired as the program wires them at start-up.
// What a rig sets up as the machine and its start options stays: the
// program-wide state (paths, colour on, active module), the colour scheme and
// the drive table.
void ResetEveryModule();
