/*
 * Reads numbers from text, rounds them and writes them out through format strings, independent of
 * the locale. Reading reduces the text to a plain ASCII number for readPlainNumber; the strict
 * reader refuses text with anything left over, while Val takes the number at the start. Writing
 * and exact rounding both go through DecimalForm, the decimal digits of the absolute value, with
 * the sign carried beside it. The range checks at the end build on the rounding and formatting
 * functions, and those that return a refusal text return an empty one for a value they accept.
 */
#include "values/Values.h"

#include <QRegularExpression>
#include <QStringList>

#include <charconv>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Reads a plain decimal number ("-12.5e3", digits only, "." as the point)
// without regard to the locale. A value too small for a double reads as 0, one
// too large as no value.
std::optional<double> readPlainNumber(const std::string& text)
{
    double value = 0.0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // from_chars takes no leading "+" and may stop early, so callers strip the plus and the end is
    // compared with the text's end.
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    if (error == std::errc())
        return end == last ? std::optional<double>(value) : std::nullopt;
    if (error != std::errc::result_out_of_range)
        return std::nullopt;

    // Out of range either way: tell an underflow (reads as 0) from an
    // overflow by the decimal exponent of the first significant digit.
    long long exponent = 0;
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, e);
    if (e != std::string::npos) {
        long long exp = 0;
        // from_chars reads a minus but not a plus, so a plus is stepped over.
        std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), last, exp);
        exponent = exp;
    }
    const std::size_t point = mantissa.find('.');
    const std::size_t firstSignificant = mantissa.find_first_of("123456789");
    if (firstSignificant == std::string::npos)
        return 0.0;
    const long long intDigits =
        static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    // Places the first significant digit: "12" gives 2 (0.12 x 10^2), and "0.001" gives 1 - 4 + 1
    // = -2 (0.1 x 10^-2), the added 1 making up for the point itself. A leading minus counts in
    // both terms and cancels out.
    long long position = intDigits - static_cast<long long>(firstSignificant);
    if (point != std::string::npos && firstSignificant > point)
        position += 1;
    // With the exponent added, 0 or less means the value is below 1, so the range error was an
    // underflow: "0.001e-400" gives -402 and reads as 0.
    if (position + exponent <= 0)
        return 0.0;
    return std::nullopt;
}

// The value's shortest decimal form: its significant digits and the number of
// them that stand before the decimal point (may be negative or larger than the
// number of digits).
struct DecimalForm
{
    std::string digits; // without leading zeros; "0" for zero
    // 15.075 is "15075" with 2, 1500 is "15" with 4 and 0.05 is "5" with -1.
    int pointPosition = 1;
};

// From 10^13 on, 15 significant digits no longer hold the cents.
constexpr double kFifteenDigitCents = 1e13;

// A double is read to 15 significant digits, as many as every double holds
// exactly: a sum or product of cents and percentages then shows the decimal
// value it stands for (15.075, not the 15.074999999999999 of the binary
// arithmetic), and rounds as that value would. From 10^13 on, where 15 digits
// would drop the cents, and for a float, the value is read on its own
// shortest form, which holds them.
template <typename T> DecimalForm decimalForm(T value)
{
    char buffer[64];
    // A precision of 14 after the leading digit makes 15 digits in all. Only the absolute value is
    // read; callers keep the sign.
    const bool fifteenDigits =
        std::is_same_v<T, double> && std::fabs(value) < T(kFifteenDigitCents);
    const auto result = fifteenDigits
                            ? std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific, 14)
                            : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                            std::chars_format::scientific);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    DecimalForm form;
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.')
            form.digits += text[i];
    }
    // Without trailing zeros the length counts significant digits only, and every zero becomes the
    // single digit "0" that the zero tests compare with.
    while (form.digits.size() > 1 && form.digits.back() == '0')
        form.digits.pop_back();
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    exponent);
    // Scientific form has one digit before its point, so 1.5075e+01 has 2 digits before the real
    // one.
    form.pointPosition = exponent + 1;
    if (form.digits == "0")
        form.pointPosition = 1;
    return form;
}

