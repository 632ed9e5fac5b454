#include "engine/core/CsFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include <fmt/format.h>

namespace engine {
namespace {

// Applied before a fixed format rounds further, so digits past the seventh are lost: the float
// 16777216 with "F0" shows 16777220.
constexpr int kFloatDigits = 7;    // significant digits a float shows
constexpr int kDoubleDigits = 15;  // significant digits a double shows in fixed formats

// A decimal number as a digit string: value = 0.d1d2d3... x 10^scale. No leading or
// trailing zeros; zero has no digits.
struct Decimal {
  bool negative = false;
  std::string digits;
  // 12.5 is digits "125" with scale 2; 0.05 is digits "5" with scale -1.
  int scale = 0;
  bool IsZero() const { return digits.empty(); }
};

// Restores the form the other helpers count on. "00120" with scale 3 becomes "12" with scale 1,
// both 1.2: each leading zero dropped lowers the scale, while trailing zeros don't affect it.
void Normalize(Decimal& d) {
  std::size_t lead = d.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  d.digits.erase(0, lead);
  d.scale -= static_cast<int>(lead);
  d.digits.erase(d.digits.find_last_not_of('0') + 1);
}

// Parses what {fmt} prints for a finite number: "-12.5", "1e+20", "1.25e-05".
Decimal ParsePrinted(std::string_view text) {
  Decimal d;
  if (!text.empty() && text[0] == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  int exponent = 0;
  // The exponent is cut off first so that its digits don't end up in the fraction.
  if (std::size_t e = text.find_first_of("eE"); e != std::string_view::npos) {
    exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
    text = text.substr(0, e);
  }
  std::size_t point = text.find('.');
  // Without a point, find() gives npos and substr() takes the whole text.
  std::string_view whole = text.substr(0, point);
  std::string_view frac = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  d.digits = std::string(whole) + std::string(frac);
  // For "1.25e-05" the digits are "125" and the scale is 1 - 5 = -4, that is 0.125 x 10^-4.
  d.scale = static_cast<int>(whole.size()) + exponent;
  Normalize(d);
  return d;
}

// The sign comes separately so that the magnitude of the lowest 64-bit integer fits. 1200 becomes
// "12" with scale 4.
Decimal FromInteger(bool negative, std::uint64_t magnitude) {
  Decimal d;
  d.negative = negative;
  d.digits = std::to_string(magnitude);
  d.scale = static_cast<int>(d.digits.size());
  Normalize(d);
  return d;
}

Decimal FromShortest(const CsFormat::Arg& a) {
  // The cast back to float matters: printed as a double, 0.1f would show 0.10000000149011612
  // instead of 0.1.
  if (a.kind == CsFormat::Arg::Kind::Float) return ParsePrinted(fmt::format("{}", static_cast<float>(a.d)));
  return ParsePrinted(fmt::format("{}", a.d));
}

// Correctly rounded to `significant` digits of the exact binary value.
Decimal FromPrecision(double value, int significant) {
  // The 'e' form puts one digit before the point, hence one less than `significant` after it.
  Decimal d = ParsePrinted(fmt::format("{:.{}e}", value, std::max(significant, 1) - 1));
  // Marks negative zero as negative too. WithSign() drops that sign again, while the default form
  // of a float shows "-0".
  d.negative = std::signbit(value);
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the digit that follows.
void RoundTo(Decimal& d, int keep) {
  // The value is under a tenth of the last place kept, so it is zero: 0.004 to one decimal has
  // scale -2 and keep -1.
  if (keep < 0) {
    d.digits.clear();
    d.scale = 0;
    return;
  }
  if (keep >= static_cast<int>(d.digits.size())) return;
  // With keep 0 this looks at the first digit: 0.06 to one decimal drops its "6", rounds up and
  // becomes 0.1 through the carry below.
  bool up = d.digits[keep] >= '5';
  d.digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // The carry ran past the front, so the number gains an integer digit: 9.96 to one decimal
      // goes from "99" to "00" to "100", and scale 2 makes it 10.
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  Normalize(d);
}

bool IsFloating(const CsFormat::Arg& a) {
  return a.kind == CsFormat::Arg::Kind::Float || a.kind == CsFormat::Arg::Kind::Double;
}

// The digits a value shows before a format rounds it further.
Decimal ShownDigits(const CsFormat::Arg& a, int wantSignificant = 0) {
  switch (a.kind) {
    case CsFormat::Arg::Kind::Signed:
      return FromInteger(a.i < 0, a.i < 0 ? 0 - static_cast<std::uint64_t>(a.i) : static_cast<std::uint64_t>(a.i));
    case CsFormat::Arg::Kind::Unsigned: return FromInteger(false, a.u);
    default: {
      int base = a.kind == CsFormat::Arg::Kind::Float ? kFloatDigits : kDoubleDigits;
      return FromPrecision(a.d, std::max(base, wantSignificant));
    }
  }
}

// minDigits only pads: 5 with two digits and a sign gives "+05", while 120 stays "+120".
std::string ExponentText(int exponent, int minDigits, bool alwaysSign) {
  std::string out;
  if (exponent < 0) out += '-';
  else if (alwaysSign) out += '+';
  std::string digits = std::to_string(std::abs(exponent));
  if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
  return out + digits;
}

// Integer digits, grouped by three when asked, and exactly `decimals` fraction digits.
std::string FixedText(const Decimal& d, int decimals, bool grouped) {
  std::string whole;
  if (d.scale > 0) {
    whole = d.digits.substr(0, std::min<std::size_t>(d.scale, d.digits.size()));
    // Normalize() removed the trailing zeros, so they are put back: "12" with scale 4 becomes
    // "1200".
    whole.append(d.scale - whole.size(), '0');
  } else {
    whole = "0";
  }
  if (grouped) {
    // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int pos = static_cast<int>(whole.size()) - 3; pos > 0; pos -= 3) whole.insert(pos, ",");
  }
  if (decimals <= 0) return whole;
  std::string frac;
  for (int k = 0; k < decimals; ++k) {
    // A negative index is a zero between the point and the first digit. For 0.05 the scale is -1,
    // so k = 0 writes '0' and k = 1 writes '5'.
    int index = d.scale + k;
    frac += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
  }
  return whole + "." + frac;
}

// The general form: plain up to `maxDigits` integer digits and down to 0.0001, else "1.5E+20".
std::string GeneralText(const Decimal& d, int maxDigits, char expChar) {
  if (d.IsZero()) return "0";
  // 0.0001 has scale -3 and stays plain; 0.00001 has scale -4 and becomes "1E-05".
  if (d.scale > maxDigits || d.scale < -3) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1) out += "." + d.digits.substr(1);
    return out + expChar + ExponentText(d.scale - 1, 2, true);
  }
  std::string out;
  if (d.scale > 0) {
    out = d.digits.substr(0, std::min<std::size_t>(d.scale, d.digits.size()));
    out.append(d.scale - out.size(), '0');
  } else {
    out = "0";
  }
  if (static_cast<int>(d.digits.size()) > std::max(d.scale, 0)) {
    out += '.';
    // The zeros after the point are not among the digits: 0.0012 is "12" with scale -2 and needs
    // two of them.
    if (d.scale < 0) out.append(-d.scale, '0');
    out += d.digits.substr(std::max(d.scale, 0));
  }
  return out;
}

std::string WithSign(const Decimal& d, const std::string& body) {
  return d.negative && !d.IsZero() ? "-" + body : body;
}

std::string Hex(const CsFormat::Arg& a, bool upper, int minDigits) {
  std::uint64_t bits = a.kind == CsFormat::Arg::Kind::Signed ? static_cast<std::uint64_t>(a.i) : a.u;
  // Cuts the sign extension down to the argument's own width: a 32-bit -1 gives FFFFFFFF, not
  // sixteen F's. A width of 64 is left out because shifting by 64 is undefined.
  if (a.bits < 64) bits &= (std::uint64_t{1} << a.bits) - 1;
  std::string out = upper ? fmt::format("{:X}", bits) : fmt::format("{:x}", bits);
  if (static_cast<int>(out.size()) < minDigits) out.insert(0, minDigits - out.size(), '0');
  return out;
}

// A standard format: one letter and up to two digits of precision.
bool ParseStandard(std::string_view format, char& letter, int& precision) {
  // False sends the format to Custom(). Any lone letter passes here, even one that Standard() then
  // rejects.
  if (format.empty() || format.size() > 3) return false;
  char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  // -1 means that no precision was given, which differs from the explicit 0 of "F0".
  precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char digit : format.substr(1)) {
      if (digit < '0' || digit > '9') return false;
      precision = precision * 10 + (digit - '0');
    }
  }
  letter = c;
  return true;
}

