/*
 * Checks how the glossary is loaded from GLOSSARY.DAT into the shared Glossary state. A complete
 * record fills the buffer, while a missing or short file clears it and the Loaded flag. RECIPE.INX
 * acts as the sign that the program disk is in, so the tests write it to avoid the disk prompt and
 * remove it to provoke one.
 */
#include <gtest/gtest.h>

#include "recipes/glossary_file.h"
#include "support/book_fixture.h"

namespace {

class GlossaryFileTest : public RecipeBookTest {
 protected:
  GlossaryFileTest() { RecordRepaints(); }
  static std::string GlossaryBytes() {
    GlossaryRecord g;
    for (int n = 1; n <= 66; ++n) {
      g.Entries[n - 1].Term = "TERM " + std::to_string(n);
      g.Entries[n - 1].Line1 = "LINE ONE OF " + std::to_string(n);
    }
    // The encoder writes into the string's own storage, so the string must have the full record
    // size beforehand.
    std::string bytes(GlossaryRecordSize, '\0');
    EncodeGlossaryRecord(g, reinterpret_cast<uint8_t*>(bytes.data()));
    return bytes;
  }
};

TEST_F(GlossaryFileTest, ReadsTheWholeRecordAndNeverWritesIt) {
  WriteIndex(EmptyIndex());
  const std::string bytes = GlossaryBytes();
  dir.Write("GLOSSARY.DAT", bytes);
  LoadGlossary();
  EXPECT_TRUE(Glossary.Loaded);
  EXPECT_EQ(Glossary.Buffer.Entries[0].Term, "TERM 1");
  EXPECT_EQ(Glossary.Buffer.Entries[65].Line1, "LINE ONE OF 66");
  EXPECT_EQ(File("GLOSSARY.DAT"), bytes);
}

TEST_F(GlossaryFileTest, AMissingOrShortFileLeavesEveryEntryEmpty) {
  struct Case {
    const char* what;
    bool present;
    size_t size;
  };
  // A full record is 11616 bytes, so 11615 is the largest size that must still be refused.
  const Case cases[] = {{"missing", false, 0}, {"one byte short", true, 11615}, {"empty", true, 0}};
  for (const Case& c : cases) {
    WriteIndex(EmptyIndex());  // the program disk is in: no prompt
    Remove("GLOSSARY.DAT");
    if (c.present) dir.Write("GLOSSARY.DAT", GlossaryBytes().substr(0, c.size));
    // Old contents are planted so that the checks fail if the load merely leaves the buffer alone.
    Glossary.Buffer.Entries[3].Term = "FROM AN EARLIER VISIT";
    Glossary.Loaded = true;
    ASSERT_TRUE(Run([] { LoadGlossary(); })) << c.what;
    EXPECT_FALSE(Glossary.Loaded) << c.what;
    for (const GlossaryEntry& e : Glossary.Buffer.Entries)
      ASSERT_TRUE(e.Term.empty() && e.Line1.empty() && e.Line2.empty() && e.Line3.empty()) << c.what;
    // A disk prompt beeps, so silence shows that none appeared.
    EXPECT_EQ(host.Beeps(), 0) << c.what;
  }
}

TEST_F(GlossaryFileTest, WithoutTheProgramDiskItPromptsUntilTheIndexIsBack) {
  dir.Write("GLOSSARY.DAT", GlossaryBytes());
  Remove("RECIPE.INX");
  Remove("GLOSSARY.DAT");
  std::string promptRow;
  // The hook notes the prompt's row before it puts the files back, while the prompt is still on
  // the screen.
  host.onKey = [&] {
    promptRow = RowText(10);
    WriteIndex(EmptyIndex());
    dir.Write("GLOSSARY.DAT", GlossaryBytes());
  };
  host.PressAfter(1000, PlainKey(' '));
  // True means that LoadGlossary returned; a prompt still waiting would give false.
  ASSERT_TRUE(Run([] { LoadGlossary(); })) << Dump();
  EXPECT_NE(promptRow.find("PROGRAM disk into drive C"), std::string::npos) << promptRow;
  EXPECT_TRUE(Glossary.Loaded);
  EXPECT_EQ(Glossary.Buffer.Entries[10].Term, "TERM 11");
}

}  // namespace
