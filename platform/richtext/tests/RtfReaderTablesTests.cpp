#include "platform/richtext/RtfReader.h"

#include <QColor>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <string>

using namespace plat;

// What a font table holds besides its entries never reaches the text, a colour keeps its
// components whatever word follows them, and a name's bytes before a \u decode in the
// entry's own character set.
TEST(RtfReaderTables, TablesGiveTheTextItsFacesAndColoursAndNothingElse)
{
    const struct {
        const char* name;
        std::string rtf;
        QString text, face;
        QColor colour;
    } cases[] = {
        {"blanks between entries", "{\\rtf1{\\fonttbl {\\f0 Arial;} {\\f1 Times;} }\\f1 x}", "x", "Times", {}},
        {"text between entries", "{\\rtf1{\\fonttbl{\\f0 Arial;}Junk{\\f1 Times;}}\\f1 x}", "x", "Times", {}},
        {"an entry without a number", "{\\rtf1{\\fonttbl{\\fswiss Stray;}{\\f0 Arial;}}\\f0 x}", "x", "Arial", {}},
        {"a shade after the components", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0\\cshade128;}\\cf1 x}", "x", "",
         QColor(255, 0, 0)},
        {"bytes before a \\u",
         "{\\rtf1{\\fonttbl{\\f0\\fcharset204 \\'c0\\u1041?;}}\\f0 x}",
         "x",
         QString::fromUtf8("\xD0\x90\xD0\x91"),
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        ASSERT_TRUE(ReadRtf(c.rtf, &document).ok);
        EXPECT_EQ(document.toPlainText(), c.text);
        const QTextCharFormat format = document.begin().begin().fragment().charFormat();
        EXPECT_EQ(format.fontFamilies().toStringList().value(0), c.face);
        EXPECT_EQ(format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color() : QColor(), c.colour);
    }
}