std::string Standard(const CsFormat::Arg& a, char letter, int precision, std::string_view format) {
  const bool floating = IsFloating(a);
  const char upper = static_cast<char>(letter & ~0x20);
  const char expChar = letter == upper ? 'E' : 'e';
  switch (upper) {
    case 'F':
    case 'N':
    case 'P': {
      int decimals = precision < 0 ? 2 : precision;
      Decimal d = ShownDigits(a);
      if (upper == 'P' && !d.IsZero()) d.scale += 2;
      RoundTo(d, d.scale + decimals);
      std::string body = WithSign(d, FixedText(d, decimals, upper != 'F'));
      return upper == 'P' ? body + " %" : body;
    }
    case 'E': {
      int decimals = precision < 0 ? 6 : precision;
      Decimal d = ShownDigits(a, decimals + 1);
      RoundTo(d, decimals + 1);
      std::string mantissa(1, d.IsZero() ? '0' : d.digits[0]);
      if (decimals > 0) {
        std::string rest = d.digits.size() > 1 ? d.digits.substr(1) : "";
        rest.resize(decimals, '0');
        mantissa += "." + rest;
      }
      return WithSign(d, mantissa + expChar + ExponentText(d.IsZero() ? 0 : d.scale - 1, 3, true));
    }
    case 'G':
    case 'R': {
      if (upper == 'R' || precision <= 0) {
        if (!floating) return WithSign(ShownDigits(a), GeneralText(ShownDigits(a), 1 << 20, expChar));
        if (upper == 'G' && a.kind == CsFormat::Arg::Kind::Float) {
          Decimal d = FromPrecision(a.d, kFloatDigits);
          return (d.negative ? "-" : "") + GeneralText(d, kFloatDigits, expChar);
        }
        Decimal d = FromShortest(a);
        int limit = a.kind == CsFormat::Arg::Kind::Float ? kFloatDigits : kDoubleDigits;
        return (std::signbit(a.d) ? "-" : "") +
               GeneralText(d, std::max(static_cast<int>(d.digits.size()), limit), expChar);
      }
      Decimal d = floating ? FromPrecision(a.d, precision) : ShownDigits(a);
      RoundTo(d, precision);
      return WithSign(d, GeneralText(d, precision, expChar));
    }
    case 'D':
    case 'X': {
      if (floating) throw FormatError(fmt::format("format \"{}\" is for integers only", format));
      if (upper == 'X') return Hex(a, letter == 'X', precision);
      Decimal d = ShownDigits(a);
      std::string digits = d.IsZero() ? "0" : d.digits + std::string(d.scale - d.digits.size(), '0');
      if (static_cast<int>(digits.size()) < precision) digits.insert(0, precision - digits.size(), '0');
      return WithSign(d, digits);
    }
    default: throw FormatError(fmt::format("unknown number format \"{}\"", format));
  }
}