// The digits of |value| x 10^decimals rounded half away from zero, as a
// whole-number text.
std::string scaledRoundedDigits(const DecimalForm& form, int decimals)
{
    // How many leading digits survive. 15.075 to 2 decimals keeps 4 of "15075"; the next digit is
    // 5, so "1507" becomes "1508", which stands for 15.08.
    const long long keep = static_cast<long long>(form.pointPosition) + decimals;
    const long long length = static_cast<long long>(form.digits.size());
    // The first digit lies at least one place beyond the rounding place, so the value is under a
    // tenth of a unit there and cannot round up: 0.0004 to 2 decimals.
    if (keep < 0)
        return "0";
    // The first digit is the one that decides: 0.005 to 2 decimals gives "1" (0.01), 0.004 gives
    // "0".
    if (keep == 0)
        return form.digits[0] >= '5' ? "1" : "0";
    // Nothing to round off, only places to fill: 3 to 2 decimals gives "300".
    if (keep >= length)
        return form.digits + std::string(static_cast<std::size_t>(keep - length), '0');
    std::string kept = form.digits.substr(0, static_cast<std::size_t>(keep));
    if (form.digits[static_cast<std::size_t>(keep)] >= '5') {
        // The carry runs left through the nines; when it passes the first digit the text grows by
        // one: 9.996 to 2 decimals goes from "999" to "1000", which is 10.00.
        int i = static_cast<int>(kept.size()) - 1;
        while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') {
            kept[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0)
            kept.insert(kept.begin(), '1');
        else
            ++kept[static_cast<std::size_t>(i)];
    }
    return kept;
}

// One element of a format section. Only Percent and Literal carry text; the others leave it empty,
// so text can be appended for any token outside the digits without testing its kind.
struct FormatToken
{
    enum Kind
    {
        Zero,
        Hash,
        Point,
        Comma,
        Percent,
        Literal
    };
    Kind kind;
    QString text;
};

std::vector<FormatToken> tokenize(const QString& section)
{
    std::vector<FormatToken> tokens;
    bool seenPoint = false;
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == QLatin1Char('\\')) {
            // The character after a backslash is literal whatever it is; a backslash at the very
            // end adds nothing.
            if (i + 1 < section.size())
                tokens.push_back({FormatToken::Literal, QString(section.at(++i))});
        } else if (c == QLatin1Char('"')) {
            const qsizetype close = section.indexOf(QLatin1Char('"'), i + 1);
            // A quote that is never closed runs to the end of the section.
            const qsizetype end = close < 0 ? section.size() : close;
            tokens.push_back({FormatToken::Literal, section.mid(i + 1, end - i - 1)});
            i = end;
        } else if (c == QLatin1Char('0')) {
            tokens.push_back({FormatToken::Zero, QString()});
        } else if (c == QLatin1Char('#')) {
            tokens.push_back({FormatToken::Hash, QString()});
        } else if (c == QLatin1Char('.') && !seenPoint) {
            // Only the first point is the decimal point; a later one falls through to a literal,
            // so a section has at most one Point token.
            seenPoint = true;
            tokens.push_back({FormatToken::Point, QString()});
        } else if (c == QLatin1Char(',')) {
            tokens.push_back({FormatToken::Comma, QString()});
        } else if (c == QLatin1Char('%')) {
            tokens.push_back({FormatToken::Percent, QStringLiteral("%")});
        } else {
            tokens.push_back({FormatToken::Literal, QString(c)});
        }
    }
    return tokens;
}

// Splits a format at each ";" outside quotes and escapes. Quotes and backslashes stay in the
// sections, because tokenize reads them again. There is at least one section, even for an empty
// format, so the first can be taken without a check.
QStringList splitSections(const QString& format)
{
    QStringList sections;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        // Inside quotes a backslash is an ordinary character, as it is for tokenize; both must
        // agree on where a quoted text ends.
        if (c == QLatin1Char('\\') && !quoted && i + 1 < format.size()) {
            current += c;
            current += format.at(++i);
            continue;
        }
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted) {
            sections << current;
            current.clear();
        } else {
            current += c;
        }
    }
    sections << current;
    return sections;
}

