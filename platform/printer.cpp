#include "platform/printer.h"

#include "platform/host.h"

namespace prn {

uint8_t Print(int port, uint8_t byte) { return CurrentHost().PrinterPrint(port, byte); }

uint8_t Init(int port) { return CurrentHost().PrinterInit(port); }

uint8_t Status(int port) { return CurrentHost().PrinterStatus(port); }

}  // namespace prn
