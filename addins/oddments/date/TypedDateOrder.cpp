/*
 * Turns a typed date into the stored eight-digit value by one fixed order of day, month and year.
 * FieldDateOrder settles that order, trying the field's picture, then the locale's first picture,
 * then a built-in default, with DateOrderOf reading each picture. ReadDateInOrder splits the text
 * into numbers and names, hands them out by the order and leaves the range checks to the calendar.
 * DateOrderAdvice words an order as a hint, so it has to get the same order the text was read in.
 */
#include "addins/oddments/date/TypedDateOrder.h"

#include "common/TypedText.h"
#include "platform/core/DatePicture.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <algorithm>
#include <vector>

namespace {

// The digit count includes leading zeros, since it decides how a year is read: "04" falls in
// today's century, "0004" is the year 4.
struct TypedNumber {
    int value = 0;
    int digits = 0;
};

// A name as the user may type it: without case and without the stop of an abbreviation.
QString NameKey(QString name)
{
    name.remove(u'.');
    return name.trimmed().toCaseFolded();
}

// Only the word is brought into key form here; the names must already have passed through NameKey
// or they will not match.
bool IsNameOf(const QString& word, const std::vector<QString>& names)
{
    const QString key = NameKey(word);
    return std::find(names.begin(), names.end(), key) != names.end();
}

// Month 1..12 named by the word, 0 for none.
int MonthNamed(const QString& word, const QLocale& locale)
{
    for (int month = 1; month <= 12; ++month) {
        // Many languages inflect a month beside a day number, so both that form and the standalone
        // one are accepted, long or short.
        const std::vector<QString> names{NameKey(locale.monthName(month, QLocale::LongFormat)),
                                         NameKey(locale.monthName(month, QLocale::ShortFormat)),
                                         NameKey(locale.standaloneMonthName(month, QLocale::LongFormat)),
                                         NameKey(locale.standaloneMonthName(month, QLocale::ShortFormat))};
        if (IsNameOf(word, names)) return month;
    }
    return 0;
}

bool IsWeekdayName(const QString& word, const QLocale& locale)
{
    for (int day = 1; day <= 7; ++day) {
        const std::vector<QString> names{NameKey(locale.dayName(day, QLocale::LongFormat)),
                                         NameKey(locale.dayName(day, QLocale::ShortFormat)),
                                         NameKey(locale.standaloneDayName(day, QLocale::LongFormat)),
                                         NameKey(locale.standaloneDayName(day, QLocale::ShortFormat))};
        if (IsNameOf(word, names)) return true;
    }
    return false;
}

// Combining marks count as part of the word, or a name written with them would break into pieces
// that match nothing. The stop of "Dec." is not part of it and lands among the separators.
bool IsWordCharacter(QChar c) { return c.isLetter() || c.isMark(); }

std::string Without(std::string parts, char part)
{
    parts.erase(std::remove(parts.begin(), parts.end(), part), parts.end());
    return parts;
}

// A separator the example can show between numbers.
bool IsNumberSeparator(const QString& text)
{
    return text == QStringLiteral("/") || text == QStringLiteral(".") || text == QStringLiteral("-");
}

} // namespace

TypedDateOrder DateOrderOf(std::string_view picture)
{
    const QString text = QString::fromUtf8(picture.data(), static_cast<qsizetype>(picture.size()));
    TypedDateOrder order;
    bool quoted = false;
    QString between; // unquoted characters after the first numeric part
    bool afterFirst = false;
    bool separatorTaken = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\'') {
            quoted = !quoted;
            continue;
        }
        // Quoted letters are literal text, so the "d" in 'de' is no day. They still count as text
        // between the parts: "d 'de' MMMM" collects "de", which is no usable separator and ends as
        // "/".
        if (quoted || (c != u'd' && c != u'M' && c != u'y')) {
            if (afterFirst && !separatorTaken && !c.isSpace() && !IsDirectionMark(c.unicode())) between += c;
            continue;
        }
        qsizetype run = 1;
        while (i + run < text.size() && text[i + run] == c) ++run;
        i += run - 1;
        // Three or more d's name the weekday, which has no place in the order; "dddd, dd.MM.yyyy"
        // still gives "dMy" and ".".
        if (c == u'd' && run >= 3) continue; // a weekday
        const char part = static_cast<char>(c.toLatin1());
        if (order.parts.find(part) != std::string::npos) continue;
        order.parts += part;
        if (afterFirst) separatorTaken = true;
        afterFirst = true;
    }
    // Repeated parts were skipped above, so a size of three means one each of day, month and year.
    // "MM.yyyy" ends with empty parts, which tells FieldDateOrder to look further.
    if (order.parts.size() != 3) order.parts.clear();
    order.separator = IsNumberSeparator(between) ? between.toStdString() : "/";
    return order;
}

TypedDateOrder FieldDateOrder(std::string_view picture, const QLocale& locale)
{
    TypedDateOrder order = DateOrderOf(picture);
    if (!order.parts.empty()) return order;
    const std::vector<std::string> pictures = plat::DatePictures(locale);
    if (!pictures.empty()) order = DateOrderOf(pictures.front());
    // The last resort guarantees callers three parts, without which ReadDateInOrder refuses every
    // text.
    if (order.parts.empty()) order = {"dMy", "/"};
    return order;
}

