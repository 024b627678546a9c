// The grocery list module: its screen, the options panel, the message boxes
// and the options loop that the main menu enters.
#pragma once
#include "screen/option_bar.h"
#include "screen/pick_list.h"

// The module's own state besides the list: where the option bar stands.
struct GroceryModuleState {
  int Bar = 1;  // 1..5
};
extern GroceryModuleState GroceryModule;
void ResetGroceryModule();

extern const OptionTable GroceryOptions;
constexpr int GroceryOptionCount = 5;

// Entry from the main menu. The list starts empty on every visit and is
// released on leaving; returns with the whole screen as the window.
void RunGroceryList();

// The frame and function-key line; leaves the cleared field (columns 2 to
// 79, rows 3 to 23) as the window.
void PaintGroceryScreen();
// The title plate and the options panel; leaves the option bar's window
// active.
void PaintGroceryOptions();
// The module's routine for RepaintModuleScreen: 'M' adds the options panel.
void RepaintGroceryList(char panel);

// The editing window MODIFY LIST opens over the list of COUNT items.
PickListSpec GroceryEditWindow(int count);

// The message boxes. The warning gives true when the cook agrees to lose the
// unprinted list.
bool AskEraseList();
enum class NoItemsFor { Printing, Modifying };
void NoItemsBox(NoItemsFor what);
void ListFullBox();
