// SPDX-License-Identifier: MIT
#include "form_rules.h"

#include "number_text.h"

#include <algorithm>
#include <vector>

namespace {

// Reads the form's fields as numbers, decides which edits a field accepts, and completes
// hippodrome names under Turkish case rules. MayType builds the text an edit would leave and
// judges it through FieldValue, the same reading RequiredFieldsFilled uses, where 0 means not
// filled. Calculate passes that test before handing the raw texts to EstimatePayout. Editing and
// case folding work in UTF-16 and number reading in UTF-8, with the two converters between them.
// No function keeps state between calls.
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// A minus sign cannot be typed in a field, though FieldValue keeps one found in a race text. A
// separator longer than one UTF-16 unit cannot be typed either.
bool AcceptsCharacter(TFieldKind kind, char16_t c, std::u16string_view decimalSeparator)
{
    if (IsDigit(c)) return true;
    if (kind == fkAmount) return false;
    return (kind == fkRace && c == u'+') || (decimalSeparator.size() == 1 && c == decimalSeparator.front());
}

}  // namespace

// Text that cannot be read gives 0 rather than an error, so callers cannot tell it from a typed
// zero.
double FieldValue(TFieldKind kind, std::string_view text, std::string_view decimalSeparator)
{
    if (kind == fkAmount) return ReadInteger(text).value_or(0);
    if (kind == fkPrice) {
        const auto scan = ScanDecimal(text, decimalSeparator);
        return scan && !scan->Negative ? ReadDecimal(text, decimalSeparator).value_or(0) : 0;
    }
    // Other characters are dropped and the rest closes up: with a comma as separator, "1a2,5" is
    // read as "12,5".
    std::string kept;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c >= '0' && c <= '9') || c == '+' || c == '-') {
            kept += c;
        } else if (!decimalSeparator.empty() && text.substr(i).starts_with(decimalSeparator)) {
            kept += decimalSeparator;
            // The loop's own ++i steps over the separator's last byte.
            i += decimalSeparator.size() - 1;
        }
    }
    if (kept.empty()) return 0;
    return ReadDecimal(kept, decimalSeparator).value_or(0);
}

std::string FieldTextForValue(TFieldKind kind, double value, std::string_view decimalSeparator)
{
    const TFieldRules& rules = FieldRules[kind];
    const double clamped = std::clamp(value, rules.MinValue, rules.MaxValue);
    // The cast cuts the fraction off: 2.9, if within the limits, becomes "2".
    if (kind == fkAmount) return std::to_string(static_cast<std::int64_t>(clamped));
    return FormatFloat(clamped, decimalSeparator);
}

bool MayType(TFieldKind kind, std::u16string_view text, std::size_t selectionStart, std::size_t selectionEnd, std::u16string_view typed,
             std::u16string_view decimalSeparator)
{
    // Typing nothing, as a deletion does, is accepted whatever text remains, so a field can be
    // emptied even where 0 lies below its minimum.
    if (typed.empty()) return true;
    for (char16_t c : typed)
        if (!AcceptsCharacter(kind, c, decimalSeparator)) return false;
    // The selection may run backwards or past the end. In "1234" with a selection from 3 to 1,
    // typing "9" gives "194".
    const std::size_t start = std::min({selectionStart, selectionEnd, text.size()});
    const std::size_t end = std::min(std::max(selectionStart, selectionEnd), text.size());
    std::u16string after(text.substr(0, start));
    after += typed;
    after += text.substr(end);
    const TFieldRules& rules = FieldRules[kind];
    if (after.size() > static_cast<std::size_t>(rules.MaxLength)) return false;
    if (kind == fkPrice && decimalSeparator.size() == 1) {
        const std::size_t separator = after.find(decimalSeparator.front());
        // Counts the characters after the first separator: "12,345" has 6 - 2 - 1 = 3.
        if (separator != std::u16string::npos && after.size() - separator - 1 > static_cast<std::size_t>(PriceDecimals)) return false;
    }
    // A text that is not yet readable counts as 0 here, so it passes only where the limits include
    // 0.
    const double value = FieldValue(kind, Utf16ToUtf8(after), Utf16ToUtf8(decimalSeparator));
    return value >= rules.MinValue && value <= rules.MaxValue;
}

