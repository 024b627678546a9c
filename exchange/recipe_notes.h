// The notes file import writes beside the book (RCPnn.TXT) for a recipe that
// did not fit whole: its first line names the recipe, so a file left behind
// by a deleted recipe is known for what it is, and the rest is the recipe as
// imported (title, category, yield, a blank line, the ingredient lines, then
// each step after a blank line). Export folds what it holds beyond the
// record back in.
#pragma once
#include <string>
#include <vector>

#include "exchange/json_record.h"
#include "recipes/records.h"

// "Notes for PAN HAGGERTY, imported from haggerty.mmf" (book text).
std::string NotesHeading(const std::string& title, const std::string& source);
// True when a notes file's first line names the recipe of this title.
bool NotesAreFor(const std::string& firstLine, const std::string& title);

// The lines after the heading of the slot's notes file when it names the
// recipe in the slot; empty otherwise.
std::vector<std::string> ReadSlotNotes(int slot, const std::string& title);

// The recipe whole: the record's ingredient lines, then those the notes file
// holds beyond them (converted as import converts them).
std::vector<IngredientLine> WholeIngredients(const BookRecipe& recipe);
// The steps: the notes file's when the record's instructions go on there
// ("... CONTINUED IN RCPnn.TXT"), else the record's paragraphs.
std::vector<std::string> WholeSteps(const BookRecipe& recipe);
