// The text tool bar filled from the selected text objects.
#include "designer/view/tests/EditTestFixture.h"

#include "common/RichTextRecords.h"
#include "common/TextEditorMessages.h"
#include "platform/tests/NotificationRecorder.h"
#include "designer/model/ObjectInterface.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"

namespace {

class AttributeBarFixture : public EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // The recorder's window takes the place of the main window, which is where the tool bar
        // messages are expected to arrive.
        plat::SetMainWindow(m_bar.GetSafeHwnd());
    }
    void TearDown() override
    {
        // m_bar dies with the fixture, so its window handle must not stay registered as the main
        // window beyond the test.
        plat::SetMainWindow(nullptr);
        EditFixture::TearDown();
    }
    CVlxObjectBase* Label(LONG weight)
    {
        CVlxObjectBase* label = Make(kKindStatic, {1000, 1000, 3000, 1500});
        const auto text = QueryObjectInterface<ITextObject>(label, IID_ITextObject);
        TextFormat format;
        // The present format is read first and just the weight changed, so two labels made here
        // share face, size and italic and differ in nothing but boldness.
        text->GetTextFormat(&format);
        format.charFormatting = 0; // the format's font stands for the whole text
        format.font.lfWeight = weight;
        text->SetTextFormat(&format);
        return label;
    }

    // The filter turns away messages outside the range from TEN_FACE to TEN_LINESPACING. For
    // TEN_FACE, wParam carries a pointer to the sender's record, so the face is copied while the
    // message is being handled.
    NotificationRecorder<FaceRecord> m_bar{[](UINT message, plat::WPARAM wParam, plat::LPARAM, FaceRecord& face) {
        if (message < TEN_FACE || message > TEN_LINESPACING) return false;
        if (message == TEN_FACE) face = *reinterpret_cast<const FaceRecord*>(wParam);
        return true;
    }};
};

} // namespace

TEST_F(AttributeBarFixture, MixedBoldShowsTwoAndSharedValuesStay)
{
    Select({Label(700), Label(400)});
    // Emptying the list after the selection is made leaves just the messages of the explicit
    // update below.
    m_bar.received.clear();
    Sel().UpdateAttributeBars();
    EXPECT_EQ(m_bar.Messages(),
              (std::vector<UINT>{TEN_FACE, TEN_FONTSIZE, TEN_VALIGN, TEN_HALIGN, TEN_ITALIC, TEN_UNDERLINE,
                                 TEN_STRIKEOUT, TEN_BOLD, TEN_COLOR, TEN_BULLET, TEN_LINESPACING}));
    // Weights 700 and 400 disagree, which is reported as 2 instead of on or off.
    EXPECT_EQ(m_bar.Last(TEN_BOLD), 2);
    EXPECT_EQ(m_bar.Last(TEN_ITALIC), 0);
    EXPECT_NE(m_bar.Last(TEN_FONTSIZE), 0) << "the same size is not mixed";
    // The order check above puts TEN_FACE first, so the front entry is the one that carries a face
    // name.
    EXPECT_STRNE(m_bar.received.front().face.faceName, "") << "the same face is sent";
}

TEST_F(AttributeBarFixture, AnObjectWithoutTextSendsNothing)
{
    // One rectangle in the selection is enough to hold back the whole set of messages, even though
    // the label beside it has text values to show.
    Select({Label(700), Make(kKindRect, {4000, 1000, 5000, 2000})});
    m_bar.received.clear();
    Sel().UpdateAttributeBars();
    EXPECT_TRUE(m_bar.received.empty());
}
