/*
 * Finds the direction of text from the Unicode bidirectional class of its characters, as Qt
 * reports it. FirstStrongDirection decodes to whole code points first, so that a character outside
 * the basic plane is judged as one and not as two surrogates.
 */
#include "export/common/ExportTextDirection.h"

#include <QChar>
#include <QList>
#include <QString>

namespace exporttext {

Strong StrongDirectionOf(char32_t character)
{
    switch (QChar::direction(static_cast<char32_t>(character))) {
    case QChar::DirL: return Strong::LeftToRight;
    case QChar::DirR:
    case QChar::DirAL: return Strong::RightToLeft;
    default: return Strong::None;
    }
}

Strong FirstStrongDirection(std::string_view utf8)
{
    const QList<uint> characters = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    for (const uint character : characters)
        if (const Strong strong = StrongDirectionOf(character); strong != Strong::None) return strong;
    return Strong::None;
}

} // namespace exporttext
