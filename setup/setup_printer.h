// The default-printer menu with its test of the chosen port.
#pragma once
#include <cstdint>

// The printer choice of CALVORNA.CFG: 0 PRN/LPT1, 1 LPT2.
uint8_t SelectPrinter();