// Example texts are written with a comma as the decimal mark, and each comma is replaced by the
// separator in force.
std::string ExampleText(std::string_view text, std::string_view decimalSeparator)
{
    std::string shown;
    for (char c : text) {
        if (c == ',')
            shown += decimalSeparator;
        else
            shown += c;
    }
    return shown;
}

// The letters of the Latin alphabets (ASCII, Latin-1 and Latin Extended-A),
// with Turkish i and ı. Nothing outside them can begin a hippodrome's name in
// any case, so nothing else needs folding.
char16_t TurkishUpper(char16_t c)
{
    if (c == u'i') return u'\u0130';  // İ
    if (c == u'\u0131') return u'I';  // ı
    if (c == u'\u017F') return u'S';  // long s
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - 0x20);
    // U+00F7 is the division sign, which sits among the letters without having a case.
    if (c >= u'\u00E0' && c <= u'\u00FE' && c != u'\u00F7') return static_cast<char16_t>(c - 0x20);
    if (c == u'\u00FF') return u'\u0178';  // ÿ
    // From here capitals and small letters alternate, and which of them is even changes between
    // blocks. ş (U+015F) is odd in its block and becomes Ş (U+015E), while in the blocks starting
    // at U+0139 and U+0179 the small letters are even.
    if (c >= u'\u0100' && c <= u'\u0137' && (c & 1)) return static_cast<char16_t>(c - 1);
    if (c >= u'\u0139' && c <= u'\u0148' && !(c & 1)) return static_cast<char16_t>(c - 1);
    if (c >= u'\u014A' && c <= u'\u0177' && (c & 1)) return static_cast<char16_t>(c - 1);
    if (c >= u'\u0179' && c <= u'\u017E' && !(c & 1)) return static_cast<char16_t>(c - 1);
    return c;
}

char16_t TurkishLower(char16_t c)
{
    // As in TurkishUpper, the exceptions go first: the ASCII range would give i for I, and the
    // U+0100 block ı for İ.
    if (c == u'I') return u'\u0131';  // ı
    if (c == u'\u0130') return u'i';  // İ
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 0x20);
    if (c >= u'\u00C0' && c <= u'\u00DE' && c != u'\u00D7') return static_cast<char16_t>(c + 0x20);
    if (c >= u'\u0100' && c <= u'\u0137' && !(c & 1)) return static_cast<char16_t>(c + 1);
    if (c >= u'\u0139' && c <= u'\u0148' && (c & 1)) return static_cast<char16_t>(c + 1);
    if (c >= u'\u014A' && c <= u'\u0177' && !(c & 1)) return static_cast<char16_t>(c + 1);
    if (c >= u'\u0179' && c <= u'\u017E' && (c & 1)) return static_cast<char16_t>(c + 1);
    return c;
}

// Folding maps one unit to one unit, so positions in both texts stay aligned. An empty prefix
// matches any text.
bool StartsWithIgnoringTurkishCase(std::u16string_view text, std::u16string_view prefix)
{
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (TurkishUpper(text[i]) != TurkishUpper(prefix[i])) return false;
    return true;
}

// The first match in the order of Hippodromes wins, so that order decides between names sharing a
// beginning. The typed letters keep their case and only the rest comes from the name: "an" against
// "Ankara" would give "ankara".
std::optional<TCompletion> CompleteHippodrome(std::u16string_view typedPart)
{
    for (std::size_t i = 0; i < Hippodromes.size(); ++i) {
        const std::u16string name = Utf8ToUtf16(Hippodromes[i].Name);
        if (!StartsWithIgnoringTurkishCase(name, typedPart)) continue;
        std::u16string text(typedPart);
        text += std::u16string_view(name).substr(typedPart.size());
        return TCompletion{i, std::move(text), typedPart.size()};
    }
    return std::nullopt;
}

