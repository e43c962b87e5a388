// Conversions between numbers, texts and dates, money rounding and date
// arithmetic. Everything here is US English and independent of the
// machine's locale: numbers go through std::to_chars/from_chars, month
// names come from a fixed table.
#include "core/conversions.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>

namespace {

// ---------------------------------------------------------------------------
// Decimal forms of a double

// A double written with 15 significant digits: magnitude = d0.d1...d14 x 10^exp.
struct Decimal15 {
    // Comes from std::signbit, so it is also true for -0.0; round_fixed and shortest_text each
    // decide on their own whether a minus sign is written.
    bool neg = false;
    std::string digits; // exactly 15 characters '0'..'9'
    int exp = 0;
};

// Lets std::to_chars round the exact binary value of |x| to 15 significant digits, then splits its
// scientific text. For 1234.5 the text is "1.23450000000000e+03", giving digits "123450000000000"
// and exp 3. Every caller in this file has already turned away NaN and infinities before calling
// this.
Decimal15 decimal15(double x)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
    const std::string s(buf, res.ptr); // "d.dddddddddddddde+XX"
    Decimal15 d;
    d.neg = std::signbit(x);
    // The leading digit plus the 14 after the point; the point at index 1 is skipped.
    d.digits = s.substr(0, 1) + s.substr(2, 14);
    // std::from_chars for integers takes a leading '-' but not a '+', so a '+' after the 'e' is
    // stepped over first.
    std::size_t e = s.find('e') + 1;
    if (s[e] == '+')
        ++e;
    std::from_chars(s.data() + e, s.data() + s.size(), d.exp);
    return d;
}

// A number rounded to a fixed count of decimal places.
struct Fixed {
    bool neg = false;  // false when every digit is 0
    std::string whole; // at least one digit, no leading zeros beyond one
    std::string frac;  // exactly dp digits
};

// Rounds the 15-significant-digit decimal form of x to dp places, an exact
// half of the last kept place going away from zero.
Fixed round_fixed(double x, int dp)
{
    const Decimal15 d = decimal15(x);
    // Writes one character per decimal place, from the higher of the leading digit's place and the
    // units place down to place -dp; places outside the 15 known digits are '0'. For 1234.5 with
    // dp 2 this gives "123450"; for 0.00456 with dp 2 (exp -3) it gives "000".
    const int top = std::max(d.exp, 0);
    std::string s;
    s.reserve(static_cast<std::size_t>(top + dp + 2));
    for (int place = top; place >= -dp; --place) {
        const int i = d.exp - place;
        s += (i >= 0 && i < 15) ? d.digits[static_cast<std::size_t>(i)] : '0';
    }
    // Only the first dropped digit decides, so rounding follows the 15-digit form and an exact
    // half goes up in magnitude. When r is below 0 the dropped part lies above the leading digit
    // and is all zeros; at 15 or more none of the 15 digits is dropped. 0.005 with dp 2 has r = 0
    // and digit '5', so "000" becomes "001".
    const int r = d.exp + dp + 1; // index of the first dropped digit
    if (r >= 0 && r < 15 && d.digits[static_cast<std::size_t>(r)] >= '5') {
        int k = static_cast<int>(s.size()) - 1;
        // Carries through trailing 9s; when every kept digit was 9 a new leading 1 is added, so
        // 999.5 with dp 0 turns "999" into "1000".
        while (k >= 0 && s[static_cast<std::size_t>(k)] == '9') {
            s[static_cast<std::size_t>(k)] = '0';
            --k;
        }
        if (k < 0)
            s.insert(s.begin(), '1');
        else
            ++s[static_cast<std::size_t>(k)];
    }
    Fixed f;
    // The last dp characters are the fraction; everything before them, at least the units digit,
    // is the whole part.
    const std::size_t split = s.size() - static_cast<std::size_t>(dp);
    f.whole = s.substr(0, split);
    f.frac = s.substr(split);
    const std::size_t nz = f.whole.find_first_not_of('0');
    f.whole = nz == std::string::npos ? "0" : f.whole.substr(nz);
    // A value that rounds to all zeros, such as -0.001 with dp 2, loses its sign.
    f.neg = d.neg && s.find_first_not_of('0') != std::string::npos;
    return f;
}

