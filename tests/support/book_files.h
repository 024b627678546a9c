// The bytes of the book's files, for tests that lay out a drive by hand.
#pragma once
#include <span>
#include <string>

#include "planner/meal_plan.h"
#include "recipes/records.h"

std::string IndexFileBytes(const RecipeIndexRecord& index);
// Record n of the span is record n + 1 of the data file.
std::string DataFileBytes(std::span<const RecipeRecord> records);
std::string PlanFileBytes(const MealPlanRecord& plan);
std::string GlossaryFileBytes(const GlossaryRecord& glossary);
