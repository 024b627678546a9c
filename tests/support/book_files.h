// The bytes of the book's files, for tests that lay out a drive by hand.
#pragma once
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include "planner/meal_plan.h"
#include "recipes/records.h"

std::string IndexFileBytes(const RecipeIndexRecord& index);
// Record n of the span is record n + 1 of the data file.
std::string DataFileBytes(std::span<const RecipeRecord> records);
std::string PlanFileBytes(const MealPlanRecord& plan);
std::string GlossaryFileBytes(const GlossaryRecord& glossary);

// An index of 99 empty slots laid out by the placement rule: slot n at record n.
RecipeIndexRecord EmptyIndex();
// An ingredient line of the book's fields.
IngredientLine Ingredient(const std::string& whole, char num, char den, int16_t unit, const std::string& name);
// Slot n at record n of RECIPE1.DAT, as a fresh book places it; the record,
// cleared first, is returned for the fields a test sets beyond these.
RecipeRecord& PutRecipe(RecipeIndexRecord& index, std::vector<RecipeRecord>& records, int slot,
                        const std::string& category, const std::string& title, const std::string& serves,
                        std::initializer_list<IngredientLine> lines, std::initializer_list<std::string> steps);
// CALVORNA.CFG of a hard-disk installation in C:\CALVORNA.
std::string HardDiskConfigBytes();