QString non_finite_text(double x)
{
    // NaN is tested first, so a NaN with its sign bit set still reads "NaN".
    if (std::isnan(x))
        return QStringLiteral("NaN");
    return x < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

// Shortest decimal form with at most 15 significant digits, no exponent.
QString shortest_text(double x)
{
    if (!std::isfinite(x))
        return non_finite_text(x);
    // Also catches -0.0, which would otherwise come out as "-0".
    if (x == 0)
        return QStringLiteral("0");
    const Decimal15 d = decimal15(x);
    // 14 - exp places after the point reach exactly the 15th significant digit, so round_fixed
    // drops nothing further. For 0.1 (exp -1) dp is 15 and the fraction "100000000000000" is
    // trimmed to "1"; for 1e20 dp is 0 and all 21 digits are written out.
    Fixed f = round_fixed(x, std::max(0, 14 - d.exp));
    const std::size_t last = f.frac.find_last_not_of('0');
    f.frac.resize(last == std::string::npos ? 0 : last + 1);
    std::string out = f.neg ? "-" : "";
    out += f.whole;
    if (!f.frac.empty())
        out += "." + f.frac;
    return QString::fromLatin1(out.data(), static_cast<qsizetype>(out.size()));
}

double finite_or_fail(double v)
{
    if (!std::isfinite(v))
        throw conv_error("number out of range");
    return v;
}

// Reads "[-]digits[.digits]" (already checked) as a double.
double read_plain_decimal(const std::string& s)
{
    double v = 0;
    // from_chars must consume the whole text; a value beyond the range of double makes from_chars
    // report an error, which fails here too.
    const auto res = std::from_chars(s.data(), s.data() + s.size(), v);
    if (res.ec != std::errc() || res.ptr != s.data() + s.size())
        throw conv_error("not a number: " + s);
    return finite_or_fail(v);
}

// ---------------------------------------------------------------------------
// Number patterns

struct NumberPattern {
    QString prefix;
    QString suffix;
    int min_whole = 0; // '0' places before the point
    // Holds the position of the last '0' after the point, so "0.0#" gives dp 2 and min_frac 1,
    // while "0.#0" gives dp 2 and min_frac 2.
    int min_frac = 0;  // '0' places after the point
    int dp = 0;        // all digit places after the point
    // Set by a comma anywhere before the point; commas after the point are ignored.
    bool group = false;
};

bool is_number_pattern(const QString& p)
{
    // Checked before is_date_pattern in both fmt overloads, so a pattern holding a '0' or '#'
    // formats as a number even when it also holds date letters.
    return p.contains(QLatin1Char('0')) || p.contains(QLatin1Char('#'));
}

bool is_date_pattern(const QString& p)
{
    // Any m, d or y in either case counts, wherever it stands, so plain words containing those
    // letters also make a date pattern.
    for (QChar c : p) {
        const QChar l = c.toLower();
        if (l == QLatin1Char('m') || l == QLatin1Char('d') || l == QLatin1Char('y'))
            return true;
    }
    return false;
}

bool is_placeholder(QChar c)
{
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.');
}

NumberPattern parse_number_pattern(const QString& p)
{
    NumberPattern np;
    // The prefix runs up to the first '0', '#' or '.', the suffix from just after the last one; a
    // comma is no placeholder, so one before the first digit place stays in the prefix. For
    // "$#,##0.00 USD" the prefix is "$" and the suffix " USD", and the middle gives min_whole 1,
    // dp 2, min_frac 2 and grouping. Other characters inside the middle are read over and never
    // printed.
    qsizetype start = 0;
    while (start < p.size() && !is_placeholder(p[start]))
        ++start;
    qsizetype end = p.size();
    while (end > start && !is_placeholder(p[end - 1]))
        --end;
    np.prefix = p.left(start);
    np.suffix = p.mid(end);
    bool after_point = false;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = p[i];
        if (c == QLatin1Char('.')) {
            after_point = true;
        } else if (c == QLatin1Char(',')) {
            if (!after_point)
                np.group = true;
        } else if (c == QLatin1Char('0') || c == QLatin1Char('#')) {
            if (after_point) {
                ++np.dp;
                if (c == QLatin1Char('0'))
                    np.min_frac = np.dp;
            } else if (c == QLatin1Char('0')) {
                ++np.min_whole;
            }
        }
    }
    return np;
}

