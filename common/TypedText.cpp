/*
 * Brings typed text to plain characters in a fixed order: compatibility normalization, removal of
 * direction marks with digit mapping, then trimming.
 */
#include "common/TypedText.h"

#include <QString>

bool IsDirectionMark(char32_t c)
{
    return c == 0x200E || c == 0x200F || c == 0x061C || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string PlainTypedText(std::string_view typed)
{
    const QString normalized =
        QString::fromUtf8(typed.data(), static_cast<qsizetype>(typed.size())).normalized(QString::NormalizationForm_KC);
    std::u32string plain;
    for (const char32_t c : normalized.toStdU32String()) {
        if (IsDirectionMark(c)) continue;
        const int digit = QChar::digitValue(c);
        plain += QChar::category(c) == QChar::Number_DecimalDigit && digit >= 0 ? char32_t(U'0' + digit) : c;
    }
    // Trimming comes last: in mark, space, "12" the blank reaches the edge only once the mark is
    // gone.
    return QString::fromStdU32String(plain).trimmed().toStdString();
}
