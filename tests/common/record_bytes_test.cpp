// The byte primitives of every record file and the configuration record, at
// their documented offsets.
#include <gtest/gtest.h>

#include <string>

#include "common/config_record.h"
#include "common/record_bytes.h"
#include "support/hand_records.h"

namespace {

// The buffer starts out as 0xAA, so a byte the writer skips shows up: "SOUP" takes the length byte
// and bytes 1 to 4, and bytes 5 to 20 must have been set to zero.
TEST(LenStrings, WritersZeroUnusedBytesAndCutToCapacity) {
  Bytes b(21, 0xAA);
  PutLenString(b.data(), 20, "SOUP");
  EXPECT_EQ(b[0], 4);
  EXPECT_EQ(std::string(b.begin() + 1, b.begin() + 5), "SOUP");
  for (size_t i = 5; i < b.size(); ++i) EXPECT_EQ(b[i], 0) << "byte " << i;

  // Four bytes are a capacity of three plus the length byte. The stored length is that of the cut
  // text, 3, not the 5 that was passed in.
  Bytes c(4, 0);
  PutLenString(c.data(), 3, "12345");
  EXPECT_EQ(c, (Bytes{3, '1', '2', '3'}));
}

TEST(RecordCodecs, ConfigRecordFields) {
  Bytes fix(ConfigRecordSize, 0);
  fix[0] = 1;
  Str(fix, 1, "APPS\\CALVORNA");
  fix[257] = 'D';
  fix[258] = 'E';

  ConfigRecord c = DecodeConfigRecord(fix.data());
  EXPECT_EQ(c.PrinterChoice, 1);
  EXPECT_EQ(c.InstallDir, "APPS\\CALVORNA");
  EXPECT_EQ(c.ProgramDrive, 'D');
  EXPECT_EQ(c.DataDrive, 'E');
  EXPECT_EQ(Encoded(EncodeConfigRecord, c, ConfigRecordSize), fix);

  c.InstallDir = std::string(255, 'D');  // the longest directory fills the field
  // The length sits at byte 1 and the text at bytes 2 to 256, so 255 characters end right before
  // the program drive at byte 257.
  Bytes full = Encoded(EncodeConfigRecord, c, ConfigRecordSize);
  EXPECT_EQ(full[1], 255);
  EXPECT_EQ(full[256], 'D');
  EXPECT_EQ(full[257], 'D');
  EXPECT_EQ(DecodeConfigRecord(full.data()).InstallDir.size(), 255u);
}

}  // namespace
