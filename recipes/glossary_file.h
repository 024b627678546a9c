// The cooking-terms glossary as read from GLOSSARY.DAT (read only).
#pragma once
#include "recipes/records.h"

struct GlossaryState {
  GlossaryRecord Buffer;  // 66 entries; all empty while nothing was read
  bool Loaded = false;    // true once GLOSSARY.DAT was read completely
  int CurrentEntry = 1;   // 1..66, kept between openings during one visit
};
extern GlossaryState Glossary;
void ResetGlossary();

// Fills the buffer from ProgramPath + "GLOSSARY.DAT"; a missing file prompts
// for the program disk first. When the file stays missing or is shorter than
// one record, the buffer holds empty entries and Loaded is false: a half-read
// glossary is never shown.
void LoadGlossary();
