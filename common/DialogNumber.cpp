/*
 * Converts between doubles and the text of dialog fields. Writers and readers take their locale
 * from one function, so they agree on separators and digits. Reading first turns the typed text
 * into a stored form and then parses that whole; the prefix reader calls the full reader on ever
 * shorter texts.
 */
#include "common/DialogNumber.h"

#include "common/TypedNumber.h"
#include "platform/core/DatePicture.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

QLocale DialogLocale()
{
    QLocale locale = plat::SystemQLocale();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

QString DialogNumberText(double value)
{
    // Fifteen significant digits without an exponent, which not every language's digits read
    // back: as many decimals as the digits before the point leave, trailing zeros dropped.
    const int whole = value == 0 ? 1 : std::max(1, static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1);
    // 1234.5 has four digits before the point and gets 11 decimals; 0.05 counts as one digit and
    // gets 14.
    const int decimals = std::clamp(15 - whole, 0, 20);
    const QLocale locale = DialogLocale();
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    if (text.contains(point)) {
        // Zeros are dropped only behind a decimal point: "100.000" shrinks to "100." and then
        // "100", while a text without a point keeps its zeros.
        const QString zero = locale.zeroDigit();
        while (text.endsWith(zero)) text.chop(zero.size());
        if (text.endsWith(point)) text.chop(point.size());
    }
    return text;
}

QString DialogNumberFixed(double value, int decimals) { return DialogLocale().toString(value, 'f', decimals); }

std::optional<double> ReadDialogNumber(std::string_view text)
{
    const QString trimmed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    const QLocale locale = DialogLocale();
    if (const std::optional<std::string> stored = ReadTypedNumber(trimmed.toStdString(), locale)) {
        double value = 0;
        const char* end = stored->data() + stored->size();
        const auto [stop, error] = std::from_chars(stored->data(), end, value);
        if (error == std::errc() && stop == end && std::isfinite(value)) return value;
        return std::nullopt;
    }
    return std::nullopt;
}

double LeadingDialogNumber(std::string_view text)
{
    // Field texts are short; the longest prefix that reads as a number is the one meant.
    const std::u32string typed =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).trimmed().left(64).toStdU32String();
    // Going from long to short makes "12 cm" read as 12, not 1. Whole code points are cut, so no
    // surrogate pair is split.
    for (size_t length = typed.size(); length > 0; --length) {
        const std::string prefix = QString::fromStdU32String(typed.substr(0, length)).toStdString();
        if (const std::optional<double> value = ReadDialogNumber(prefix)) return *value;
    }
    return 0;
}
