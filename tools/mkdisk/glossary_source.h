// The glossary source: terms in column 1, each followed by up to three
// explanation lines indented by blanks; exactly as many terms as the
// glossary record holds.
#pragma once
#include <string>
#include <vector>

#include "recipes/records.h"
#include "tools/mkdisk/source_text.h"

constexpr int GlossaryTermWidth = 22;
constexpr int GlossaryLineWidth = 50;

bool ParseGlossarySource(const std::string& file, const std::vector<std::string>& lines, GlossaryRecord& glossary,
                         SourceError& error);