// ---- custom formats ("0.00", "#,##0", "0.0E+0", "0;(0);zero") ----

// The sections of a custom format, split at ';' outside quotes and escapes.
std::vector<std::string_view> SplitSections(std::string_view format) {
  std::vector<std::string_view> sections;
  std::size_t start = 0;
  char quote = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    char c = format[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\\') {
      // Skips the escaped character, so "\;" does not split.
      ++i;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  // Added even when empty, so there is at least one section. "0;;z" gives "0", "" and "z", and
  // Custom() treats the empty one as absent.
  sections.push_back(format.substr(start));
  return sections;
}

constexpr std::string_view kPermille = "\xE2\x80\xB0";  // ‰

struct Layout {
  int intSlots = 0;    // digit placeholders before the decimal point
  int intForced = 0;   // integer digits always shown (from the first '0')
  int fracSlots = 0;   // digit placeholders after the decimal point
  int fracForced = 0;  // fraction digits always shown (up to the last '0')
  bool grouped = false;
  int scaleShift = 0;  // powers of ten: +2 per '%', +3 per '‰', -3 per scaling ','
  bool scientific = false;
};

// Length of an exponent marker at format[i] ("E+00", "e0", "E-0"), 0 when it is a literal.
std::size_t ExponentLength(std::string_view format, std::size_t i) {
  std::size_t j = i + 1;
  if (j < format.size() && (format[j] == '+' || format[j] == '-')) ++j;
  std::size_t zeros = j;
  while (zeros < format.size() && format[zeros] == '0') ++zeros;
  // The length includes the letter and the sign: 4 for "E+00". Without a zero after it the letter
  // is plain text.
  return zeros > j ? zeros - i : 0;
}

Layout ReadLayout(std::string_view section) {
  Layout l;
  int slots = 0;
  int decimalAt = -1;
  int firstZero = -1;
  int lastZero = -1;
  int commaAt = -1;  // slot count at the last run of commas in the integer part
  int commaRun = 0;
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '#':
      case '0':
        if (c == '0') {
          if (firstZero < 0) firstZero = slots;
          lastZero = slots + 1;
        }
        ++slots;
        break;
      case '.':
        if (decimalAt < 0) decimalAt = slots;
        break;
      case ',':
        if (slots > 0 && decimalAt < 0) {
          if (commaAt == slots) {
            ++commaRun;
          } else {
            if (commaAt >= 0) l.grouped = true;
            commaAt = slots;
            commaRun = 1;
          }
        }
        break;
      case '%': l.scaleShift += 2; break;
      case '\\': ++i; break;
      case '\'':
      case '"': {
        std::size_t end = section.find(c, i + 1);
        i = end == std::string_view::npos ? section.size() : end;
        break;
      }
      case 'E':
      case 'e':
        if (std::size_t n = ExponentLength(section, i); n > 0 && !l.scientific) {
          l.scientific = true;
          i += n - 1;
        }
        break;
      default:
        if (section.substr(i, kPermille.size()) == kPermille) l.scaleShift += 3;
        break;
    }
  }
  if (decimalAt < 0) decimalAt = slots;
  if (commaAt >= 0) {
    if (commaAt == decimalAt) l.scaleShift -= 3 * commaRun;
    else l.grouped = true;
  }
  l.intSlots = decimalAt;
  l.fracSlots = slots - decimalAt;
  l.intForced = firstZero >= 0 && firstZero < decimalAt ? decimalAt - firstZero : 0;
  l.fracForced = lastZero > decimalAt ? lastZero - decimalAt : 0;
  return l;
}

