/*
 * Reads amounts from text and fits numbers into the book's whole part and one-digit fraction. The
 * readers move a Cursor along the text, try longer forms on a copy and take the copy over only
 * when the form is complete, so a failed try costs nothing. ParseAt joins them for both
 * ReadQuantity, which wants the whole text used up, and QuantityPrefixLength, which wants to know
 * where the amount ends. FitQuantity is separate and works on the number alone.
 */
#include "exchange/convert_quantity.h"

#include <cmath>
#include <cstring>
#include <vector>

// Matched byte by byte as UTF-8; lengths differ (½ has two bytes, ⅓ three), so Vulgar measures
// each entry.
const VulgarFraction VulgarFractions[] = {
    {"½", 1, 2}, {"⅓", 1, 3}, {"⅔", 2, 3}, {"¼", 1, 4}, {"¾", 3, 4},  {"⅕", 1, 5}, {"⅖", 2, 5},
    {"⅗", 3, 5}, {"⅘", 4, 5}, {"⅙", 1, 6}, {"⅚", 5, 6}, {"⅐", 1, 7}, {"⅛", 1, 8}, {"⅜", 3, 8},
    {"⅝", 5, 8}, {"⅞", 7, 8}, {"⅑", 1, 9}, {"⅒", 1, 10},
};
const int VulgarFractionCount = sizeof(VulgarFractions) / sizeof(VulgarFractions[0]);

// The denominators must stay in ascending order: FitQuantity keeps the first of equally near
// fractions.
const QuantityLimits BookQuantityLimits = {999, 9, {2, 3, 4, 8, 16}};

