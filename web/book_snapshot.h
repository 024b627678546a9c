// One whole version of the book, read for the web pages: the index, every
// used slot's record, the notes that name their recipe, the meal plan and the
// glossary, all read between two equal readings of the book's version mark,
// so a page never mixes the index of one save with the records of another.
//
// Reading only: nothing here writes, creates, locks or sweeps a file. A
// missing MENU.DAT is no plan (never made); a missing data file reads as
// cleared records, as the program reads a record beyond a file's end.
#pragma once
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "recipes/records.h"

struct BookSnapshot {
  std::string tag;  // the version mark it was read under
  RecipeIndexRecord index;
  RecipeRecord records[RecipeSlots];          // slot n at [n - 1]; cleared for an empty slot
  std::vector<std::string> notes[RecipeSlots];  // the lines after the line naming the recipe
  bool hasPlan = false;
  MealPlanRecord plan;
  bool hasGlossary = false;
  GlossaryRecord glossary;
};

// The first line of a notes file that belongs to the recipe titled `title`
// starts "Notes for TITLE,".
bool NotesNameRecipe(const std::string& firstLine, const std::string& title);

// Reads the files of the book at the program paths once, without the mark.
// False when the index cannot be read; `error` says why.
bool ReadBookFiles(BookSnapshot& out, std::string& error);

// Reads a whole version: mark, files, mark, again a few times (briefly
// apart) while a save is under way. False when no settled version was read;
// `out` is then unchanged.
bool ReadBookSnapshot(BookSnapshot& out, std::string& error);
