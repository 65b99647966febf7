// An exported page with every kind the filter writes, checked by a real HTML5 parser
// (python3-html5lib): no parse errors beyond the old doctype and the "&nbsp" of the boxes,
// and a label's markup stays text. Then a page drawn by headless Chromium at 96 dpi.

#include "export/tests/FakeExportData.h"
#include "export/tests/HtmlExport.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Prints each parse error's code, then the numbers of SCRIPT and IMG elements and the text
// of the DIV holding the label.
constexpr const char* kChecker = R"(
import sys, html5lib
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
tree = parser.parse(open(sys.argv[1], "rb").read(), transport_encoding="utf-8")
for pos, code, data in parser.errors:
    print("error", code)
print("scripts", len(tree.findall(".//script")))
print("images", len(tree.findall(".//img")))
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
    const std::string picturePath = path ? path : "";
    plat::TaskMemFree(path);
    QFile pictureFile(QString::fromStdString(picturePath));
    EXPECT_TRUE(pictureFile.open(QIODevice::WriteOnly)) << picturePath;
    pictureFile.write("picture");
    pictureFile.close();
    FakeExportData picture = frame;
    picture.Set(DISPID_EOD_IMAGEWIDTH, 500)
        .Set(DISPID_EOD_IMAGEHEIGHT, 700)
        .SetString(DISPID_EOD_IMAGEFILENAME, picturePath);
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
    EXPECT_TRUE(lines.contains("images 1")) << lines.join('|').toStdString();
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

namespace {

// Prints, for each DIV holding text, its dir attribute ("-" for none), its text-align and
// unicode-bidi styles and its text.
constexpr const char* kDirectionChecker = R"py(
import sys, re, html5lib
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
tree = parser.parse(open(sys.argv[1], "rb").read(), transport_encoding="utf-8")
for div in tree.iter("div"):
    text = "".join(div.itertext()).strip()
    if not text:
        continue
    style = div.get("style", "")
    align = re.search(r"text-align:\s*([a-z]+)", style)
    bidi = re.search(r"unicode-bidi:\s*([a-z]+)", style)
    print(div.get("dir", "-"), align.group(1) if align else "-", bidi.group(1) if bidi else "-", text)
)py";

// A label one inch high and four wide, its top at top inches; text: its paragraphs (UTF-8)
// in 20-point text as the rich-text box writes it.
FakeExportData Label(int top, LONG hAlign, const std::vector<std::string>& text)
{
    std::string rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\uc1";
    for (const std::string& paragraph : text) {
        rtf += "\\pard\\ql\\fs40 ";
        for (const char16_t unit : QString::fromStdString(paragraph).toStdU16String()) {
            if (unit < 0x80) rtf += static_cast<char>(unit);
            else rtf += "\\u" + std::to_string(static_cast<int16_t>(unit)) + " ?";
        }
        rtf += "\\par";
    }
    FakeExportData label;
    label.SetRect(0, top * 1270, 5080, 1270)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2)
        .Set(DISPID_EOD_TEXTHALIGN, hAlign)
        .SetString(DISPID_EOD_TEXTRTFSTRING, rtf + "}");
    return label;
}

const std::string kArabic = "الاسم الكامل";
const std::string kHebrew = "שם מלא";

} // namespace

// Each paragraph where the form shows it: a left-aligned right-to-left one against the
// right side, a right-aligned one against the left, and in a label of both directions
// each paragraph by its own. Read by html5lib, then drawn by Chromium.
TEST(HtmlValidityTest, RightToLeftLabelsStandWhereTheFormShowsThem)
{
    const std::string folder = vlxtest::MakeTempDir();
    const std::string page = folder + "/labels.html";
    HtmlExport html(page);
    ASSERT_EQ(html.Start(), 1);
    struct Case {
        std::vector<std::string> text;
        LONG hAlign;
        const char* written;          // dir, text-align, unicode-bidi and text as html5lib reads them
        std::vector<bool> onTheRight; // per paragraph
    };
    const std::vector<Case> cases = {
        {{kArabic}, 1, "rtl right -", {true}},
        {{kHebrew}, 2, "rtl left -", {false}},
        {{"Total due"}, 2, "- right -", {true}},
        {{"Name"}, 1, "- left -", {false}},
        {{kArabic, "Name"}, 1, "rtl start plaintext", {true, false}},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        FakeExportData label = Label(static_cast<int>(i), cases[i].hAlign, cases[i].text);
        html.filter->ExportObject(&label, 9, 0);
    }
    html.Finish();

    QProcess python;
    python.start(VLX_SYSTEM_PYTHON, {"-c", kDirectionChecker, QString::fromStdString(page)});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QStringList lines = QString::fromUtf8(python.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(cases.size())) << lines.join('\n').toStdString();
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_TRUE(lines[static_cast<qsizetype>(i)].startsWith(QString::fromUtf8(cases[i].written) + ' '))
            << lines[static_cast<qsizetype>(i)].toStdString();

    const QString screenshot = QString::fromStdString(folder + "/shot.png");
    QProcess chromium;
    chromium.start(VLX_CHROMIUM,
                   {"--headless", "--no-sandbox", "--disable-gpu", "--hide-scrollbars", "--force-device-scale-factor=1",
                    "--window-size=500,500", "--user-data-dir=" + QString::fromStdString(folder + "/profile"),
                    "--screenshot=" + screenshot, "file://" + QString::fromStdString(page)});
    ASSERT_TRUE(chromium.waitForFinished(180000));
    const QImage shot(screenshot);
    ASSERT_FALSE(shot.isNull()) << chromium.readAllStandardError().toStdString();
    // A label is 384 pixels wide and 96 high; its 20-point lines are about 27 high. Whatever
    // font draws the text, the ink of a line's middle lies in one half of the label.
    constexpr int kWidth = 384, kLabelHeight = 96, kLineHeight = 27;
    for (size_t i = 0; i < cases.size(); ++i) {
        for (size_t line = 0; line < cases[i].onTheRight.size(); ++line) {
            int left = kWidth, right = -1;
            const int top = static_cast<int>(i) * kLabelHeight + static_cast<int>(line) * kLineHeight;
            for (int y = top + 6; y < top + kLineHeight - 6; ++y)
                for (int x = 0; x < kWidth; ++x)
                    if (qGray(shot.pixel(x, y)) < 128) left = std::min(left, x), right = std::max(right, x);
            ASSERT_GE(right, 0) << "no text in label " << i << " line " << line;
            if (cases[i].onTheRight[line]) EXPECT_GT(left, kWidth / 2) << "label " << i << " line " << line;
            else EXPECT_LT(right, kWidth / 2) << "label " << i << " line " << line;
        }
    }
}
