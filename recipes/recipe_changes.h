// Creating, renaming, re-categorising and deleting recipes, with the title,
// category and serving-size dialogs they share. Every change is in memory
// only, until SAVE CHANGES.
#pragma once
#include <string>
#include <string_view>

// The three entry dialogs; Esc in the title and category dialogs leaves the
// text empty, an empty serving size keeps the value passed in.
void EnterRecipeTitle(std::string& title, std::string_view boxTitle);
void EnterCategory(std::string& category, std::string_view boxTitle);
void EnterServingSize(std::string& servings, std::string_view boxTitle);

// True when some slot 1..99 carries exactly this title.
bool TitleExists(const std::string& title);
// The title dialog repeated until the title is unique or the cook gives up;
// "NONAME" when nothing was chosen.
std::string EnterUniqueTitle(std::string_view boxTitle);

// NEW RECIPE; true once a title was accepted, even when the category or the
// serving size was then refused (the entry is then "NONAME" again).
bool NewRecipe();
void RenameRecipe();
void SwitchCategory();
void DeleteRecipe();