// Writes one section with the digits already rounded for it.
std::string WriteSection(std::string_view section, const Layout& l, const Decimal& d, bool minus) {
  std::string whole;
  std::string frac;
  int exponent = 0;
  if (l.scientific) {
    int intDigits = l.intSlots;
    whole = d.digits.substr(0, std::min<std::size_t>(intDigits, d.digits.size()));
    whole.append(intDigits - whole.size(), '0');
    frac = d.digits.size() > static_cast<std::size_t>(intDigits) ? d.digits.substr(intDigits) : "";
    exponent = d.IsZero() ? 0 : d.scale - intDigits;
    std::size_t lead = whole.find_first_not_of('0');
    whole.erase(0, std::min(lead, whole.size()));
  } else {
    if (d.scale > 0) {
      whole = d.digits.substr(0, std::min<std::size_t>(d.scale, d.digits.size()));
      whole.append(d.scale - whole.size(), '0');
    }
    for (int k = 0; k < l.fracSlots; ++k) {
      int index = d.scale + k;
      frac += index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[index] : '0';
    }
  }
  if (static_cast<int>(whole.size()) < l.intForced) whole.insert(0, l.intForced - whole.size(), '0');
  frac.resize(std::min<std::size_t>(frac.size(), l.fracSlots));
  std::size_t keepFrac = frac.find_last_not_of('0');
  keepFrac = keepFrac == std::string::npos ? 0 : keepFrac + 1;
  frac.resize(std::max<std::size_t>(keepFrac, l.fracForced), '0');

  std::string out = minus ? "-" : "";
  int wholeLeft = static_cast<int>(whole.size());  // integer digits not yet written
  int slotsLeft = l.intSlots;
  std::size_t fracNext = 0;
  bool inFraction = false;
  auto putWholeDigit = [&](char digit) {
    out += digit;
    --wholeLeft;
    if (l.grouped && wholeLeft > 0 && wholeLeft % 3 == 0) out += ',';
  };
  auto flushExtraWhole = [&] {  // digits beyond the placeholders go at the first one
    while (wholeLeft > slotsLeft) putWholeDigit(whole[whole.size() - wholeLeft]);
  };
  for (std::size_t i = 0; i < section.size(); ++i) {
    char c = section[i];
    switch (c) {
      case '#':
      case '0':
        if (!inFraction) {
          flushExtraWhole();
          if (wholeLeft == slotsLeft && wholeLeft > 0) putWholeDigit(whole[whole.size() - wholeLeft]);
          --slotsLeft;
        } else if (fracNext < frac.size()) {
          out += frac[fracNext++];
        }
        break;
      case '.':
        if (!inFraction) {
          flushExtraWhole();
          inFraction = true;
          if (!frac.empty()) out += '.';
        }
        break;
      case ',': break;
      case '\\':
        if (i + 1 < section.size()) out += section[++i];
        break;
      case '\'':
      case '"': {
        std::size_t end = section.find(c, i + 1);
        out += section.substr(i + 1, (end == std::string_view::npos ? section.size() : end) - i - 1);
        i = end == std::string_view::npos ? section.size() : end;
        break;
      }
      case 'E':
      case 'e':
        if (std::size_t n = ExponentLength(section, i); n > 0 && l.scientific) {
          bool alwaysSign = section[i + 1] == '+';
          std::size_t zeros = n - 1 - ((section[i + 1] == '+' || section[i + 1] == '-') ? 1 : 0);
          flushExtraWhole();
          out += c;
          out += ExponentText(exponent, static_cast<int>(zeros), alwaysSign);
          i += n - 1;
        } else {
          out += c;
        }
        break;
      default: out += c; break;
    }
  }
  return out;
}

