/*
 * Checks WriteRtf from two sides: by looking for exact fragments in the RTF it produces, and by
 * feeding that RTF to ReadRtf and comparing the documents. A shared list of runs is turned into a
 * document by sample() through formatOf(), and runsOf() converts a document that was read back
 * into the same form, so both ends compare field by field. Paragraph formats, bullets and
 * character sets have their own documents. Where pandoc is installed, it serves as a second reader
 * that shares no code with this library.
 */
#include "platform/richtext/RichTextProperties.h"
#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

using namespace plat;

namespace {

// A stretch of text with one character format, as plain values that can be listed in a table and
// compared one by one.
struct TextRun {
    QString text;
    bool bold, italic, underline, strike;
    double points;
    QColor colour; // invalid: automatic
    QString face;
};

// Leaves the foreground unset for an invalid colour, because automatic is expressed by the
// property being absent, which is also how runsOf() recognises it.
QTextCharFormat formatOf(const TextRun& run)
{
    QTextCharFormat format;
    format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(run.italic);
    format.setFontUnderline(run.underline);
    format.setFontStrikeOut(run.strike);
    format.setFontPointSize(run.points);
    if (run.colour.isValid()) format.setForeground(run.colour);
    format.setFontFamilies({run.face});
    return format;
}

// Makes one run per fragment, in document order. Block boundaries are lost here, so a caller that
// cares about paragraphs has to check the block count itself. Any weight from DemiBold up counts
// as bold.
std::vector<TextRun> runsOf(const QTextDocument& document)
{
    std::vector<TextRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList faces = f.fontFamilies().toStringList();
            runs.push_back({it.fragment().text(), f.fontWeight() >= QFont::DemiBold, f.fontItalic(), f.fontUnderline(),
                            f.fontStrikeOut(), f.fontPointSize(),
                            f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor(),
                            faces.isEmpty() ? QString() : faces.first()});
        }
    return runs;
}

// Neighbours must differ in format, or Qt would join them into one fragment and the run counts
// would no longer match. The third and fifth runs share red, which should give one colour table
// entry: red is 1 and blue is 2. The texts mix characters inside and outside code page 1252 with
// the characters RTF itself uses.
const std::vector<TextRun> kRuns = {
    {"Plain é€ ", false, false, false, false, 10, {}, "Arial"},
    {"Ω bold ", true, false, false, false, 10, {}, "Arial"},
    {"你好 italic ", false, true, false, false, 14, QColor(255, 0, 0), "Times New Roman"},
    {"{a}\\b", false, false, true, false, 20, QColor(0, 0, 255), "Courier New"},
    {" struck", false, false, false, true, 14, QColor(255, 0, 0), "Arial"},
};

// Fills the caller's document, which should be empty, and returns the same pointer so that the
// call can stand inside an expression. Everything lands in one paragraph.
QTextDocument* sample(QTextDocument* document)
{
    QTextCursor cursor(document);
    for (const TextRun& run : kRuns) cursor.insertText(run.text, formatOf(run));
    return document;
}

} // namespace

TEST(RtfWriter, WritesCodePageEscapesUnicodeAndEscapedBracesWithoutGroupsInTheBody)
{
    QTextDocument document;
    const std::string rtf = WriteRtf(*sample(&document), 1252);
    for (const char* expected :
         {"{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0", "\\fswiss\\fcharset0 Arial;}",
          "\\froman\\fcharset0 Times New Roman;}", "\\fmodern\\fcharset0 Courier New;}",
          "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}", "\\uc1", "\\'e9\\'80", "\\u937 ?",
          "\\u20320 ?\\u22909 ?", "\\'7ba\\'7d\\\\b", "\\b0", "\\ul0", "\\fs28", "\\fs40", "\\cf2", "\\par}"})
        EXPECT_NE(rtf.find(expected), std::string::npos) << expected << "\n" << rtf;
    const size_t body = rtf.find("\\uc1");
    ASSERT_NE(body, std::string::npos);
    const std::string bodyText = rtf.substr(body, rtf.size() - body - 1);
    EXPECT_EQ(bodyText.find_first_of("{}"), std::string::npos) << bodyText;

    // Beyond the basic plane: a surrogate pair as two signed escapes, read back as one character.
    const QTextDocument astral(QString::fromUtf8("😊"));
    const std::string astralRtf = WriteRtf(astral, 1252);
    EXPECT_NE(astralRtf.find("\\u-10179 ?\\u-8694 ?"), std::string::npos) << astralRtf;
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(astralRtf, &back).ok);
    EXPECT_EQ(back.toPlainText(), astral.toPlainText());
}

