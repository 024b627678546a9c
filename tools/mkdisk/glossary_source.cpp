/*
 * Parses the glossary text line by line into a GlossaryRecord. The first character of a line
 * decides its role: StartTerm opens a new entry, and AddExplanation fills the next free line of
 * the entry opened last. GlossaryParse carries the counters between them and refers to the
 * caller's record and error, so the record may be partly filled when parsing stops at the first
 * error.
 */
#include "tools/mkdisk/glossary_source.h"

namespace {

constexpr int TermCount = GlossaryEntries;

struct GlossaryParse {
  GlossaryRecord& glossary;
  SourceError& error;
  int terms = 0;        // terms read so far
  int explanation = 0;  // explanation lines of the current term
  int termLine = 0;

  bool Fail(int line, std::string message) {
    error.line = line;
    error.message = std::move(message);
    return false;
  }
  // Valid only once a term has been started, since terms is 1 for Entries[0]; callers check for
  // zero first.
  GlossaryEntry& Current() { return glossary.Entries[terms - 1]; }
};

bool CheckText(GlossaryParse& p, int line, const std::string& text, int width, const char* what) {
  if (!IsPlainText(text)) return p.Fail(line, std::string(what) + " holds a tab, control or non-ASCII character");
  if (static_cast<int>(text.size()) > width)
    return p.Fail(line, std::string(what) + " is " + std::to_string(text.size()) + " characters long, at most " +
                            std::to_string(width) + " fit");
  return true;
}

// A missing explanation shows only when the next term starts or the input ends, so the error names
// the line remembered for the term itself.
bool EndTerm(GlossaryParse& p) {
  if (p.terms > 0 && p.explanation == 0) return p.Fail(p.termLine, "term \"" + p.Current().Term + "\" has no explanation");
  return true;
}

bool StartTerm(GlossaryParse& p, int line, const std::string& text) {
  if (!EndTerm(p)) return false;
  // Must come before the increment, or Current() would reach past the last entry.
  if (p.terms == TermCount) return p.Fail(line, "more than 66 terms");
  if (!CheckText(p, line, text, GlossaryTermWidth, "term")) return false;
  ++p.terms;
  p.explanation = 0;
  p.termLine = line;
  p.Current() = GlossaryEntry{};
  p.Current().Term = text;
  return true;
}

bool AddExplanation(GlossaryParse& p, int line, const std::string& text) {
  if (p.terms == 0) return p.Fail(line, "explanation before the first term");
  if (p.explanation == 3) return p.Fail(line, "more than three explanation lines");
  if (!CheckText(p, line, text, GlossaryLineWidth, "explanation line")) return false;
  // The count doubles as the index: with one line stored, the next goes to Line2 and the count
  // becomes 2.
  std::string* fields[] = {&p.Current().Line1, &p.Current().Line2, &p.Current().Line3};
  *fields[p.explanation++] = text;
  return true;
}

}  // namespace

bool ParseGlossarySource(const std::string& file, const std::vector<std::string>& lines, GlossaryRecord& glossary,
                         SourceError& error) {
  glossary = GlossaryRecord{};
  error = {file, 0, ""};
  GlossaryParse p{glossary, error, 0, 0, 0};
  for (size_t i = 0; i < lines.size(); ++i) {
    int line = static_cast<int>(i) + 1;
    const std::string& raw = lines[i];
    if (IsCommentOrBlank(raw)) continue;
    bool indented = raw[0] == ' ' || raw[0] == '\t';
    bool ok = indented ? AddExplanation(p, line, Trim(raw)) : StartTerm(p, line, TrimRight(raw));
    if (!ok) return false;
  }
  // No further term follows the last one, so its explanation is checked here.
  if (!EndTerm(p)) return false;
  if (p.terms != TermCount) return p.Fail(0, "holds " + std::to_string(p.terms) + " terms, the glossary needs 66");
  return true;
}
