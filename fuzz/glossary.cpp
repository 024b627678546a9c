// GLOSSARY.DAT: every term and explanation line keeps its counted bytes.
#include "fuzz_input.h"
#include "recipes/records.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = RecordCopy(data, size, GlossaryRecordSize);
  // The output starts as a copy of the input, so padding the encoder fails to clear shows up as
  // leftover bytes.
  auto out = ExactCopy(in.get(), GlossaryRecordSize);
  EncodeGlossaryRecord(DecodeGlossaryRecord(in.get()), out.get());
  for (int k = 0; k < GlossaryEntries; ++k) {
    const uint8_t* a = in.get() + GlossaryEntrySize * k;
    const uint8_t* b = out.get() + GlossaryEntrySize * k;
    FUZZ_CHECK(LenStringKept(a, b, 22));
    // A count byte plus 50 characters makes 51, so the lines start at 23, 74 and 125.
    for (int line = 0; line < 3; ++line) FUZZ_CHECK(LenStringKept(a + 23 + 51 * line, b + 23 + 51 * line, 50));
  }
  return 0;
}