namespace {

struct Cursor {
  std::string_view text;
  size_t pos = 0;
  bool AtEnd() const { return pos >= text.size(); }
  // The '\0' at the end lets callers compare characters without a bounds check of their own.
  char Peek() const { return AtEnd() ? '\0' : text[pos]; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void SkipBlanks(Cursor& c) {
  while (!c.AtEnd() && (c.Peek() == ' ' || c.Peek() == '\t')) ++c.pos;
}

// A Unicode fraction character at the cursor.
std::optional<double> Vulgar(Cursor& c) {
  for (int i = 0; i < VulgarFractionCount; ++i) {
    size_t len = std::strlen(VulgarFractions[i].Utf8);
    if (c.text.substr(c.pos, len) == VulgarFractions[i].Utf8) {
      c.pos += len;
      return static_cast<double>(VulgarFractions[i].Numerator) / VulgarFractions[i].Denominator;
    }
  }
  return std::nullopt;
}

// Digits, at most nine of them so no amount overflows.
std::optional<long> Digits(Cursor& c) {
  size_t start = c.pos;
  long value = 0;
  while (IsDigit(c.Peek())) {
    // A tenth digit fails with the cursor already moved past nine, so callers hand in a copy.
    if (c.pos - start >= 9) return std::nullopt;
    value = value * 10 + (c.Peek() - '0');
    ++c.pos;
  }
  if (c.pos == start) return std::nullopt;
  return value;
}

// "a/b" where the cursor stands on a, or nothing (cursor unmoved).
std::optional<double> Fraction(Cursor& c) {
  Cursor probe = c;
  auto num = Digits(probe);
  if (!num) return std::nullopt;
  SkipBlanks(probe);
  if (probe.Peek() != '/' && probe.text.substr(probe.pos, 3) != "⁄") return std::nullopt;
  probe.pos += probe.Peek() == '/' ? 1 : 3;
  SkipBlanks(probe);
  auto den = Digits(probe);
  // For "3/0" this fails, Amount then reads the 3 alone, and the "/0" left over makes both public
  // readers refuse the text.
  if (!den || *den == 0) return std::nullopt;
  c = probe;
  return static_cast<double>(*num) / *den;
}

// One amount: a fraction, a decimal, a whole number with an optional
// fraction after a blank, a hyphen or nothing (Unicode fractions).
std::optional<double> Amount(Cursor& c) {
  // Fractions are tried before whole numbers, or "3/4" would be read as 3.
  if (auto v = Vulgar(c)) return v;
  if (auto f = Fraction(c)) return f;
  Cursor probe = c;
  std::optional<long> whole = Digits(probe);
  if ((probe.Peek() == '.' || probe.Peek() == ',') && probe.pos + 1 < probe.text.size() &&
      IsDigit(probe.text[probe.pos + 1])) {
    // The number of digits passed sets the scale, so leading zeros count: "1.05" gives 1 + 5/100.
    // In ".5" whole is empty and counts as 0.
    size_t start = ++probe.pos;
    auto frac = Digits(probe);
    if (!frac) return std::nullopt;
    c = probe;
    return (whole ? *whole : 0) + *frac / std::pow(10.0, static_cast<double>(probe.pos - start));
  }
  if (!whole) return std::nullopt;
  c = probe;
  double value = static_cast<double>(*whole);
  // From here c stands behind the whole number, so a longer form that fails leaves that number as
  // the result.
  Cursor after = c;
  if (auto v = Vulgar(after)) {
    c = after;
    return value + *v;
  }
  bool hyphen = after.Peek() == '-';
  if (hyphen) ++after.pos;
  SkipBlanks(after);
  // "2 and 1/4": the word joins a whole and its fraction.
  if (!hyphen && after.pos > c.pos && (after.text.substr(after.pos, 4) == "and " ||
                                       after.text.substr(after.pos, 4) == "AND ")) {
    Cursor joined = after;
    joined.pos += 4;
    SkipBlanks(joined);
    Cursor frac = joined;
    if (auto v = Vulgar(frac)) {
      c = frac;
      return value + *v;
    }
    if (auto f = Fraction(frac); f && *f < 1) {
      c = frac;
      return value + *f;
    }
  }
  if (auto v = Vulgar(after)) {
    c = after;
    return value + *v;
  }
  if (after.pos > c.pos) {
    // "1 1/2" and "1-1/2" are mixed numbers when the fraction is below one.
    Cursor frac = after;
    if (auto f = Fraction(frac); f && *f < 1) {
      c = frac;
      return value + *f;
    }
  }
  // "2-3" ends here: no fraction follows the hyphen, c still stands before it, and RangeRest reads
  // the rest.
  return value;
}

// After a first amount: "-", "–", "to" or "or" and a second amount.
bool RangeRest(Cursor& c) {
  Cursor probe = c;
  SkipBlanks(probe);
  if (probe.Peek() == '-') {
    ++probe.pos;
  } else if (probe.text.substr(probe.pos, 3) == "–" || probe.text.substr(probe.pos, 3) == "—") {
    probe.pos += 3;
  } else {
    // The blank after the word is required, so "2 tomatoes" is no range. In "2 to taste" no amount
    // follows, and c stays behind the 2.
    std::string_view rest = probe.text.substr(probe.pos, 3);
    if (!(rest == "to " || rest == "or " || rest == "TO " || rest == "OR ")) return false;
    probe.pos += 2;
  }
  SkipBlanks(probe);
  if (!Amount(probe)) return false;
  c = probe;
  return true;
}

struct Parsed {
  QuantityValue value;
  size_t end = 0;
};

std::optional<Parsed> ParseAt(std::string_view text) {
  Cursor c{text};
  SkipBlanks(c);
  auto first = Amount(c);
  if (!first) return std::nullopt;
  Parsed p;
  p.value.Value = *first;
  p.value.Range = RangeRest(c);
  p.end = c.pos;
  return p;
}

}  // namespace

std::optional<QuantityValue> ReadQuantity(std::string_view text) {
  auto p = ParseAt(text);
  if (!p) return std::nullopt;
  Cursor c{text, p->end};
  SkipBlanks(c);
  if (!c.AtEnd()) return std::nullopt;
  return p->value;
}

// "2 1/2 cups" gives 5 and "250g" gives 3. The end of the text counts as a blank.
size_t QuantityPrefixLength(std::string_view text) {
  auto p = ParseAt(text);
  if (!p) return 0;
  char next = p->end < text.size() ? text[p->end] : ' ';
  // "250g" is an amount and a unit; "2/" or "2#" are not amounts.
  bool gluedLetter = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z');
  if (!gluedLetter && next != ' ' && next != '\t' && next != '(' && next != ',') return 0;
  return p->end;
}

FittedQuantity FitQuantity(double value) {
  FittedQuantity fit;
  // Written as a negation so that NaN is refused too. Values between 999 and 1000 pass, as they
  // may still round down.
  if (!(value >= 0) || value >= BookQuantityLimits.MaxWhole + 1.0) return fit;
  double whole = std::floor(value);
  double rest = value - whole;
  int bestNum = 0, bestDen = 1;
  double bestError = rest;
  for (int den : BookQuantityLimits.Denominators) {
    // num may equal den, which stands for rounding up to one whole: 2.97 becomes 3. For 2.7 the
    // nearest is 2/3, so it is stored as 2 2/3 and marked rounded.
    for (int num = 1; num <= den && num <= BookQuantityLimits.MaxNumerator; ++num) {
      double error = std::fabs(rest - static_cast<double>(num) / den);
      // The margin keeps floating-point noise from replacing 1/2 with an equal 2/4.
      if (error < bestError - 1e-9) {
        bestError = error;
        bestNum = num;
        bestDen = den;
      }
    }
  }
  if (std::fabs(rest - 1.0) < bestError - 1e-9) {
    whole += 1;
    bestNum = 0;
    bestDen = 1;
  } else if (bestNum == bestDen) {
    whole += 1;
    bestNum = 0;
    bestDen = 1;
  }
  // 999.99 rounds up to 1000 and is refused here.
  if (whole > BookQuantityLimits.MaxWhole) return fit;
  // 0.02 is nearer to nothing than to 1/16 and is refused, while a written 0 fits.
  if (value > 0 && whole == 0 && bestNum == 0) return fit;
  fit.Fits = true;
  fit.Whole = std::to_string(static_cast<int>(whole));
  fit.Numerator = static_cast<char>('0' + bestNum);
  fit.Denominator = bestDen == 16 ? 'X' : static_cast<char>('0' + bestDen);
  // 0.33 stored as 1/3 counts as rounded; differences up to a millionth do not.
  fit.Rounded = std::fabs(whole + static_cast<double>(bestNum) / bestDen - value) > 1e-6;
  return fit;
}
