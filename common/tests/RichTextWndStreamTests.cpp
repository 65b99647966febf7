/*
 * Checks the in-memory file that holds RTF bytes, and the pair of calls that stream a control's
 * content in from a memory block and out to a new one. The first test needs no window and follows
 * the bytes from writes to a block and back through a second file. The second test sends text
 * through a real control and looks for fragments of the RTF, since the control writes its own
 * header around the text.
 */
#include "common/RichTextStream.h"
#include "common/api/testing/RichTextWndTestSupport.h"

#include "platform/ui/WindowApi.h"

#include <gtest/gtest.h>

using namespace rtftest;

TEST(RichTextStream, TheMemoryFileGrowsInWholeStepsAndMakesBlocksOfItsExactLength)
{
    RichTextMemoryFile file;
    EXPECT_EQ(file.ToBlock(), nullptr);
    const std::string first(1000, 'a');
    ASSERT_TRUE(file.Write(reinterpret_cast<const uint8_t*>(first.data()), first.size()));
    EXPECT_EQ(file.Capacity(), 1024u);
    const std::string second(100, 'b');
    ASSERT_TRUE(file.Write(reinterpret_cast<const uint8_t*>(second.data()), second.size()));
    // 1000 + 100 = 1100 bytes no longer fit in 1024, so the capacity goes up by a second step of
    // 1024, while the length stays exact.
    EXPECT_EQ(file.Capacity(), 2048u);
    EXPECT_EQ(file.Length(), 1100u);

    Block block;
    block.handle = file.ToBlock();
    EXPECT_EQ(BytesOf(block.handle), first + second);

    RichTextMemoryFile copy = RichTextMemoryFile::FromBlock(block.handle);
    std::string read(2000, '\0');
    read.resize(copy.Read(reinterpret_cast<uint8_t*>(read.data()), read.size()));
    EXPECT_EQ(read, first + second);
    // The first read took all 1100 bytes, although 2000 were asked for, so the position is at the
    // end and a further read gives 0.
    EXPECT_EQ(copy.Read(reinterpret_cast<uint8_t*>(read.data()), 10), 0u);
}

TEST(RichTextStream, ARoundTripThroughAControlKeepsTextAndFormats)
{
    CRichTextCtrl control;
    ASSERT_TRUE(control.Create(false, false, 1, plat::Rect(0, 0, 200, 100), plat::GetDesktopWindow(), 1));
    Block in(Rtf("Round trip", 30, "\\b"));
    ASSERT_TRUE(StreamInBlock(control, in.handle));
    Block out;
    out.handle = StreamOutBlock(control);
    ASSERT_NE(out.handle, nullptr);
    const std::string bytes = BytesOf(out.handle);
    EXPECT_EQ(bytes.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(bytes.find("Round trip"), std::string::npos);
    EXPECT_NE(bytes.find("\\fs30"), std::string::npos);
    EXPECT_NE(bytes.find("\\b"), std::string::npos);
}
