#pragma once
// Character-format properties of rich-text documents beyond Qt's own, shared by the RTF
// reader and writer and the edit control. The face a text names ("Arial") is kept as the
// format's font family; it resolves to an installed family only when laid out.

#include <QTextFormat>

namespace plat {

enum RichTextProperty : int {
    kCharSetProperty = QTextFormat::UserProperty + 1,        // int: the face's character set
    kPitchAndFamilyProperty = QTextFormat::UserProperty + 2, // int: pitch and family byte
};

} // namespace plat
