// The installer's outer frame, the SETUP OPTIONS screen with its title plate
// and bar, and the final screen.
#pragma once
#include <string_view>

#include "screen/option_bar.h"

extern const OptionTable SetupOptions;
constexpr int SetupOptionCount = 4;

// Black on light grey on a box's frame row, from column `left`.
void WriteOnFrameRow(int left, int right, int row, std::string_view text);
void SetupHeader();
void SetupOptionsScreen();
void DrawSetupOptionsBar();
// The messages of FinalMessages on a cleared screen, with their tone.
void ShowFinalScreen();