bool isPlaceholder(const FormatToken& token)
{
    return token.kind == FormatToken::Zero || token.kind == FormatToken::Hash;
}

// General Number: the shortest decimal form written out without exponent.
QString generalNumber(const DecimalForm& form, bool negative)
{
    std::string text;
    const int length = static_cast<int>(form.digits.size());
    // Zeros fill the gap between the point and the digits: 0.05 ("5", -1) becomes "0." + "0" +
    // "5", and 1500 ("15", 4) becomes "15" + "00".
    if (form.pointPosition <= 0) {
        text = "0." + std::string(static_cast<std::size_t>(-form.pointPosition), '0') + form.digits;
    } else if (form.pointPosition >= length) {
        text =
            form.digits + std::string(static_cast<std::size_t>(form.pointPosition - length), '0');
    } else {
        text = form.digits.substr(0, static_cast<std::size_t>(form.pointPosition)) + "." +
               form.digits.substr(static_cast<std::size_t>(form.pointPosition));
    }
    const bool zero = form.digits == "0";
    return QString::fromStdString((negative && !zero ? "-" : "") + text);
}

// Writes the absolute value by one section. The tokens from the first to the last placeholder or
// point form the numeric part, those before and after are prefix and suffix. The numeric part is
// measured first, then the value is rounded to its decimals, split at the point, trimmed or
// padded, and put together. withMinus is false when a section of its own shows the sign.
QString formatSection(const DecimalForm& absolute, bool withMinus, const QString& section)
{
    const std::vector<FormatToken> tokens = tokenize(section);

    int firstNumeric = -1;
    int lastNumeric = -1;
    int pointIndex = -1;
    bool percent = false;
    for (int i = 0; i < static_cast<int>(tokens.size()); ++i) {
        const FormatToken& token = tokens[static_cast<std::size_t>(i)];
        if (isPlaceholder(token) || token.kind == FormatToken::Point) {
            if (firstNumeric < 0)
                firstNumeric = i;
            lastNumeric = i;
        }
        if (token.kind == FormatToken::Point)
            pointIndex = i;
        if (token.kind == FormatToken::Percent)
            percent = true;
    }

    if (firstNumeric < 0) {
        // Literal text only: shown as it is.
        QString text;
        for (const FormatToken& token : tokens)
            text += token.text;
        return text;
    }

    // Without a point the integer part ends after the last placeholder.
    const int integerEnd = pointIndex >= 0 ? pointIndex : lastNumeric + 1;
    int minIntegerDigits = 0;
    bool grouping = false;
    bool placeholderSeen = false;
    QString integerLiterals;
    for (int i = firstNumeric; i < integerEnd; ++i) {
        const FormatToken& token = tokens[static_cast<std::size_t>(i)];
        if (token.kind == FormatToken::Zero)
            ++minIntegerDigits;
        if (isPlaceholder(token)) {
            placeholderSeen = true;
        } else if (token.kind == FormatToken::Comma) {
            // A comma between digit placeholders asks for thousands separators.
            for (int j = i + 1; j < integerEnd && placeholderSeen; ++j) {
                if (isPlaceholder(tokens[static_cast<std::size_t>(j)])) {
                    // "#,##0" groups; in "0," no placeholder follows the comma, which then neither
                    // groups nor shows.
                    grouping = true;
                    break;
                }
            }
        } else {
            // Literals between integer placeholders are gathered here and come out after all the
            // integer digits.
            integerLiterals += token.text;
        }
    }

    int maxDecimals = 0;
    int minDecimals = 0;
    QString decimalLiterals;
    if (pointIndex >= 0) {
        for (int i = pointIndex + 1; i <= lastNumeric; ++i) {
            const FormatToken& token = tokens[static_cast<std::size_t>(i)];
            if (isPlaceholder(token)) {
                ++maxDecimals;
                // The last "0" sets how many decimals must show, including any "#" before it:
                // "0.0#" gives at least 1 and at most 2, so 1.5 shows as "1.5".
                if (token.kind == FormatToken::Zero)
                    minDecimals = maxDecimals;
            } else if (token.kind != FormatToken::Comma) {
                decimalLiterals += token.text;
            }
        }
    }

    DecimalForm value = absolute;
    // Moving the point two places multiplies by 100 without binary arithmetic: 0.125 ("125", 0)
    // becomes 12.5 and shows as "12.50%" under "0.00%".
    if (percent && value.digits != "0")
        value.pointPosition += 2;
    const std::string scaled = scaledRoundedDigits(value, maxDecimals);
    std::string integerDigits;
    std::string decimalDigits;
    // The last maxDecimals digits are the decimals: "1508" with 2 splits into "15" and "08". A
    // shorter or equally long text has no integer part and is filled on the left: "5" becomes "0"
    // and "05".
    if (static_cast<int>(scaled.size()) > maxDecimals) {
        integerDigits = scaled.substr(0, scaled.size() - static_cast<std::size_t>(maxDecimals));
        decimalDigits = scaled.substr(scaled.size() - static_cast<std::size_t>(maxDecimals));
    } else {
        integerDigits = "0";
        decimalDigits =
            std::string(static_cast<std::size_t>(maxDecimals) - scaled.size(), '0') + scaled;
    }
    // Drops the integer zero so that only a "0" placeholder brings it back: 0.5 is ".50" under
    // "#.00" and "0.50" under "0.00".
    const std::size_t firstNonZero = integerDigits.find_first_not_of('0');
    integerDigits =
        firstNonZero == std::string::npos ? std::string() : integerDigits.substr(firstNonZero);
    // Tested on the rounded digits, so -0.004 under "0.00" shows "0.00" and not "-0.00".
    const bool allZero =
        integerDigits.empty() && decimalDigits.find_first_not_of('0') == std::string::npos;

    if (static_cast<int>(integerDigits.size()) < minIntegerDigits)
        integerDigits.insert(0, static_cast<std::size_t>(minIntegerDigits) - integerDigits.size(),
                             '0');
    while (static_cast<int>(decimalDigits.size()) > minDecimals && decimalDigits.back() == '0')
        decimalDigits.pop_back();

    QString integerText = QString::fromStdString(integerDigits);
    if (grouping) {
        // Works from the right, so an insertion does not shift the places still to come: 1234567
        // becomes "1234,567", then "1,234,567".
        for (qsizetype i = integerText.size() - 3; i > 0; i -= 3)
            integerText.insert(i, QLatin1Char(','));
    }

    QString text;
    // The minus stands before the prefix: -5 under "$0.00" is "-$5.00".
    if (withMinus && !allZero)
        text += QLatin1Char('-');
    for (int i = 0; i < firstNumeric; ++i)
        text += tokens[static_cast<std::size_t>(i)].text;
    text += integerText;
    text += integerLiterals;
    if (pointIndex >= 0) {
        // The point shows whenever the format has one, even with no decimals left: 5 under "#.##"
        // is "5.".
        text += QLatin1Char('.');
        text += QString::fromStdString(decimalDigits);
        text += decimalLiterals;
    }
    for (int i = lastNumeric + 1; i < static_cast<int>(tokens.size()); ++i)
        text += tokens[static_cast<std::size_t>(i)].text;
    return text;
}