std::string Custom(const CsFormat::Arg& a, std::string_view format) {
  std::vector<std::string_view> sections = SplitSections(format);
  const Decimal original = ShownDigits(a);
  auto pick = [&](int wanted) -> int {
    // A missing or empty section falls back to the first.
    return wanted < static_cast<int>(sections.size()) && !sections[wanted].empty() ? wanted : 0;
  };
  int section = pick(original.IsZero() ? 2 : original.negative ? 1 : 0);
  // A second pass is needed when rounding makes a nonzero value zero: 0.001 with "0.00;-0.00;zero"
  // starts in the first section and ends as "zero". The digits are then laid out afresh for the
  // new section.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Layout l = ReadLayout(sections[section]);
    Decimal d = original;
    if (!d.IsZero()) {
      d.scale += l.scaleShift;
      // An exponent format keeps a fixed number of digits; otherwise the count follows the size of
      // the number.
      RoundTo(d, l.scientific ? l.intSlots + l.fracSlots : d.scale + l.fracSlots);
    }
    if (d.IsZero() && !original.IsZero()) {
      int zeroSection = pick(2);
      if (zeroSection != section && attempt == 0) {
        section = zeroSection;
        continue;
      }
    }
    // Only the first section gets an automatic minus; the negative one brings its own marks, so -5
    // with "0;(0)" shows "(5)".
    bool minus = section == 0 && d.negative && !d.IsZero();
    return WriteSection(sections[section], l, d, minus);
  }
  return {};
}

