// Labels exported from the running designer through File > Export as RTF and HTML stand
// on the side the screen shows them: a right-aligned label at the right, an Arabic or Hebrew
// one (left-aligned, the default) at the right, a right-aligned Arabic one at the left.
// LibreOffice lays the RTF out and poppler says where its words are; html5lib reads the
// HTML's direction and alignment.
#include "common/VlxLayerBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PdfWords.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <cmath>
#include <string>
#include <vector>

namespace end_to_end_rtl_export {

// Points per document unit (1/1,270 inch).
constexpr double kPointsPerUnit = 72.0 / 1270.0;
// Left and right sides of every label, in document units.
constexpr LONG kLeft = 500;
constexpr LONG kRight = 6000;
constexpr LONG kHeight = 500;

struct Label {
    LONG top;
    std::string text;
    bool alignedRight; // set with Text > Align Right; else left, as a new label is
    bool onTheRight;   // where the screen shows it
};

// The last is a left-aligned Latin label that shows where the labels' text starts.
const std::vector<Label> kLabels = {
    {300, "Total due", true, true},  {1000, "الاسم الكامل", false, true}, {1700, "שם מלא", false, true},
    {2400, "محمد علي", true, false}, {3100, "Reference", false, false},
};

// Prints, for each DIV holding text, its dir attribute ("-" for none), its text-align style
// and its text.
constexpr const char* kDirectionChecker = R"py(
import sys, re, html5lib
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
tree = parser.parse(open(sys.argv[1], "rb").read(), transport_encoding="utf-8")
for div in tree.iter("div"):
    text = "".join(div.itertext()).strip()
    align = re.search(r"text-align:\s*([a-z]+)", div.get("style", ""))
    if text and align:
        print(div.get("dir", "-"), align.group(1), text)
)py";

class EndToEndRtlExport : public DesignerAppFixture {
protected:
    // The labels of kLabels, drawn with the view's tool and aligned with the Text menu's
    // command while each is the one selected, exported through File > Export.
    void ExportLabels(const std::string& path)
    {
        for (const Label& label : kLabels) {
            View()->CreateStaticTextObject(kLeft, label.top, kRight, label.top + kHeight);
            Settle();
            if (label.alignedRight) {
                Main()->RouteCommand(ID_TEXT_ALIGN_RIGHT);
                Settle();
            }
        }
        // The last label drawn is still open for typing.
        View()->EndEditing();
        Settle();
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_TRUE(layer);
        ASSERT_EQ(layer->GetObjectList()->size(), kLabels.size());
        auto object = layer->GetObjectList()->begin();
        for (const Label& label : kLabels)
            QueryObjectInterface<ITextObject>(*object++, IID_ITextObject)->SetText(label.text.c_str());
        Settle();
        ExportAs(path, 1);
    }
};

TEST_F(EndToEndRtlExport, LibreOfficePutsEveryRtfLabelOnTheSideTheScreenShows)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    if (soffice.isEmpty()) GTEST_SKIP() << "soffice is not installed (package libreoffice-writer-nogui)";
    const std::string dir = vlxtest::MakeTempDir();
    ExportLabels(dir + "/labels.rtf");
    if (HasFatalFailure()) return;
    const vlxtest::ToolRun convert = vlxtest::ConvertWithLibreOffice(soffice, dir + "/labels.rtf", "pdf");
    ASSERT_EQ(convert.exitCode, 0) << convert.out << convert.err;

    const std::vector<vlxtest::PdfWord> words = vlxtest::PdfWordsOf(dir + "/labels.pdf");
    const vlxtest::PdfWord* reference = vlxtest::FindWord(words, "Reference");
    ASSERT_TRUE(reference) << words.size() << " words";
    const double middle = reference->xMin + (kRight - kLeft) * kPointsPerUnit / 2;
    for (const Label& label : kLabels) {
        // The label's words by their height on the page (its box's, from the reference's).
        const double y = reference->yMin + reference->height / 2 + (label.top - kLabels.back().top) * kPointsPerUnit;
        size_t found = 0;
        for (const vlxtest::PdfWord& word : words) {
            if (std::abs(word.yMin + word.height / 2 - y) > kHeight * kPointsPerUnit / 2) continue;
            ++found;
            if (label.onTheRight) EXPECT_GT(word.xMin, middle) << label.text << ": " << word.text;
            else EXPECT_LT(word.xMax, middle) << label.text << ": " << word.text;
        }
        EXPECT_EQ(found, 2u - (label.text == "Reference" ? 1 : 0)) << label.text;
    }
}

TEST_F(EndToEndRtlExport, HtmlLabelsCarryTheirDirectionAndTheSideTheScreenShows)
{
    const std::string html = vlxtest::MakeTempDir() + "/labels.htm";
    ExportLabels(html);
    if (HasFatalFailure()) return;
    const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    ASSERT_FALSE(python.isEmpty()) << "Debian's python3 with python3-html5lib";
    const vlxtest::ToolRun parsed = vlxtest::RunTool(python, {"-c", kDirectionChecker, QString::fromStdString(html)});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    const QStringList lines = QString::fromStdString(parsed.out).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(kLabels.size())) << parsed.out;
    for (size_t i = 0; i < kLabels.size(); ++i) {
        const Label& label = kLabels[i];
        const QStringList fields = lines[static_cast<qsizetype>(i)].split(' ');
        ASSERT_GE(fields.size(), 3) << parsed.out;
        EXPECT_EQ(fields.mid(2).join(' ').toStdString(), label.text) << parsed.out;
        const bool rightToLeft = label.text.front() & 0x80;
        EXPECT_EQ(fields[0].toStdString(), rightToLeft ? "rtl" : "-") << label.text;
        EXPECT_EQ(fields[1].toStdString(), label.onTheRight ? "right" : "left") << label.text;
    }
}

} // namespace end_to_end_rtl_export