TEST(RtfWriter, DoubleByteSystemCodePageWritesBytePairsThatReadBack)
{
    const QTextDocument chinese(QString::fromUtf8("你好 Ω"));
    const std::string rtf = WriteRtf(chinese, 936);
    for (const char* expected : {"\\ansicpg936", "\\fcharset134", "\\'c4\\'e3\\'ba\\'c3"})
        EXPECT_NE(rtf.find(expected), std::string::npos) << expected << "\n" << rtf;
    QTextDocument back;
    ASSERT_TRUE(ReadRtf(rtf, &back).ok);
    EXPECT_EQ(back.toPlainText(), chinese.toPlainText());
}

TEST(RtfWriter, WhatItWritesReadsBackRunForRun)
{
    QTextDocument document;
    sample(&document);
    QTextDocument back;
    const RtfReadResult result = ReadRtf(WriteRtf(document, 1252), &back);
    ASSERT_TRUE(result.ok) << result.message;
    const std::vector<TextRun> runs = runsOf(back);
    // Must hold before the loop, which indexes both lists with the same i.
    ASSERT_EQ(runs.size(), kRuns.size());
    for (size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(kRuns[i].text.toStdString());
        EXPECT_EQ(runs[i].text, kRuns[i].text);
        EXPECT_EQ(runs[i].bold, kRuns[i].bold);
        EXPECT_EQ(runs[i].italic, kRuns[i].italic);
        EXPECT_EQ(runs[i].underline, kRuns[i].underline);
        EXPECT_EQ(runs[i].strike, kRuns[i].strike);
        EXPECT_EQ(runs[i].points, kRuns[i].points);
        EXPECT_EQ(runs[i].colour, kRuns[i].colour);
        EXPECT_EQ(runs[i].face, kRuns[i].face);
    }
    // The writer ends the text with \par, and the reader must not turn that into an empty second
    // paragraph.
    EXPECT_EQ(back.blockCount(), 1);
}

TEST(RtfWriter, ParagraphFormatsAndBulletsReadBack)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setTopMargin(SpacingUnitsFromTwips(120));
    centred.setBottomMargin(SpacingUnitsFromTwips(240));
    centred.setLineHeight(150, QTextBlockFormat::ProportionalHeight);
    cursor.setBlockFormat(centred);
    cursor.insertText("centred");
    // A default format is passed explicitly because insertBlock() without one would carry the
    // centring and spacing over.
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("one");
    cursor.createList(QTextListFormat::ListDisc);
    // Here the carrying over is wanted: the new block stays in the list just created. The default
    // format passed two lines further down takes "after" out of it again.
    cursor.insertBlock();
    cursor.insertText("two");
    cursor.insertBlock(QTextBlockFormat());
    cursor.insertText("after");
    QTextBlockFormat indented;
    indented.setLeftMargin(720);
    indented.setTextIndent(-360);
    indented.setLineHeight(SpacingUnitsFromTwips(300), QTextBlockFormat::FixedHeight);
    cursor.insertBlock(indented);
    cursor.insertText("indented");
    const std::string rtf = WriteRtf(document, 1252);
    // Proportional height is written in 240ths of a line with \slmult1, so 150 percent becomes 240
    // * 1.5 = 360. The fixed height below is written as a negative \sl with \slmult0.
    EXPECT_NE(rtf.find("\\qc\\sb120\\sa240\\sl360\\slmult1"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("\\li720\\fi-360\\sl-300\\slmult0"), std::string::npos) << rtf;

    QTextDocument back;
    ASSERT_TRUE(ReadRtf(rtf, &back).ok);
    ASSERT_EQ(back.blockCount(), 5);
    const QTextBlock first = back.begin();
    EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(first.blockFormat().topMargin(), SpacingUnitsFromTwips(120));
    EXPECT_EQ(first.blockFormat().bottomMargin(), SpacingUnitsFromTwips(240));
    EXPECT_EQ(first.blockFormat().lineHeight(), 150);
    EXPECT_EQ(first.blockFormat().lineHeightType(), QTextBlockFormat::ProportionalHeight);
    const QTextBlock one = first.next();
    ASSERT_NE(one.textList(), nullptr);
    EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDisc);
    // Both bullets must belong to one list object, not to two lists that merely look alike.
    EXPECT_EQ(one.next().textList(), one.textList());
    EXPECT_EQ(one.next().next().textList(), nullptr);
    EXPECT_EQ(back.toPlainText(), "centred\none\ntwo\nafter\nindented");
    const QTextBlockFormat last = back.lastBlock().blockFormat();
    EXPECT_EQ(last.leftMargin(), 720);
    EXPECT_EQ(last.textIndent(), -360);
    EXPECT_EQ(last.lineHeight(), SpacingUnitsFromTwips(300));
    EXPECT_EQ(last.lineHeightType(), QTextBlockFormat::FixedHeight);
}

