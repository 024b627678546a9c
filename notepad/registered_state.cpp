/*
 * Registers one reset for each of the three notepad globals; the callbacks make the same
 * assignments that ResetNotepad makes together.
 */
#include "notepad/registered_state.h"

#include "notepad/notepad_state.h"

void RegisterNotepadState(StateRegistry& registry) {
  RegisterState(registry, {"Notepad", "notepad/notepad_state.h", StateKind::Module, [] { Notepad = NotepadState{}; }});
  RegisterState(registry,
                {"NotepadDisk", "notepad/notepad_state.h", StateKind::Module, [] { NotepadDisk = NotepadDiskState{}; }});
  RegisterState(registry, {"NotepadColors", "notepad/notepad_state.h", StateKind::Module,
                           [] { NotepadColors = NotepadColorSet{}; }});
}
