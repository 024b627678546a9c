/*
 * Reads the single glossary record from disk into the shared Glossary state. Nothing is returned
 * to the caller: Loaded stays false unless both the open and the read succeed.
 */
#include "recipes/glossary_file.h"

#include <vector>

#include "book/book_files.h"
#include "book/record_file_exists.h"
#include "common/program_state.h"
#include "platform/dos.h"
#include "recipes/recipe_store.h"
#include "screen/disk_prompts.h"

GlossaryState Glossary;

void ResetGlossary() { Glossary = GlossaryState{}; }

void LoadGlossary() {
  // CurrentEntry is not reset here, so a reload keeps the reader's place.
  Glossary.Buffer = GlossaryRecord{};
  Glossary.Loaded = false;
  std::string name = GlossaryFilePath();
  // The prompt waits for the program disk, which is known by RECIPE.INX.
  if (!RecordFileExists(name, GlossaryRecordSize)) WaitForProgramDisk();
  dos::RecordFile file;
  if (dos::OpenExisting(file, name, GlossaryRecordSize, false) != doserr::None) return;
  std::vector<uint8_t> bytes(GlossaryRecordSize);
  int error = dos::ReadRecord(file, bytes.data());
  dos::Close(file);
  if (error != doserr::None) return;
  Glossary.Buffer = DecodeGlossaryRecord(bytes.data());
  Glossary.Loaded = true;
}
