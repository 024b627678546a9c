// The logo picture: any file is drawn without a hang, and the frame and the
// two panels drawn over it look as they do over an empty picture.
#include "fuzz_input.h"
#include "shell/logo.h"
#include "common/program_state.h"

namespace {

ScreenBuffer DrawLogo(const std::string& picture) {
  scratch::Clear();
  scratch::Write("CVNLOG.ASC", picture);
  FuzzSession session;
  Program.ProgramPath = "C:\\";
  for (int k = 0; k < 3; ++k) session.host.PressAfter(100, PlainKey(' '));
  FUZZ_CHECK(session.Run([] { ShowLogo(); }));
  return Console.screen;
}

bool Covered(int col, int row) {
  const bool firstPanel = col >= 4 && col <= 18 && row >= 3 && row <= 9;
  const bool secondPanel = col >= 63 && col <= 77 && row >= 8 && row <= 13;
  return row == 1 || row == ScreenRows || firstPanel || secondPanel;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScreenBuffer reference = DrawLogo(" ");
  auto copy = ExactCopy(data, size);
  const ScreenBuffer screen = DrawLogo(std::string(reinterpret_cast<const char*>(copy.get()), size));
  for (int row = 1; row <= ScreenRows; ++row)
    for (int col = 1; col <= ScreenCols; ++col)
      if (Covered(col, row)) FUZZ_CHECK(screen.At(col, row) == reference.At(col, row));
  return 0;
}
