// Keyboard help pages: whatever a page file holds, the viewer pages through
// it and its text stays inside the help window; the frame, title and legend
// around it look as they do for empty pages.
#include <optional>

#include "fuzz_input.h"
#include "screen/colors.h"
#include "screen/help_viewer.h"
#include "screen/screen_states.h"
#include "common/program_state.h"

namespace {

constexpr int Left = 7, Top = 4, Right = 74, Bottom = 22;  // the help text window

bool InsideWindow(int col, int row) { return col >= Left && col <= Right && row >= Top && row <= Bottom; }

// Writes the three pages, shows them in turn and leaves; `atEachPage` runs
// whenever the viewer waits for a key.
ScreenState ShowPages(const std::string (&pages)[3], const std::function<void()>& atEachPage) {
  scratch::Clear();
  scratch::Write("KEYBRD0.HLP", pages[0]);
  scratch::Write("KEYBRD2.HLP", pages[1]);
  scratch::Write("KEYBRD3.HLP", pages[2]);
  FuzzSession session;
  Program.ProgramPath = "C:\\";
  Program.ColorOn = true;
  SetColorScheme();
  session.host.onWaitKey = atEachPage;
  session.host.PressAfter(10, ExtKey(key::PgDn));
  session.host.PressAfter(10, ExtKey(key::PgDn));
  session.host.PressAfter(10, PlainKey(key::Esc));
  ScreenState result = ScreenState::Help;
  FUZZ_CHECK(session.Run([&] { result = HelpViewer(0); }));
  return result;
}

const ScreenBuffer& EmptyPagesScreen() {
  static const ScreenBuffer screen = [] {
    std::optional<ScreenBuffer> first;
    const std::string empty[3];
    ShowPages(empty, [&] {
      if (!first) first = Console.screen;
    });
    return *first;
  }();
  return screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ScreenBuffer& reference = EmptyPagesScreen();
  FuzzBytes in(data, size);
  std::string pages[3];
  pages[0] = in.Take(in.Word());
  pages[1] = in.Take(in.Word());
  pages[2] = in.Rest();
  int shown = 0;
  const ScreenState result = ShowPages(pages, [&] {
    ++shown;
    for (int row = 1; row <= ScreenRows; ++row)
      for (int col = 1; col <= ScreenCols; ++col)
        if (!InsideWindow(col, row)) FUZZ_CHECK(Console.screen.At(col, row) == reference.At(col, row));
  });
  FUZZ_CHECK(result == ScreenState::Escaped);
  FUZZ_CHECK(shown >= 3);  // the screen was checked at every page at least
  return 0;
}
