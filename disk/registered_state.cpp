/*
 * Enters the disk code's two module states in a registry, each with the routine that resets it.
 */
#include "disk/registered_state.h"

#include "disk/disk_options.h"
#include "disk/file_list.h"

void RegisterDiskState(StateRegistry& registry) {
  RegisterState(registry, {"DiskOptions", "disk/disk_options.h", StateKind::Module, ResetDiskOptions});
  RegisterState(registry, {"FileListHook", "disk/file_list.h", StateKind::Module, ResetFileListHooks});
}
