// The BIOS printer service for printers 0 to 2. Each call returns the status
// byte: bit 0 time-out, 3 I/O error, 4 selected, 5 out of paper, 7 not busy.
// A port with no printer behind it answers 2.
#pragma once
#include <cstdint>

namespace prn {
constexpr uint8_t StatusReady = 0x90;
constexpr uint8_t StatusBusy = 0x10;  // selected, still taking the last bytes
constexpr uint8_t StatusNotPresent = 0x02;
constexpr uint8_t FailBits = 0x29;  // time-out, I/O error, out of paper

uint8_t Print(int port, uint8_t byte);
uint8_t Init(int port);
uint8_t Status(int port);

constexpr bool Failing(uint8_t status) { return (status & FailBits) != 0 || status == StatusNotPresent; }
constexpr bool Busy(uint8_t status) { return !Failing(status) && (status & 0x80) == 0; }

// Shows the screen, then blocks until the printer may have moved on, a key
// waits or timeoutMs passes.
void Wait(int port, int timeoutMs);
// After a printer error the job goes again from its start.
void Retry(int port);
// The job in progress is given up.
void Cancel(int port);
}  // namespace prn
