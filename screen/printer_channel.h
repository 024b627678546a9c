// The one channel all printing goes through: a string sent byte by byte to a
// parallel printer, with the printer-error wait and the abort question.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The printer-error message gives up waiting for a key after 11999 ticks of 10 ms.
constexpr int PrinterErrorWaitMs = 11999 * 10;

// Time-out, I/O error or out of paper, or no printer on the port.
bool PrinterFailing(int port);
// Initialises the printer; callers follow it with spk::Delay(2000).
void PrinterInit(int port);
// Sends text unchanged, writing its messages in the current window (the
// caller's "Esc aborts printing" box), and returns only when the printer has
// taken it all (a finished page included) or the cook gave up. While the
// printer is busy keys are read; after a printer error a key sends the job
// again from its start. True once the cook has aborted; callers then send
// nothing more.
bool PrintText(std::string_view text, int port);
// Decimal digits without padding; "0" for 0 (a negative number gets a "-").
std::string IntToText(int32_t n);
