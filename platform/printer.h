// The BIOS printer service for printers 0 to 2. Each call returns the status
// byte: bit 0 time-out, 3 I/O error, 4 selected, 5 out of paper, 7 not busy.
#pragma once
#include <cstdint>

namespace prn {
constexpr uint8_t StatusReady = 0x90;
uint8_t Print(int port, uint8_t byte);
uint8_t Init(int port);
uint8_t Status(int port);
}  // namespace prn