std::optional<std::string> ReadDateInOrder(std::string_view typed, const TypedDateOrder& order, const QLocale& locale,
                                           const DateParts& today)
{
    // The scan below takes only 0 to 9 as digits, so digits of other scripts must be converted by
    // this point.
    const QString text = QString::fromStdString(PlainTypedText(typed));
    std::vector<TypedNumber> numbers;
    std::vector<QString> separators; // what stands between one number and the next
    QString pending;
    int namedMonth = 0;
    for (qsizetype i = 0; i < text.size();) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            TypedNumber number;
            // Nine digits at most keep the value within an int; a tenth refuses the whole text.
            for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && number.digits < 9; ++i, ++number.digits)
                number.value = number.value * 10 + (text[i].unicode() - u'0');
            if (i < text.size() && text[i] >= u'0' && text[i] <= u'9') return std::nullopt;
            // Text before the first number is dropped, so there is one separator fewer than
            // numbers: "2026-03-04" leaves two, both "-".
            if (!numbers.empty()) separators.push_back(pending.trimmed());
            numbers.push_back(number);
            pending.clear();
            continue;
        }
        if (IsWordCharacter(c)) {
            qsizetype end = i;
            while (end < text.size() && IsWordCharacter(text[end])) ++end;
            const QString word = text.mid(i, end - i);
            i = end;
            // Months are tried before weekdays, so a short name that is both counts as the month.
            // A second month name refuses the text.
            if (const int month = MonthNamed(word, locale)) {
                if (namedMonth != 0) return std::nullopt;
                namedMonth = month;
                pending += u' ';
                continue;
            }
            if (!IsWeekdayName(word, locale)) return std::nullopt;
            pending += u' ';
            continue;
        }
        pending += c;
        ++i;
    }
    if (order.parts.size() != 3) return std::nullopt;

    // Day and month start at 0, which no calendar date has, so a part that is never set fails the
    // final check. The year starts as today's with four digits and passes through unchanged if
    // none is typed.
    DateParts date{today.year, 0, 0};
    TypedNumber year{today.year, 4};
    auto take = [&](char part, const TypedNumber& number) {
        // A day or month of three or more digits becomes 0 and so is refused later, rather than
        // read as a year.
        if (part == 'd') date.day = number.digits <= 2 ? number.value : 0;
        else if (part == 'M') date.month = number.digits <= 2 ? number.value : 0;
        else year = number;
    };
    if (namedMonth != 0) {
        const std::string parts = Without(order.parts, 'M');
        if (numbers.empty() || numbers.size() > 2) return std::nullopt;
        date.month = namedMonth;
        // A single number beside a month name is the day: "17 Dec" is this year's, while "Dec
        // 2026" is refused because 2026 cannot be a day.
        if (numbers.size() == 1) take('d', numbers[0]);
        else
            for (size_t i = 0; i < 2; ++i) take(parts[i], numbers[i]);
    } else if (numbers.size() == 3 && numbers[0].digits == 4 &&
               std::all_of(separators.begin(), separators.end(), [](const QString& s) { return s == u'-'; })) {
        // Year, month and day as ISO writes them: a four-digit year first leaves no doubt.
        year = numbers[0];
        // The field's order is passed over here. "2026-03-04" is 4 March even under "Mdy", whereas
        // "2026/03/04" goes by the order and fails there, its first number being too long for a
        // month.
        take('M', numbers[1]);
        take('d', numbers[2]);
    } else if (numbers.size() == 3) {
        for (size_t i = 0; i < 3; ++i) take(order.parts[i], numbers[i]);
    } else if (numbers.size() == 2) {
        // With two numbers the year is the one left out: "04/03" is 4 March under "dMy" and 3
        // April under "Mdy".
        const std::string parts = Without(order.parts, 'y');
        for (size_t i = 0; i < 2; ++i) take(parts[i], numbers[i]);
    } else {
        return std::nullopt;
    }
    // A two-digit year is one of today's century, as the picture reads it.
    if (year.digits <= 2) date.year = today.year / 100 * 100 + year.value;
    else if (year.digits <= 4) date.year = year.value;
    else return std::nullopt;
    // Month 13, 31 April and the zeros left by take all fail here; nothing is moved to a nearby
    // date.
    if (date.year < 1 || !QDate(date.year, date.month, date.day).isValid()) return std::nullopt;
    return DateValueText(date);
}

// Expects an order with all its parts, as FieldDateOrder returns; empty parts would leave both the
// words and the example blank.
std::string DateOrderAdvice(const TypedDateOrder& order, const QLocale& locale, int year)
{
    QString words;
    QString example;
    const QString separator = QString::fromStdString(order.separator);
    for (const char part : order.parts) {
        if (!words.isEmpty()) {
            words += u'/';
            example += separator;
        }
        words += part == 'd' ? QStringLiteral("day") : part == 'M' ? QStringLiteral("month") : QStringLiteral("year");
        // 17 cannot be a month, so the example shows the order even without the words.
        example += part == 'd' ? QStringLiteral("17") : part == 'M' ? QStringLiteral("12") : QString::number(year);
    }
    // In the user's own digits.
    const QString zero = locale.zeroDigit();
    if (zero != QStringLiteral("0")) {
        // Unicode lists a script's decimal digits in sequence from its zero, so adding the value
        // gives the digit: U+0660 plus 1 is U+0661. Some scripts' digits need more than 16 bits,
        // hence char32_t.
        const char32_t base = zero.toUcs4().value(0, U'0');
        QString local;
        for (const QChar c : example)
            local +=
                c.isDigit() ? QString::fromUcs4(std::u32string(1, base + (c.unicode() - u'0')).c_str(), 1) : QString(c);
        example = local;
    }
    return "Type the date as " + words.toStdString() + ", for example " + example.toStdString() + ".";
}
