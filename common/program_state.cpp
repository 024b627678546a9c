/*
 * Holds the one program-wide state object, starting from its default values.
 */
#include "common/program_state.h"

ProgramState Program;
