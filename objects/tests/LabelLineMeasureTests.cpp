// A line measured in its label's own layout must give exactly what the single-line window
// gives the same line moved into it; where that is not sure the measure declines.

#include "common/RichTextCtrl.h"
#include "common/RichTextStream.h"
#include "common/TextEditorMessages.h"
#include "objects/api/TextFormat.h"
#include "objects/text/LabelLineMeasure.h"
#include "objects/text/TextExportWindow.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/richtext/TwipsLayout.h"

#include <QFont>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

const plat::Rect kLabelPixels(0, 0, 150, 400);

struct MeasuredLabel {
    const char* body; // after a font table of Arial, Times New Roman and Courier New
    uint32_t lineSpacing;
    int measuredAtLeast; // lines the label's layout answers for
    int declinedAtLeast; // lines it leaves to the window
};

TEST(LabelLineMeasure, GivesWhatTheLineWindowGivesOrDeclines)
{
    const MeasuredLabel labels[] = {
        {"\\f0\\fs20 a label whose words wrap over several lines\\par short", 240, 3, 0},
        {"\\f1\\fs27\\i italic words end their lines in slanted ink\\par", 360, 3, 0},
        {"\\f2\\fs48\\b big\\par\\f0\\fs17 then a small wrapping paragraph", 480, 3, 0},
        // Two fonts on a line, a break inside a word or after a hyphen, an empty paragraph:
        // the window measures them.
        {"\\f0\\fs20 mixed \\b bold\\b0  runs\\par\\par "
         "unbreakablewordlongerthanthelabel well-known-hyphenated-words",
         240, 0, 3},
    };
    for (const MeasuredLabel& label : labels) {
        SCOPED_TRACE(label.body);
        const std::string rtf = std::string(
                                    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\froman Times New "
                                    "Roman;}{\\f2\\fmodern Courier New;}}\\pard ") +
                                label.body + "\\par}";
        TextExportWindow lines;
        ASSERT_TRUE(lines.Open(kLabelPixels, 32001, true, rtf, {label.lineSpacing, kTextAlignLeft, kTextAlignTop, 0}));
        plat::RichEditCtrl& source = *lines.GetControl();
        const auto count = static_cast<size_t>(source.GetLineCount());
        const std::vector<plat::LaidOutLine> laidOut = plat::LaidOutLines(source.Document());
        ASSERT_EQ(laidOut.size(), count);
        int measured = 0;
        int declined = 0;
        for (size_t i = 0; i < count; ++i) {
            const int first = laidOut[i].firstChar;
            int end = -1;
            if (i + 1 < count) {
                end = laidOut[i + 1].firstChar;
                if (source.Document()->characterAt(end - 1).isSpace()) --end;
            }
            const std::optional<LabelLineMeasure> own = MeasureLabelLine(source.Document(), first, end);
            if (!own) {
                ++declined;
                continue;
            }
            ++measured;
            source.SetSel(first, end);
            std::optional<RichTextMemoryFile> piece = StreamOut(source, plat::SF_RTF | plat::SFF_SELECTION);
            ASSERT_TRUE(piece);
            TextExportWindow line;
            ASSERT_TRUE(line.OpenText(kLabelPixels, 32002, false, {}));
            ASSERT_TRUE(StreamIn(*line.GetControl(), *piece));
            line.SendMessage(TEM_SETLINESPACING, label.lineSpacing);
            EXPECT_EQ(line.LaidOutPixels(),
                      QSizeF(TwipsToWholePixels(own->widthTwips), TwipsToWholePixels(own->heightTwips)))
                << "line " << i;
            const QFont font = line.GetControl()->Document()->begin().begin().fragment().charFormat().font();
            EXPECT_EQ(font.families().value(0), own->face) << "line " << i;
            EXPECT_EQ(font.pointSizeF(), own->points) << "line " << i;
        }
        EXPECT_GE(measured, label.measuredAtLeast);
        EXPECT_GE(declined, label.declinedAtLeast);
    }
}

} // namespace