// Replaces a format name, in any case of letters, by the pattern it stands for; other text is
// taken as a pattern already.
QString namedFormat(const QString& format)
{
    if (format.compare(QLatin1String("Currency"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("$#,##0.00");
    if (format.compare(QLatin1String("Standard"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("#,##0.00");
    if (format.compare(QLatin1String("Fixed"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00");
    if (format.compare(QLatin1String("Percent"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("0.00%");
    return format;
}

// Chooses the section: the first for positive values, the second for negative ones, the third for
// zero. A missing or empty section falls back to the first. The choice is made on the value before
// rounding.
QString formatDecimal(const DecimalForm& absolute, bool negative, const QString& givenFormat)
{
    const QString format = namedFormat(givenFormat);
    if (format.isEmpty() ||
        format.compare(QLatin1String("General Number"), Qt::CaseInsensitive) == 0)
        return generalNumber(absolute, negative);

    const QStringList sections = splitSections(format);
    const bool zero = absolute.digits == "0";
    if (zero && sections.size() >= 3 && !sections.at(2).isEmpty())
        return formatSection(absolute, false, sections.at(2));
    // A negative section shows the sign in its own way, such as parentheses, so no minus is added.
    if (negative && !zero && sections.size() >= 2 && !sections.at(1).isEmpty())
        return formatSection(absolute, false, sections.at(1));
    return formatSection(absolute, negative && !zero, sections.at(0));
}

// A "," separates thousands only when exactly three digits follow it.
bool isThousandsGroup(const QString& text, qsizetype at)
{
    // For "1,234" this holds; "1,23" has too few digits and "1,2345" too many.
    for (qsizetype i = at; i < at + 3; ++i) {
        if (i >= text.size() || !isDigit(text.at(i)))
            return false;
    }
    return at + 3 == text.size() || !isDigit(text.at(at + 3));
}

} // namespace

// Reads the whole text as one number or gives no value. Blanks around it, one sign before or after
// a "$", thousands commas and an exponent are accepted: "-$1,234.50" and "$-5" read, "12abc" and
// "1,23" do not. What is read is copied into plain, without "$" and commas, for the conversion at
// the end.
std::optional<double> ParseNumberText(const QString& text)
{
    const QString s = text.trimmed();
    qsizetype i = 0;
    const qsizetype n = s.size();
    bool negative = false;
    bool signSeen = false;
    auto readSign = [&] {
        if (!signSeen && i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
            negative = s.at(i) == QLatin1Char('-');
            signSeen = true;
            ++i;
        }
    };
    readSign();
    if (i < n && s.at(i) == QLatin1Char('$')) {
        ++i;
        // Does nothing when a sign was read before the "$", so "-$-5" stops at its second sign and
        // is refused.
        readSign();
    }

    std::string plain = negative ? "-" : "";
    int digits = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (isDigit(c)) {
            plain += static_cast<char>(c.unicode());
            ++digits;
            ++i;
        } else if (c == QLatin1Char(',') && digits > 0 && isThousandsGroup(s, i + 1)) {
            // The comma is skipped, not copied: "1,234" goes on as "1234". Commas after the point
            // are not accepted.
            ++i;
        } else {
            break;
        }
    }
    if (i < n && s.at(i) == QLatin1Char('.')) {
        plain += '.';
        ++i;
        while (i < n && isDigit(s.at(i))) {
            plain += static_cast<char>(s.at(i).unicode());
            ++digits;
            ++i;
        }
    }
    // Digits on either side of the point will do, so "5." and ".5" pass but "." and "$" alone do
    // not.
    if (digits == 0)
        return std::nullopt;
    if (i < n && (s.at(i) == QLatin1Char('e') || s.at(i) == QLatin1Char('E'))) {
        plain += 'e';
        ++i;
        if (i < n && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
            plain += static_cast<char>(s.at(i++).unicode());
        int exponentDigits = 0;
        while (i < n && isDigit(s.at(i))) {
            plain += static_cast<char>(s.at(i++).unicode());
            ++exponentDigits;
        }
        // An exponent letter without digits refuses the whole text, where Val would keep the
        // number before it.
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != n)
        return std::nullopt;
    if (plain.front() == '-' || plain.front() == '.') {
        // from_chars wants a digit after the sign.
        const std::size_t at = plain.front() == '-' ? 1 : 0;
        if (plain[at] == '.')
            plain.insert(at, "0");
    }
    return readPlainNumber(plain);
}

// A blank entry counts as a figure, so a caller may still get no value from ParseNumberText for a
// text accepted here.
bool IsFigureText(const QString& text)
{
    return text.trimmed().isEmpty() || ParseNumberText(text).has_value();
}

double SafeSingle(const QString& text)
{
    const std::optional<double> value = ParseNumberText(text);
    // The limit is that of a float although the result stays a double: "1e39" gives 0. The value
    // itself is not rounded to float precision.
    if (!value || !std::isfinite(*value) || std::fabs(*value) > std::numeric_limits<float>::max())
        return 0.0;
    return *value;
}

// Gives a double that came from a float the decimal value the float stands for:
// 0.10000000149011612 becomes 0.1. Whole numbers, values from 1048576 on and values that are not
// exactly a float come back unchanged.
double SingleDecimalValue(double value)
{
    if (!std::isfinite(value) || std::fabs(value) >= 1048576.0 || std::trunc(value) == value)
        return value;
    const auto single = static_cast<float>(value);
    if (static_cast<double>(single) != value)
        return value;
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, single);
    double decimal = value;
    std::from_chars(buffer, written.ptr, decimal);
    return decimal;
}

namespace {

// `value` rounded half away from zero to `decimals` places, `scale` being ten
// to that power.
inline double roundTo(double value, double scale, int decimals)
{
    if (!std::isfinite(value))
        return 0.0;
    // The quick way: the 15-digit decimal form differs from the double by at
    // most 5e-15 of it, so when the value in units of the last place lies
    // clearly away from a half both round to the same place, and the double
    // is rounded as it is. Only a value at (or within that much of) a half,
    // or beyond any price, takes the decimal form.
    const double scaled = std::fabs(value) * scale;
    // A double has no room for a fraction from 2^52 (about 4.5e15) on, so only below this limit
    // can the fraction be judged.
    if (scaled < 4.0e15) {
        const double whole = std::floor(scaled);
        const double fraction = scaled - whole;
        // 1.005 in cents is about 100.49999999999999, within the margin of a half, so it goes on
        // to the decimal form: "1005" rounds to "101" and reads back as 1.01. Rounding the double
        // as it is would give 1.00.
        if (std::fabs(fraction - 0.5) > scaled * 1e-13 + 1e-12) {
            const double rounded = (fraction > 0.5 ? whole + 1.0 : whole) / scale;
            return std::signbit(value) ? -rounded : rounded;
        }
    }
    // The places read back as a decimal ("1234.57"), so a value of more
    // places than a double holds whole becomes the double nearest it.
    std::string digits = scaledRoundedDigits(decimalForm(value), decimals);
    const auto places = static_cast<std::size_t>(decimals);
    // At least one digit must stand before the point: "5" with 2 places becomes "005", then
    // "0.05".
    if (digits.size() < places + 1)
        digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, 1, '.');
    double rounded = 0.0;
    std::from_chars(digits.data(), digits.data() + digits.size(), rounded);
    return std::signbit(value) ? -rounded : rounded;
}

} // namespace

double RoundToDecimals(double value, int decimals)
{
    static constexpr double kScales[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    // Keeps the index within the table of scales; more than 6 places are rounded to 6, fewer than
    // 0 to whole numbers.
    decimals = std::clamp(decimals, 0, 6);
    return roundTo(value, kScales[decimals], decimals);
}

// To the cent, halves away from zero: 1.005 gives 1.01 and -1.005 gives -1.01. A value that is not
// finite gives 0, so a caller that must notice one has to test before rounding.
Money RoundMoney(double value)
{
    return roundTo(value, 100.0, 2);
}

QString FormatNumber(double value, const QString& format)
{
    if (!std::isfinite(value))
        value = 0.0;
    // Rounding a small negative value can leave a negative zero, which must not count as negative.
    return formatDecimal(decimalForm(value), std::signbit(value) && value != 0.0, format);
}

// Kept apart from the double form so that a float is read on its own shortest digits: 0.1f shows
// as 0.1, while widened to a double it would show as 0.100000001490116.
QString FormatNumber(float value, const QString& format)
{
    if (!std::isfinite(value))
        value = 0.0f;
    return formatDecimal(decimalForm(value), std::signbit(value) && value != 0.0f, format);
}

// Reads the number at the start of the text and ignores what follows it; there is no failure
// value. Blanks, tabs and line feeds are removed first, even between digits, so "12 34abc" gives
// 1234. Text without a number gives 0 and one too large gives an infinity, which callers must
// expect.
double Val(const QString& text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            s += c;
    }

    if (s.startsWith(QLatin1Char('&')) && s.size() > 1) {
        const QChar kind = s.at(1).toUpper();
        int base = 0;
        qsizetype i = 1;
        if (kind == QLatin1Char('H')) {
            base = 16;
            i = 2;
        } else if (kind == QLatin1Char('O')) {
            base = 8;
            i = 2;
        }
        // Only "&H" (hexadecimal) and "&O" (octal) are read; any other letter or digit after "&"
        // gives 0.
        if (base == 0)
            return 0.0;
        std::uint64_t number = 0;
        for (; i < s.size(); ++i) {
            const int digit = s.at(i).digitValue() >= 0
                                  ? s.at(i).digitValue()
                                  : (base == 16 && s.at(i).toUpper() >= QLatin1Char('A') &&
                                             s.at(i).toUpper() <= QLatin1Char('F')
                                         ? s.at(i).toUpper().unicode() - 'A' + 10
                                         : -1);
            // The first character that is no digit of the base ends the number, such as an 8 in an
            // octal one.
            if (digit < 0 || digit >= base)
                break;
            number = number * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
            // Tested after each digit, so the 64-bit number cannot overflow however long the text
            // is.
            if (number > 0xFFFFFFFFull)
                return std::numeric_limits<double>::infinity();
        }
        // Like the settings files' writers, a value that fits 16 or 32 bits is
        // read as the signed number of that width ("&HFFFF" is -1).
        if (number <= 0xFFFFu)
            return static_cast<qint16>(static_cast<quint16>(number));
        // "&H10000" no longer fits 16 bits and is 65536, while "&HFFFFFFFF" is -1.
        return static_cast<qint32>(static_cast<quint32>(number));
    }

    std::string plain;
    qsizetype i = 0;
    if (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+')))
        plain += static_cast<char>(s.at(i++).unicode());
    int digits = 0;
    while (i < s.size() && isDigit(s.at(i))) {
        plain += static_cast<char>(s.at(i++).unicode());
        ++digits;
    }
    if (i < s.size() && s.at(i) == QLatin1Char('.')) {
        plain += '.';
        ++i;
        while (i < s.size() && isDigit(s.at(i))) {
            plain += static_cast<char>(s.at(i++).unicode());
            ++digits;
        }
    }
    if (digits == 0)
        return 0.0;
    // "d" marks an exponent as "e" does and is written as "e" for the conversion.
    if (i < s.size() && QStringLiteral("eEdD").contains(s.at(i))) {
        std::string exponent = "e";
        qsizetype j = i + 1;
        if (j < s.size() && (s.at(j) == QLatin1Char('-') || s.at(j) == QLatin1Char('+')))
            exponent += static_cast<char>(s.at(j++).unicode());
        bool any = false;
        while (j < s.size() && isDigit(s.at(j))) {
            exponent += static_cast<char>(s.at(j++).unicode());
            any = true;
        }
        // The exponent counts only when it has digits: "5e" and "5e+" both read as 5.
        if (any)
            plain += exponent;
    }
    // The conversion takes neither a leading plus nor, here, a bare point: "+.5" becomes "0.5". At
    // least one digit is in plain by now, so it is not empty.
    if (plain.front() == '+')
        plain.erase(0, 1);
    const std::size_t at = !plain.empty() && plain.front() == '-' ? 1 : 0;
    if (plain[at] == '.')
        plain.insert(at, "0");
    const std::optional<double> value = readPlainNumber(plain);
    // The text is well formed by now, so no value is taken as one too large, and the sign picks
    // the infinity.
    if (!value)
        return plain.front() == '-' ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
    return *value;
}

namespace {
// Rounds to the nearest whole number, an exact half to the even neighbour: 2.5 gives 2, 3.5 gives
// 4 and -2.5 gives -2. This differs from RoundToDecimals, which takes halves away from zero.
std::optional<double> roundHalfEven(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1.0;
    if (fraction < 0.5)
        return floor;
    // For a negative odd floor fmod gives -1, so the test is against 0 and not against 1.
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}
} // namespace

std::optional<qint16> RoundToInt16(double value)
{
    const std::optional<double> rounded = roundHalfEven(value);
    // The range is tested after rounding: 32767.4 still fits as 32767, while 32767.5 goes to 32768
    // and gives no value. The test must come before the cast, which is undefined for a value out
    // of range.
    if (!rounded || *rounded < -32768.0 || *rounded > 32767.0)
        return std::nullopt;
    return static_cast<qint16>(*rounded);
}

std::optional<qint32> RoundToInt32(double value)
{
    const std::optional<double> rounded = roundHalfEven(value);
    // A double holds every 32-bit integer exactly, so both limits compare without rounding.
    if (!rounded || *rounded < -2147483648.0 || *rounded > 2147483647.0)
        return std::nullopt;
    return static_cast<qint32>(*rounded);
}

QString LargestAmountText()
{
    return FormatNumber(LargestAmount, QStringLiteral("$#,###,##0.00"));
}

// Tests only the shape of the text, and by other rules than ParseNumberText: a "%" at the end,
// blanks after the minus and commas anywhere after the first digit match, while a plus, an
// exponent and blanks around the text do not. A match is therefore no promise that ParseNumberText
// gives a value.
bool ReadsAsFigure(const QString& text)
{
    static const QRegularExpression figure(
        QStringLiteral("^-?[ ]*\\$?[0-9][0-9,]*(\\.[0-9]+)?%?$"));
    return figure.match(text).hasMatch();
}

bool AmountInRange(double amount)
{
    // The finite test is needed because RoundMoney turns an infinity into 0, which would pass. The
    // limit applies to the amount in whole cents, so an excess that rounds away is accepted.
    return std::isfinite(amount) && std::fabs(RoundMoney(amount)) <= LargestAmount;
}

Money AmountOrZero(double amount)
{
    // An amount out of range becomes 0 rather than the nearest limit; a caller that must tell the
    // user asks RefusedAmount.
    return AmountInRange(amount) ? RoundMoney(amount) : 0.0;
}

QString RefusedFigureText(const QString& text)
{
    if (IsFigureText(text))
        return QString();
    return QLatin1Char('"') + text + QStringLiteral("\" is not a number.");
}

QString RefusedAmount(double amount)
{
    // The limit holds for both signs, and a value that is not finite is refused with the same
    // words.
    if (AmountInRange(amount))
        return QString();
    return QStringLiteral("An amount can be at most %1.").arg(LargestAmountText());
}

QString RefusedQuantity(double quantity)
{
    // A quantity is taken to the nearest whole number, halves to even.
    if (!(quantity >= LargestQuantity + 0.5))
        return QString();
    // Only the upper limit is tested; a negative quantity is not refused here.
    return QStringLiteral("A quantity can be at most %1.")
        .arg(FormatNumber(LargestQuantity, QStringLiteral("#,##0")));
}

// Gives the reason when the hours would be kept as more than LargestHours, else an empty text. The
// first comparison also catches an infinite value, which RoundMoney would turn into an acceptable
// 0.
QString RefusedHours(double hours)
{
    // The boxes take hours to the cent and then to the tenth, half away from
    // zero each time: 32,767.04 is kept as 32,767.0, 32,767.049 and 32,767.05
    // as 32,767.1.
    if (hours < LargestHours + 1.0 && RoundMoney(hours) < LargestHours + 0.05)
        return QString();
    return QStringLiteral("Hours can be at most %1.")
        .arg(FormatNumber(LargestHours, QStringLiteral("#,##0")));
}
