// An exported page with every kind the filter writes, checked by a real HTML5 parser
// (python3-html5lib): no parse errors beyond the old doctype and the "&nbsp" of the boxes,
// and a label's markup stays text. Then a page drawn by headless Chromium at 96 dpi.

#include "export/tests/FakeExportData.h"
#include "export/tests/HtmlExport.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Prints each parse error's code, then the number of SCRIPT elements and the text of the
// DIV holding the label.
constexpr const char* kChecker = R"(
import sys, html5lib
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
tree = parser.parse(open(sys.argv[1], "rb").read(), transport_encoding="utf-8")
for pos, code, data in parser.errors:
    print("error", code)
print("scripts", len(tree.findall(".//script")))
for div in tree.iter("div"):
    if div.get("id") == "Div1":
        print("label", "".join(div.itertext()))
)";

void ExportEveryKind(ExportHTML* filter)
{
    FakeExportData label;
    label.SetRect(0, 0, 2540, 635)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2)
        .SetString(DISPID_EOD_TEXTRTFSTRING,
                   "{\\rtf1{\\fonttbl{\\f0 3 of 9;}}\\f0\\b <script>alert(1)</script>\\i  "
                   "x\\b0 y\\par z}");
    filter->ExportObject(&label, 9, 6);
    FakeExportData frame;
    frame.SetRect(0, 1270, 2540, 1270)
        .Set(DISPID_EOD_RECTBORDERDRAW, 5)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0xFF)
        .Set(DISPID_EOD_SHADOWSTYLE, 2)
        .Set(DISPID_EOD_SHADOWOFFSET, 50);
    for (LONG kind : {1, 3, 9, 12}) filter->ExportObject(&frame, kind, 0);
    for (LONG phase = 1; phase <= 6; ++phase) filter->ExportObject(&frame, 3, phase);
    char* path = nullptr;
    filter->GetImageFileName(&path);
    plat::TaskMemFree(path);
    FakeExportData picture = frame;
    picture.Set(DISPID_EOD_IMAGEWIDTH, 500).Set(DISPID_EOD_IMAGEHEIGHT, 700);
    filter->ExportObject(&picture, 11, 0);
    FakeExportData control = frame;
    control.SetString(DISPID_EOD_OBJECTTITLE, "f\"<")
        .SetString(DISPID_EOD_FONTNAME, "Courier New")
        .Set(DISPID_EOD_FONTSIZE, 10)
        .SetString(DISPID_EOD_CHECKBOXONVALUE, "&")
        .SetString(DISPID_EOD_TEXTSTRING, "&");
    filter->ExportObject(&control, 8, 0);
    filter->ExportObject(&control, 10, 0);
    control.Set(DISPID_EOD_TEXTMULTILINE, 1).SetListEntries({"a<", "b&c"});
    filter->ExportObject(&control, 10, 0);
    filter->ExportObject(&control, 15, 0);
}

} // namespace

TEST(HtmlValidityTest, Html5ParserFindsOnlyTheOldDoctypeAndBoxSpaces)
{
    const std::string page = vlxtest::MakeTempDir() + "/every kind.html";
    HtmlExport html(page);
    ASSERT_EQ(html.Start(), 1);
    ExportEveryKind(html.filter);
    html.Finish();

    QProcess python;
    python.start(VLX_SYSTEM_PYTHON, {"-c", kChecker, QString::fromStdString(page)});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (!line.startsWith("error ")) continue;
        const QString code = line.mid(6);
        EXPECT_TRUE(code == "unknown-doctype" || code == "named-entity-without-semicolon") << code.toStdString();
    }
    // Only the head's browser check is a script; the label's markup is text.
    EXPECT_TRUE(lines.contains("scripts 1")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("label <script>alert(1)</script> xyz")) << lines.join('|').toStdString();
}

TEST(HtmlValidityTest, ChromiumDrawsARedBoxWhereTheFormHasIt)
{
    const std::string folder = vlxtest::MakeTempDir();
    const std::string page = folder + "/box.html";
    HtmlExport html(page);
    ASSERT_EQ(html.Start(), 1);
    FakeExportData label;
    label.SetRect(0, 0, 5080, 635)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2)
        .SetString(DISPID_EOD_TEXTRTFSTRING, "{\\rtf1 <script>alert(1)</script>}");
    html.filter->ExportObject(&label, 9, 0);
    // 1 to 3 inches across, 1 to 2 inches down: 96 to 288 and 96 to 192 pixels.
    FakeExportData box;
    box.SetRect(1270, 1270, 2540, 1270).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0x0000FF);
    html.filter->ExportObject(&box, 3, 0);
    html.Finish();

    const QString screenshot = QString::fromStdString(folder + "/shot.png");
    QProcess chromium;
    chromium.start(VLX_CHROMIUM,
                   {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--force-device-scale-factor=1",
                    "--window-size=800,600", "--user-data-dir=" + QString::fromStdString(folder + "/profile"),
                    "--screenshot=" + screenshot, "file://" + QString::fromStdString(page)});
    ASSERT_TRUE(chromium.waitForFinished(180000));
    const QImage shot(screenshot);
    ASSERT_FALSE(shot.isNull()) << chromium.readAllStandardError().toStdString();
    EXPECT_EQ(shot.pixelColor(192, 144).rgb() & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(shot.pixelColor(320, 144).rgb() & 0xFFFFFF, 0xFFFFFFu);
}