QString format_number(double x, const QString& pattern)
{
    if (!std::isfinite(x))
        return non_finite_text(x);
    // Traced: 1234.5 with "$#,##0.00" rounds to whole "1234" and fraction "50", is grouped to
    // "1,234", keeps both fraction digits and prints "$1,234.50".
    const NumberPattern np = parse_number_pattern(pattern);
    // Rounded to every digit place after the point, optional ones included; trailing zeros beyond
    // min_frac are trimmed afterwards.
    Fixed f = round_fixed(x, np.dp);

    std::string whole = f.whole;
    // Without a '0' before the point a zero whole part is left out, so 0.5 with "#.##" prints
    // ".5".
    if (whole == "0" && np.min_whole == 0)
        whole.clear();
    if (static_cast<int>(whole.size()) < np.min_whole)
        whole.insert(0, static_cast<std::size_t>(np.min_whole) - whole.size(), '0');
    // A comma goes before each character that has a multiple of three digits after it: "1234567"
    // becomes "1,234,567".
    if (np.group && whole.size() > 3) {
        std::string grouped;
        const std::size_t n = whole.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0)
                grouped += ',';
            grouped += whole[i];
        }
        whole = grouped;
    }
    std::string frac = f.frac;
    // An emptied fraction also drops the point: 2 with "0.##" prints "2".
    while (static_cast<int>(frac.size()) > np.min_frac && frac.back() == '0')
        frac.pop_back();

    QString out;
    // The sign goes before the prefix, so -5 with "$0" prints "-$5".
    if (f.neg)
        out += QLatin1Char('-');
    out += np.prefix;
    out += QString::fromLatin1(whole.data(), static_cast<qsizetype>(whole.size()));
    if (!frac.empty()) {
        out += QLatin1Char('.');
        out += QString::fromLatin1(frac.data(), static_cast<qsizetype>(frac.size()));
    }
    out += np.suffix;
    return out;
}

// ---------------------------------------------------------------------------
// Dates

using namespace std::chrono;

constexpr int kEpochOffset = 25569;   // 30 Dec 1899 to 1 Jan 1970
constexpr int kFirstSerial = -657434; // 1 Jan 100
constexpr int kLastSerial = 2958465;  // 31 Dec 9999

// Full names in month order; format_date takes the three-letter forms from their first three
// characters.
const std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

double day_serial(date_t d)
{
    if (!std::isfinite(d))
        throw conv_error("not a date");
    // floor drops the time of day, and for a negative serial it moves to the earlier day: -1.25
    // becomes -2.
    const double day = std::floor(d);
    if (day < kFirstSerial || day > kLastSerial)
        throw conv_error("date out of range");
    return day;
}

year_month_day ymd_of(date_t d)
{
    const int day = static_cast<int>(day_serial(d));
    // Serial minus kEpochOffset counts days from 1 January 1970, the epoch of sys_days: 40238
    // gives 14669 days, which is 1 March 2010.
    return year_month_day{sys_days{days{day - kEpochOffset}}};
}

date_t serial_of(const sys_days& sd)
{
    // Widened to long long before the offset is added and the range checked.
    const long long serial = static_cast<long long>(sd.time_since_epoch().count()) + kEpochOffset;
    if (serial < kFirstSerial || serial > kLastSerial)
        throw conv_error("date out of range");
    return static_cast<date_t>(serial);
}

// The first of the month reached by moving `months` from year y, month m (1-12).
year_month first_of_month(long long y, long long m, long long months)
{
    // Counts months from year 0 and splits the count again: 2010, month 1 moved by -1 gives 24119,
    // which is December 2009.
    const long long total = y * 12 + (m - 1) + months;
    long long ny = total / 12;
    long long nm = total % 12;
    // Integer division truncates toward zero, so a negative total leaves a negative remainder; it
    // is moved into 0-11 and the year lowered by one.
    if (nm < 0) {
        nm += 12;
        --ny;
    }
    if (ny < 100 || ny > 9999)
        throw conv_error("date out of range");
    return year{static_cast<int>(ny)} / month{static_cast<unsigned>(nm + 1)};
}