std::string ErrorReportText(std::string_view message)
{
    // The cast matters where char is signed: bytes of non-ASCII letters would be negative and get
    // no full stop. Endings that do not sort above ".", such as "!" or ")", stay as they are.
    std::string text(message);
    // In UTF-8 a character above "." ends in a byte above it, and an ASCII one is that byte.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') text += '.';
    return text;
}

// The leg named by exceptRace counts as filled whatever it holds; the amount is still required.
// Race numbers start at 1, hence the - 1 for the array.
bool RequiredFieldsFilled(TBetType t, const std::array<std::string, 6>& raceTexts, std::string_view amountText,
                          std::string_view decimalSeparator, int exceptRace)
{
    const auto legs = LegFieldsOf(t);
    return FieldValue(fkAmount, amountText, decimalSeparator) != 0 && std::all_of(legs.begin(), legs.end(), [&](int race) {
               return race == exceptRace || FieldValue(fkRace, raceTexts[static_cast<std::size_t>(race - 1)], decimalSeparator) != 0;
           });
}

TCalculation Calculate(TBetType t, const std::array<std::string, 6>& raceTexts, std::string_view amountText, std::int32_t divisor,
                       std::string_view decimalSeparator)
{
    if (!RequiredFieldsFilled(t, raceTexts, amountText, decimalSeparator)) return {false, {}};
    std::vector<std::string> legTexts;
    // Only the legs of this bet go in, in the order LegFieldsOf gives them.
    for (int race : LegFieldsOf(t)) legTexts.push_back(raceTexts[static_cast<std::size_t>(race - 1)]);
    return {true, EstimatePayout(legTexts, amountText, divisor, BetTypes[t].PowerOfTen, decimalSeparator)};
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // Stays U+FFFD unless a branch below decodes a valid character. With length 1, a broken
        // sequence is skipped byte by byte, so a good character after it is still found.
        char32_t cp = 0xFFFD;
        std::size_t length = 1;
        const auto continuation = [&](std::size_t k) {
            return i + k < text.size() && (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        };
        const auto bits = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(text[i + k]) & 0x3F); };
        if (b < 0x80) {
            // Lead bytes 0xC0 and 0xC1 could only begin overlong forms, so the next branch starts
            // at 0xC2. For ı, C4 B1 gives (4 << 6) | 0x31 = U+0131.
            cp = b;
        } else if (b >= 0xC2 && b < 0xE0 && continuation(1)) {
            cp = ((b & 0x1Fu) << 6) | bits(1);
            length = 2;
        } else if (b >= 0xE0 && b < 0xF0 && continuation(1) && continuation(2)) {
            const char32_t v = ((b & 0x0Fu) << 12) | (bits(1) << 6) | bits(2);
            // An overlong form or an encoded surrogate has the right shape but no valid value, so
            // its three bytes become a single U+FFFD.
            if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) cp = v;
            length = 3;
        } else if (b >= 0xF0 && b < 0xF5 && continuation(1) && continuation(2) && continuation(3)) {
            const char32_t v = ((b & 0x07u) << 18) | (bits(1) << 12) | (bits(2) << 6) | bits(3);
            if (v >= 0x10000 && v <= 0x10FFFF) cp = v;
            length = 4;
        }
        i += length;
        if (cp >= 0x10000) {
            // U+1F600 less 0x10000 is 0xF600: its upper ten bits give D83D and its lower ten DE00.
            out += static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        // Only a high surrogate directly followed by a low one forms a pair; one standing alone
        // becomes U+FFFD, so the output stays valid UTF-8.
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            // The lead byte's top bits tell the sequence's length, and each following byte carries
            // six bits.
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}
