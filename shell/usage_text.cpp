#include "shell/usage_text.h"

std::string UsageText() {
  return "Usage: calvorna [options]\n"
         "  --drive X=DIR            DOS drive X: is the host directory DIR (repeatable);\n"
         "                           without --drive C=..., C: is your home directory\n"
         "  --printer FILE           LPT1: printed pages are appended to FILE\n"
         "                           (default: calvorna-printer.txt in the start directory)\n"
         "  --printer-command \"PROGRAM ARGS\"\n"
         "                           LPT1: each printed page goes to PROGRAM's standard\n"
         "                           input (split on blanks, run without a shell)\n"
         "  --printer-pdf FILE       LPT1: printed pages become the pages of the PDF FILE\n"
         "  --lptN FILE, --lptN-command \"PROGRAM ARGS\", --lptN-pdf FILE\n"
         "                           the same for port N, 1 to 3 (--lpt1 is --printer);\n"
         "                           LPT2 and LPT3 without one have no printer\n"
         "  --mono                   monochrome display (also when NO_COLOR is set)\n"
         "  --quiet                  no bells for the program's tones and beeps\n"
         "  --version                print the version and exit\n"
         "  --help                   print this help and exit\n"
         "Ctrl-C leaves the program at once.\n";
}
