#pragma once
// The text a printed PDF file gives back. Qt's PDF writer tells readers which characters
// a glyph stands for by the first character up to U+FFFF that the font draws with that
// glyph: an ideograph whose glyph a Kangxi radical shares reads back as the radical (文 as
// U+2F42), so a search for the ideograph fails. After the file is written its character
// maps are corrected in an update appended to it, so readers copy and search the characters
// typed. Presentation forms (a joined Arabic letter, lam-alef) are left as written: readers
// know them, and a ligature's letters are in logical order only where the reader puts them.

#include <QString>

#include <string>

namespace plat {

// The characters typed for what a glyph's map gives: radicals that stand for an ideograph
// become that ideograph; the rest is kept.
QString TypedTextOf(const QString& mapped);

// Corrects the character maps of the PDF file at path in an update appended to it. False
// when the file could not be read or written as a PDF file; it is then left as it was.
// True also when nothing needed correcting (the file is then unchanged).
bool CorrectPrintedText(const std::string& path);

} // namespace plat
