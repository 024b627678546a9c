#include "platform/host.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Safe default so code that runs before a face is installed does nothing harmful.
class NullHost final : public Host {
 public:
  void Present(const ScreenBuffer&) override {}
  std::optional<InputEvent> WaitEvent(int) override { return KeyEvent(PlainKey(key::Esc)); }
  int64_t NowMs() override { return 0; }
  void Sleep(int) override {}
  void Tone(int) override {}
  void Bell() override {}
  int VideoMode() override { return 3; }
  uint8_t PrinterPrint(int, uint8_t) override { return 0x90; }
  uint8_t PrinterInit(int) override { return 0x90; }
  uint8_t PrinterStatus(int) override { return 0x90; }
  void PrinterWait(int, int) override {}
  void PrinterRetry(int) override {}
  void PrinterCancel(int) override {}
  [[noreturn]] void Abort(int code, const std::string& detail) override {
    std::fprintf(stderr, "Runtime error %d\n", code);
    if (!detail.empty()) std::fprintf(stderr, "%s\n", detail.c_str());
    std::exit(code);
  }
};

NullHost nullHost;
Host* installed = &nullHost;

}  // namespace

Host& CurrentHost() { return *installed; }

void InstallHost(Host* host) { installed = host ? host : &nullHost; }

void RunTimeError(int errorCode, const std::string& detail) {
  CurrentHost().Abort(errorCode, detail);
  std::abort();  // a face that returns from Abort must not let the caller go on
}
