// Many paragraphs: each keeps its own format whether it repeats the one before or not, and
// a read leaves the document's undo setting as it found it.
#include "platform/richtext/RtfReader.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

#include <gtest/gtest.h>

#include <string>

using namespace plat;

// The input leans on what carries over: \par ends a paragraph without resetting its format, so d
// repeats the \qc\li200 set for c, while \pard clears alignment, indent and list before e and h.
// Here \ls1 alone, with no list table in the input, has to put f and g in a list.
TEST(RtfReaderParagraphs, RepeatedAndChangingFormatsLandOnTheirOwnParagraphs)
{
    QTextDocument document;
    ASSERT_TRUE(ReadRtf("{\\rtf1 a\\par b\\par\\qc\\li200 c\\par d\\par\\pard e\\par"
                        "\\ls1 f\\par g\\par\\pard\\qr h\\par i\\par j}",
                        &document)
                    .ok);
    struct Expected {
        const char* text;
        Qt::Alignment align;
        int left;
        bool listed;
    };
    const Expected expected[] = {
        {"a", Qt::AlignLeft, 0, false},      {"b", Qt::AlignLeft, 0, false},  {"c", Qt::AlignHCenter, 200, false},
        {"d", Qt::AlignHCenter, 200, false}, {"e", Qt::AlignLeft, 0, false},  {"f", Qt::AlignLeft, 0, true},
        {"g", Qt::AlignLeft, 0, true},       {"h", Qt::AlignRight, 0, false}, {"i", Qt::AlignRight, 0, false},
        {"j", Qt::AlignRight, 0, false},
    };
    // Stops the test on a wrong count, so the loop below cannot step past the last block.
    ASSERT_EQ(document.blockCount(), int(std::size(expected)));
    QTextBlock block = document.begin();
    for (const Expected& e : expected) {
        EXPECT_EQ(block.text(), e.text);
        // The mask drops vertical alignment flags, which would otherwise break the comparison.
        EXPECT_EQ(block.blockFormat().alignment() & Qt::AlignHorizontal_Mask, e.align) << e.text;
        EXPECT_EQ(block.blockFormat().leftMargin(), e.left) << e.text;
        EXPECT_EQ(block.textList() != nullptr, e.listed) << e.text;
        block = block.next();
    }
}

TEST(RtfReaderParagraphs, AReadRecordsNoUndoAndKeepsTheSetting)
{
    // Every paragraph ends in \par and the last \par opens no further one, so the read gives 1000
    // blocks, not 1001.
    std::string rtf = "{\\rtf1 ";
    for (int i = 0; i < 1000; ++i) rtf += "x\\par ";
    rtf += "}";
    for (const bool undo : {true, false}) {
        QTextDocument document;
        document.setUndoRedoEnabled(undo);
        ASSERT_TRUE(ReadRtf(rtf, &document).ok);
        EXPECT_EQ(document.blockCount(), 1000);
        EXPECT_EQ(document.isUndoRedoEnabled(), undo);
        EXPECT_EQ(document.availableUndoSteps(), 0);
    }
}
