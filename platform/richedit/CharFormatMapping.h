#pragma once
// Conversions between the control's format records and Qt's text formats. Indents, spacing
// and exact line heights are kept in the document in points, as the RTF reader and writer
// keep them; the records carry twips.

#include "platform/richedit/RichEditFormats.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>

class QTextBlock;
class QTextDocument;

namespace plat {

// The record of one character format; fallback supplies face and size the format lacks.
CharFormat2 CharFormatFromQt(const QTextCharFormat& format, const QTextCharFormat& fallback);
// Clears the mask bits of uniform where other differs.
void ClearMixedCharBits(CharFormat2& uniform, const CharFormat2& other);
// Applies the fields the record's mask names.
void ApplyCharFormat(const CharFormat2& record, QTextCharFormat& format);

// The record of one paragraph.
ParaFormat2 ParaFormatFromBlock(const QTextBlock& block);
void ClearMixedParaBits(ParaFormat2& uniform, const ParaFormat2& other);
// Applies the fields the mask names except numbering (lists belong to the document).
void ApplyParaFormat(const ParaFormat2& record, QTextBlockFormat& format);

} // namespace plat
