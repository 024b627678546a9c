// CALVORNA.CFG: every byte pattern decodes; encoding gives the record back
// with only the bytes after the install directory's text cleared.
#include "fuzz_input.h"
#include "common/config_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto in = RecordCopy(data, size, ConfigRecordSize);
  const ConfigRecord record = DecodeConfigRecord(in.get());
  auto out = ExactCopy(in.get(), ConfigRecordSize);
  EncodeConfigRecord(record, out.get());
  FUZZ_CHECK(out[0] == in[0]);
  FUZZ_CHECK(LenStringKept(in.get() + 1, out.get() + 1, 255));
  FUZZ_CHECK(out[257] == in[257] && out[258] == in[258]);
  return 0;
}