date_t shift_months(int n, date_t d)
{
    const year_month_day ymd = ymd_of(d);
    // The fraction is carried over unchanged onto the new day.
    const double time_of_day = d - std::floor(d);
    const year_month target = first_of_month(static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()), n);
    const day last = year_month_day_last{target.year(), month_day_last{target.month()}}.day();
    // The day is clamped to the target month's length: 31 January 2010 moved by one month gives 28
    // February 2010.
    const day dd = std::min(ymd.day(), last);
    return serial_of(sys_days{target / dd}) + time_of_day;
}

int month_from_name(const QString& name)
{
    // Full names only, compared without case; an abbreviation such as "Jan" gives 0, which
    // read_date then rejects.
    for (std::size_t i = 0; i < kMonthNames.size(); ++i)
        if (name.compare(QLatin1String(kMonthNames[i]), Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    return 0;
}

std::optional<date_t> read_date(const QString& text)
{
    // Month first, then day, then a four-digit year, as in "3/1/2010".
    static const QRegularExpression numeric(QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    // A month name, then day and year, separated by spaces or by a comma or slash with optional
    // spaces around it: "March 1, 2010", "march/1/2010" and "March 1 2010" all match.
    static const QRegularExpression named(
        QStringLiteral("^([A-Za-z]+)(?: +| *[,/] *)([0-9]{1,2})(?: +| *[,/] *)([0-9]{4})$"));
    const QString t = text.trimmed();
    int y = 0;
    int m = 0;
    int d = 0;
    if (const auto mm = numeric.match(t); mm.hasMatch()) {
        m = mm.captured(1).toInt();
        d = mm.captured(2).toInt();
        y = mm.captured(3).toInt();
    } else if (const auto mn = named.match(t); mn.hasMatch()) {
        m = month_from_name(mn.captured(1));
        d = mn.captured(2).toInt();
        y = mn.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // Years below 100 lie before the first serial. With a four-digit year of at least 100 and a
    // valid day, the serial is always in range, so serial_of does not throw here.
    if (y < 100 || m < 1 || m > 12)
        return std::nullopt;
    const year_month_day ymd{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}};
    // ok() turns away day 0 and days past the month's end, such as 2/30/2010.
    if (!ymd.ok())
        return std::nullopt;
    return serial_of(sys_days{ymd});
}

QString two_digits(unsigned v)
{
    // Field width 2 with '0' fill: 3 becomes "03".
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

QString format_date(date_t dt, const QString& pattern)
{
    const year_month_day ymd = ymd_of(dt);
    const int y = static_cast<int>(ymd.year());
    const unsigned m = static_cast<unsigned>(ymd.month());
    const unsigned d = static_cast<unsigned>(ymd.day());
    QString out;
    qsizetype i = 0;
    while (i < pattern.size()) {
        const QChar c = pattern[i].toLower();
        if (c != QLatin1Char('m') && c != QLatin1Char('d') && c != QLatin1Char('y')) {
            out += pattern[i++];
            continue;
        }
        // Letters are counted in runs of one letter regardless of case, and the run length picks
        // the form. For month, 1 gives "3", 2 "03", 3 "Mar" and 4 or more "March"; for day, 1
        // gives "1" and 2 or more "01"; for year, exactly 2 gives "10" and any other run the full
        // year. "mmm d, yyyy" on serial 40238 gives "Mar 1, 2010".
        qsizetype run = 0;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        i += run;
        if (c == QLatin1Char('m')) {
            const QString name = QLatin1String(kMonthNames[m - 1]);
            out += run == 1 ? QString::number(m) : run == 2 ? two_digits(m) : run == 3 ? name.left(3) : name;
        } else if (c == QLatin1Char('d')) {
            out += run == 1 ? QString::number(d) : two_digits(d);
        } else {
            out += run == 2 ? two_digits(static_cast<unsigned>(y % 100)) : QString::number(y);
        }
    }
    return out;
}

// When set, now_time returns this value as it is and the system clock is not read.
std::optional<date_t> g_clock;

} // namespace

// ---------------------------------------------------------------------------
// Numbers and texts

double num_prefix(const QString& text)
{
    std::string s;
    for (QChar c : text) {
        // Blanks are dropped wherever they stand, so "1 2" reads as 12; any non-ASCII character
        // becomes 0x7f, which ends the number.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n'))
            continue;
        s += c.unicode() < 128 ? static_cast<char>(c.unicode()) : '\x7f';
    }
    std::size_t i = 0;
    std::string num;
    // Only a '-' is kept, since std::from_chars rejects a leading '+'.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-')
            num += '-';
        ++i;
    }
    bool any_digit = false;
    std::string whole;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        whole += s[i++];
    std::string frac;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            frac += s[i++];
    }
    any_digit = !whole.empty() || !frac.empty();
    // Text with no digit, such as "abc" or "-", reads as 0. Traced: "  -12.5abc" gives -12.5, ".5"
    // gives 0.5 once "0" is put before the point, and "1,234" stops at the comma and gives 1.
    if (!any_digit)
        return 0;
    num += whole.empty() ? "0" : whole;
    if (!frac.empty())
        num += "." + frac;
    double v = 0;
    const auto res = std::from_chars(num.data(), num.data() + num.size(), v);
    // A digit string beyond the range of double makes from_chars report an error, and the result
    // is then 0.
    if (res.ec != std::errc() || !std::isfinite(v))
        return 0;
    // Turns the -0.0 that "-0" reads as into plain 0.
    return v == 0 ? 0.0 : v;
}

QString num_text(double x)
{
    const QString s = shortest_text(x);
    // Non-negative numbers get a leading blank in the sign's place: 5 gives " 5", -5 gives "-5";
    // NaN gets none.
    return s.startsWith(QLatin1Char('-')) || std::isnan(x) ? s : QLatin1Char(' ') + s;
}

QString plain_text(double x)
{
    return shortest_text(x);
}

QString plain_date(date_t d)
{
    return format_date(d, QStringLiteral("m/d/yyyy"));
}

bool is_number(const QString& text)
{
    return read_number(text).has_value();
}

std::optional<double> read_number(const QString& text)
{
    // Optional sign, an optional '$' after it, digits that commas may split anywhere and any
    // number of times, and an optional fraction with at least one digit; no exponent. "-$1,234.50"
    // reads as -1234.5, while "1." and ".5" do not match.
    static const QRegularExpression grammar(QStringLiteral("^([+-]?)\\$?([0-9]+(?:,+[0-9]+)*)(\\.[0-9]+)?$"));
    const auto m = grammar.match(text.trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    // A '+' is dropped because from_chars rejects it; commas are taken out before converting.
    QString plain = m.captured(1) == QLatin1String("-") ? QStringLiteral("-") : QString();
    plain += m.captured(2).remove(QLatin1Char(','));
    plain += m.captured(3);
    const std::string digits = plain.toStdString();
    double v = 0;
    const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // Values beyond the range of double come back from from_chars as an error, so they read as no
    // number.
    if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double text_to_number(const QString& text)
{
    if (const std::optional<double> v = read_number(text))
        return *v;
    throw conv_error("not a number: " + text.toStdString());
}

int to_int(double x)
{
    // Rounded first: 32767.4 passes as 32767, while 32767.5 rounds to the even 32768 and fails.
    const long v = to_long(x);
    if (v < -32768 || v > 32767)
        throw conv_error("integer out of range");
    return static_cast<int>(v);
}

int to_int(const QString& text)
{
    return to_int(text_to_number(text));
}

long to_long(double x)
{
    if (!std::isfinite(x))
        throw conv_error("not a number");
    // std::round takes exact halves away from zero; those are redone as twice the rounded half,
    // which lands on the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
    double r = std::round(x);
    if (std::fabs(x - std::trunc(x)) == 0.5)
        r = 2.0 * std::round(x / 2.0); // an exact half goes to the even neighbour
    // The range is checked on the double before the cast, whatever the width of long.
    if (r < -2147483648.0 || r > 2147483647.0)
        throw conv_error("long out of range");
    return static_cast<long>(r);
}

long to_long(const QString& text)
{
    return to_long(text_to_number(text));
}

double whole_part(double x)
{
    // floor, so -1.5 gives -2, not -1.
    return std::floor(x);
}

QString fmt(double x, const QString& pattern)
{
    if (is_number_pattern(pattern))
        return format_number(x, pattern);
    // x is taken as a date serial here; format_date throws conv_error for a NaN, infinite or
    // out-of-range serial.
    if (is_date_pattern(pattern))
        return format_date(x, pattern);
    return plain_text(x);
}

QString fmt(const QString& x, const QString& pattern)
{
    if (is_number_pattern(pattern)) {
        const std::optional<double> v = read_number(x);
        // Text that does not read as a number, or below as a date, comes back unchanged.
        return v ? format_number(*v, pattern) : x;
    }
    if (is_date_pattern(pattern)) {
        const std::optional<date_t> d = read_date(x);
        return d ? format_date(*d, pattern) : x;
    }
    return x;
}

double round_cents(double x)
{
    if (!std::isfinite(x))
        return x;
    // Rounds the 15-digit decimal form, not the binary value: 1.005 is stored just below 1.005,
    // but its 15 digits are 100500000000000, so it becomes 1.01. The text is then read back as the
    // nearest double.
    const Fixed f = round_fixed(x, 2);
    const double v = read_plain_decimal((f.neg ? "-" : "") + f.whole + "." + f.frac);
    return v == 0 ? 0.0 : v;
}

// ---------------------------------------------------------------------------
// Dates

date_t add_months(int n, date_t d)
{
    return shift_months(n, d);
}

date_t add_years(int n, date_t d)
{
    // Whole years as months, so 29 February 2012 plus one year clamps to 28 February 2013.
    return shift_months(n * 12, d);
}

double days_between(date_t a, date_t b)
{
    // Time-of-day fractions count too, and the result is negative when a is later than b.
    return b - a;
}

date_t make_date(int y, int m, int d)
{
    // Months outside 1-12 roll into neighbouring years, and days outside the month roll into
    // neighbouring months, because the day is added to the first of the month: make_date(2010, 14,
    // 0) is 31 January 2011. The month's year must lie in 100-9999 and the final day in the serial
    // range.
    const year_month first = first_of_month(y, 1, static_cast<long long>(m) - 1);
    const sys_days day1{first / day{1}};
    return serial_of(day1 + days{static_cast<long long>(d) - 1});
}

bool is_date(const QString& text)
{
    return read_date(text).has_value();
}

date_t to_date(const QString& text)
{
    const std::optional<date_t> d = read_date(text);
    if (!d)
        throw conv_error("not a date: " + text.toStdString());
    return *d;
}

date_t now_time()
{
    if (g_clock)
        return *g_clock;
    const QDateTime now = QDateTime::currentDateTime();
    // Days between the local date and 30 December 1899, taken through Qt's Julian day numbers; the
    // fraction is the local time since midnight.
    const qint64 day = now.date().toJulianDay() - QDate(1899, 12, 30).toJulianDay();
    return static_cast<double>(day) + now.time().msecsSinceStartOfDay() / 86400000.0;
}

date_t today()
{
    return std::floor(now_time());
}

void set_clock(date_t fixed)
{
    g_clock = fixed;
}

void clear_clock()
{
    g_clock.reset();
}

int year_of(date_t d)
{
    return static_cast<int>(ymd_of(d).year());
}

int month_of(date_t d)
{
    return static_cast<int>(static_cast<unsigned>(ymd_of(d).month()));
}

int day_of(date_t d)
{
    return static_cast<int>(static_cast<unsigned>(ymd_of(d).day()));
}

int year_of(const QString& text)
{
    return year_of(to_date(text));
}

int month_of(const QString& text)
{
    return month_of(to_date(text));
}

int day_of(const QString& text)
{
    return day_of(to_date(text));
}

QString month_name(int m)
{
    if (m < 1 || m > 12)
        throw conv_error("no such month");
    return QLatin1String(kMonthNames[static_cast<std::size_t>(m - 1)]);
}

QString chk_negative(const QString& text)
{
    // A negative entry loses its sign. The whole entry counts when it is a
    // number (thousands separators included); otherwise its leading number.
    if (const std::optional<double> whole = read_number(text))
        return *whole < 0 ? plain_text(std::fabs(*whole)) : text;
    // num_prefix stops at the first comma, so "-1,234 kg" gives "1", and the returned text
    // replaces the whole entry.
    const double v = num_prefix(text);
    if (v < 0)
        return plain_text(std::fabs(v));
    return text;
}
