/*
 * Builds the help text as one string that carries its own line ends, so a caller can print it as
 * it stands. It reads no settings, so the text is the same on every call.
 */
#include "shell/usage_text.h"

std::string UsageText() {
  // Adjacent literals join into one string, so each needs its own line end. Descriptions start
  // after 27 characters, which keeps them in one column.
  return "Usage: calvorna [options]\n"
         "  --drive X=DIR            DOS drive X: is the host directory DIR (repeatable);\n"
         "                           without --drive C=..., C: is your home directory\n"
         "  --printer FILE           printed pages are appended to FILE\n"
         "                           (default: calvorna-printer.txt in the start directory)\n"
         "  --printer-command \"PROGRAM ARGS\"\n"
         "                           each printed job goes to PROGRAM's standard input\n"
         "                           (split on blanks, run without a shell)\n"
         "  --mono                   monochrome display (also when NO_COLOR is set)\n"
         "  --quiet                  no bells for the program's tones and beeps\n"
         "  --version                print the version and exit\n"
         "  --help                   print this help and exit\n"
         "Ctrl-C leaves the program at once.\n";
}
