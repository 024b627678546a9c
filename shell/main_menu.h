// The title screen with its five tiles, and the main-menu key loop.
#pragma once

enum class Tile { Grocery = 0, Meals = 1, Recipes = 2, Notepad = 3, Disk = 4 };

struct MainMenuState {
  Tile selected = Tile::Recipes;  // survives visits to the modules
  bool quit = false;
};

extern MainMenuState MainMenu;
void ResetMainMenu();

void PaintTitleScreen();
void DrawTile(Tile tile, bool highlighted);
void ShowMenuHelp();
// Runs until the cook confirms quitting.
void MainMenuLoop();
