/*
 * Defines the single Program object that the shell's screens and start-up share.
 */
#include "shell/program_state.h"

ProgramState Program;