std::string SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Counts UTF-8 characters by leaving out continuation bytes, so padding isn't shortened by
// multi-byte text.
std::size_t CodePoints(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

std::string CsFormat::FormatValue(const Arg& arg, std::string_view format) {
  // Text and booleans ignore the format.
  if (arg.kind == Arg::Kind::Text || arg.kind == Arg::Kind::Bool) return arg.text;
  // Must come before the digit code, which can only read finite numbers.
  if (IsFloating(arg) && !std::isfinite(arg.d)) return SpecialText(arg.d);
  char letter = 'G';
  int precision = -1;
  if (format.empty() || ParseStandard(format, letter, precision)) return Standard(arg, letter, precision, format);
  return Custom(arg, format);
}

std::string CsFormat::ToString(double value) { return FormatValue(MakeArg(value), {}); }
std::string CsFormat::ToString(float value) { return FormatValue(MakeArg(value), {}); }
std::string CsFormat::ToString(double value, std::string_view format) { return FormatValue(MakeArg(value), format); }
std::string CsFormat::ToString(float value, std::string_view format) { return FormatValue(MakeArg(value), format); }

std::string CsFormat::FormatList(std::string_view composite, std::span<const Arg> args) {
  std::string out;
  std::size_t i = 0;
  // Throws in every case, so the code after a call may assume that the check held. It reports the
  // current i, which is why the item errors first reset i to the opening brace.
  auto fail = [&](std::string_view what) {
    throw FormatError(fmt::format("format \"{}\": {} at position {}", composite, what, i));
  };
  while (i < composite.size()) {
    char c = composite[i];
    if (c == '}') {
      if (i + 1 < composite.size() && composite[i + 1] == '}') {
        out += '}';
        i += 2;
        continue;
      }
      fail("unmatched '}'");
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < composite.size() && composite[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    std::size_t start = i;
    // The first '}' ends the item, so a value format cannot contain one.
    std::size_t end = composite.find('}', i);
    if (end == std::string_view::npos) fail("unclosed '{'");
    std::string_view item = composite.substr(i + 1, end - i - 1);
    std::string_view valueFormat;
    // The colon is split off before the comma is looked for; otherwise the comma in "{0:#,##0}"
    // would be read as an alignment.
    if (std::size_t colon = item.find(':'); colon != std::string_view::npos) {
      valueFormat = item.substr(colon + 1);
      item = item.substr(0, colon);
    }
    std::string_view alignText;
    if (std::size_t comma = item.find(','); comma != std::string_view::npos) {
      alignText = item.substr(comma + 1);
      item = item.substr(0, comma);
    }
    auto trim = [](std::string_view s) {
      while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
      return s;
    };
    auto parseInt = [&](std::string_view s, bool allowSign, const char* what) {
      s = trim(s);
      bool negative = allowSign && !s.empty() && s[0] == '-';
      if (negative) s.remove_prefix(1);
      // At most six digits, so atoi() cannot overflow. A minus on an argument index is not
      // stripped and fails here as a non-digit.
      if (s.empty() || s.size() > 6 || s.find_first_not_of("0123456789") != std::string_view::npos) {
        i = start;
        fail(what);
      }
      int v = std::atoi(std::string(s).c_str());
      return negative ? -v : v;
    };
    int index = parseInt(item, false, "bad argument index");
    if (index >= static_cast<int>(args.size())) {
      i = start;
      fail(fmt::format("argument {{{}}} missing ({} given)", index, args.size()));
    }
    // The data pointer is null only when there was no comma, so "{0}" gets no alignment while
    // "{0,}" is an error.
    int align = alignText.data() ? parseInt(alignText, true, "bad alignment") : 0;
    std::string text = FormatValue(args[index], valueFormat);
    std::size_t width = static_cast<std::size_t>(std::abs(align));
    std::size_t length = CodePoints(text);
    // Text longer than the width is kept whole. A positive width pads on the left, a negative one
    // on the right: 42 gives "   42" for 5 and "42   " for -5.
    if (length < width) {
      if (align > 0) text.insert(0, width - length, ' ');
      else text.append(width - length, ' ');
    }
    out += text;
    i = end + 1;
  }
  return out;
}

}  // namespace engine
