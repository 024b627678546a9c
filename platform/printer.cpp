#include "platform/printer.h"

#include "platform/console.h"
#include "platform/host.h"

namespace prn {

uint8_t Print(int port, uint8_t byte) { return CurrentHost().PrinterPrint(port, byte); }

uint8_t Init(int port) { return CurrentHost().PrinterInit(port); }

uint8_t Status(int port) { return CurrentHost().PrinterStatus(port); }

void Wait(int port, int timeoutMs) {
  con::Present();  // the cook sees the Printing line while the printer works
  CurrentHost().PrinterWait(port, timeoutMs);
}

void Retry(int port) { CurrentHost().PrinterRetry(port); }

void Cancel(int port) { CurrentHost().PrinterCancel(port); }

}  // namespace prn
