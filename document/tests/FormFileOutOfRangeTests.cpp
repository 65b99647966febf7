// Form files whose values lie outside their range, as damaged files hold them: the
// document loads, keeps each value as stored and applies it within the range.
#include "document/tests/FormFileTestSupport.h"

#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using formtest::FileDocument;

namespace {

std::vector<uint8_t> Fixture(const std::string& name)
{
    std::ifstream file(vlxtest::TestDataPath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(FormFileOutOfRange, BackgroundPictureAdjustmentsBeyondTheirRangeAreAppliedAtTheEnds)
{
    const std::vector<uint8_t> bytes = Fixture("background-adjustments-out-of-range.vlx");
    ASSERT_FALSE(bytes.empty());
    const FileDocument doc;
    doc.Load(bytes);
    BackgroundBlock background;
    ASSERT_EQ(doc->GetDocBackground(&background), S_OK);
    EXPECT_EQ(background.kind, BackgroundBlock::kPicture);
    EXPECT_NE(background.embedded, 0);
    EXPECT_EQ(background.brightness, 0x71717171);
    EXPECT_EQ(background.contrast, 113);
}