TEST(RtfWriter, PandocReadsTheSameText)
{
    const QString pandoc = QStandardPaths::findExecutable("pandoc");
    // Machines without pandoc skip the test instead of failing it.
    if (pandoc.isEmpty()) GTEST_SKIP() << "pandoc is not installed";
    QTextDocument document;
    sample(&document);
    QTextCursor end(&document);
    end.movePosition(QTextCursor::End);
    end.insertBlock();
    end.insertText("second paragraph");
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QByteArray::fromStdString(WriteRtf(document, 1252)));
    // Closing writes out the buffered data before pandoc opens the file by name. The file itself
    // stays on disk until the object goes out of scope.
    file.close();
    QProcess process;
    // Turning off the strikeout extension keeps pandoc from putting marks around the struck run,
    // and --wrap=none keeps it from breaking long lines, either of which would spoil the text
    // comparison.
    process.start(pandoc, {"-f", "rtf", "-t", "plain-strikeout", "--wrap=none", file.fileName()});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    // Plain output puts an empty line between paragraphs, so each single line break of the
    // document is doubled before comparing.
    EXPECT_EQ(text, document.toPlainText().replace("\n", "\n\n")) << process.readAllStandardError().toStdString();
}

// Each face in each character set is its own font; text under a set is written in its code page.
TEST(RtfWriter, CharsetsAndFamiliesRoundTrip)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat chinese;
    chinese.setFontFamilies({"Arial"});
    chinese.setProperty(kCharSetProperty, 134);
    // 0x22 is the family 0x20, written as \fswiss, with pitch 2, written as \fprq2. The western
    // format sets neither property, so its entry has no \fprq and falls back to character set 0,
    // and the one face Arial takes up two font table entries.
    chinese.setProperty(kPitchAndFamilyProperty, 0x22);
    QTextCharFormat western;
    western.setFontFamilies({"Arial"});
    cursor.insertText(QString::fromUtf8("你好"), chinese);
    cursor.insertText(QString::fromUtf8("é"), western);
    const std::string rtf = WriteRtf(document, 1252);
    for (const char* expected :
         {"\\fswiss\\fprq2\\fcharset134 Arial;}", "\\fswiss\\fcharset0 Arial;}", "\\'c4\\'e3\\'ba\\'c3", "\\'e9"})
        EXPECT_NE(rtf.find(expected), std::string::npos) << expected << "\n" << rtf;

    QTextDocument back;
    ASSERT_TRUE(ReadRtf(rtf, &back).ok);
    EXPECT_EQ(back.toPlainText(), document.toPlainText());
    // The two runs share a face and differ in character set, so they must come back as two
    // fragments.
    auto it = back.begin().begin();
    ASSERT_FALSE(it.atEnd());
    EXPECT_EQ(it.fragment().charFormat().intProperty(kCharSetProperty), 134);
    EXPECT_EQ(it.fragment().charFormat().intProperty(kPitchAndFamilyProperty), 0x22);
    EXPECT_EQ(it.fragment().charFormat().fontFamilies().toStringList().value(0), "Arial");
    ++it;
    ASSERT_FALSE(it.atEnd());
    EXPECT_EQ(it.fragment().charFormat().intProperty(kCharSetProperty), 0);
}
