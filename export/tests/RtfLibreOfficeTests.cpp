// An exported file read by another program: LibreOffice converts a three-page export with
// labels, a table and text outside ASCII, and every text comes through. Its plain-text
// export leaves out text held in drawing shapes (the labels), so the text is taken from its
// flat document format instead: every text node, shapes included.
#include "export/rtf/ExportRTF.h"
#include "export/rtf/RtfDispatchObjectData.h"
#include "export/tests/FakeExportData.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

std::string TextRtf(const std::string& text)
{
    return "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}{\\f1\\froman\\fcharset0 Times "
           "New Roman;}}"
           "{\\colortbl ;\\red255\\green0\\blue0;}\\uc1\\pard\\ql\\f0\\fs20 " +
           text + "\\par}";
}

FakeExportData Label(int32_t left, int32_t top, const std::string& text)
{
    return FakeExportData()
        .SetRect(left, top, 5000, 600)
        .Set(richlet::kRectForegroundPattern, 16)
        .Set(richlet::kRectBorderDraw, 15)
        .Set(richlet::kTextHAlign, 1)
        .SetString(richlet::kTextRtfString, TextRtf(text));
}

TEST(RtfLibreOffice, EveryTextSurvivesConversion)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (package libreoffice-writer-nogui)";
    const std::string dir = vlxtest::MakeTempDir();
    const std::string path = dir + "/form.rtf";

    auto* filter = new richlet::ExportRTF;
    filter->SetFileName(path.c_str());
    LONG opened = 0;
    ASSERT_EQ(filter->StartExportDoc(&opened), S_OK);
    // The filter reads each object through its property gets.
    const auto write = [&](FakeExportData data, LONG kind) {
        filter->WriteObject(richlet::RtfDispatchObjectData(&data), kind);
    };
    // Puts the page's number and size, then runs the callback between page start and page end, so
    // that its objects land on that page.
    const auto page = [&](LONG number, const auto& objects) {
        filter->SetCurrentPage(number);
        filter->SetPageWidth(10500);
        filter->SetPageHeight(14850);
        filter->StartExportPage(nullptr);
        objects();
        filter->EndExportPage(nullptr);
    };
    page(1, [&] {
        write(Label(1000, 1000, "First label"), 9);
        // The blank after \f1 only ends the control word, so the text reads "Second label"
        // although its colour and font change in the middle.
        write(Label(1000, 2000, "Second \\cf1\\f1 label"), 10);
        write(FakeExportData().SetRect(1000, 3000, 3000, 1000).Set(richlet::kRectBackgroundColor, 0xff), 3);
    });
    page(2, [&] {
        FakeExportData table;
        table.SetRect(1000, 1000, 6000, 2000);
        // The same table object is written ahead of its cells as 100 and after them as 102 and 12.
        write(table, 100);
        const auto cell = [](int32_t left, int32_t top, int32_t width, int32_t height, const std::string& text) {
            return FakeExportData()
                .SetRect(left, top, width, height)
                .Set(richlet::kRectForegroundPattern, 16)
                .Set(richlet::kRectBorderWidth, 20)
                .SetString(richlet::kTextRtfString, TextRtf(text));
        };
        // The cells lie in page coordinates and fill the table exactly: two of height 1000 on the
        // left, from 1000 to 4000, and one of height 2000 beside them, from 4000 to 7000.
        write(cell(1000, 1000, 3000, 1000, "Cell upper"), 101);
        write(cell(1000, 2000, 3000, 1000, "Cell lower"), 101);
        write(cell(4000, 1000, 3000, 2000, "Cell spanning"), 101);
        write(table, 102);
        write(table, 12);
    });
    page(3, [&] { write(Label(1000, 1000, "Gr\\'fc\\'dfe und \\u8364 ?uro"), 9); });
    ASSERT_EQ(filter->EndExportDoc(nullptr), S_OK);
    filter->Release();

    const vlxtest::ToolRun convert = vlxtest::ConvertWithLibreOffice(soffice, path, "fodt");
    QFile document(QString::fromStdString(dir + "/form.fodt"));
    // The conversion is judged by whether its output opens; the exit code and error text are only
    // shown when it does not.
    ASSERT_TRUE(document.open(QIODevice::ReadOnly)) << "soffice: " << convert.exitCode << " " << convert.err;
    QString converted;
    bool inBody = false;
    // Character data is joined as it comes, with a line break only where a paragraph ends, so a
    // text split into several runs by its formatting is still found whole. Broken XML also ends
    // the loop, and the texts after the break then count as missing.
    for (QXmlStreamReader xml(&document); !xml.atEnd();) {
        xml.readNext();
        // Text ahead of the body, such as metadata and styles, is skipped. The name is compared
        // without its namespace prefix.
        if (xml.isStartElement() && xml.name() == u"body") inBody = true;
        else if (inBody && xml.isCharacters()) converted += xml.text();
        else if (inBody && xml.isEndElement() && xml.name() == u"p") converted += '\n';
    }
    // Each text only has to occur somewhere, so order, position and formatting are not checked.
    for (const char* expected :
         {"First label", "Second label", "Cell upper", "Cell lower", "Cell spanning", "Grüße und €uro"})
        EXPECT_TRUE(converted.contains(QString::fromUtf8(expected))) << expected << "\n" << converted.toStdString();
}

} // namespace
