// Turning from one open form to another: the text tool bar and the current tool follow the
// form turned to; and the object list bar's data-fields filter starts from no selection.
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/ObjectListDesignerFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "resources/panelry/api/CommandIds.h"

#include <QComboBox>

namespace end_to_end_child_frame_activation {

class EndToEndChildFrameActivation : public ObjectListDesignerFixture {
protected:
    // A second form, made active as Ctrl+N makes it.
    static CChildFrame* NewForm()
    {
        s_app->OnFileNew();
        Settle();
        return Main()->ActiveChildFrame();
    }
    static void Activate(CChildFrame* frame)
    {
        Main()->MdiArea()->setActiveSubWindow(frame);
        Settle();
    }
    // A label of the given size in half points, selected alone in the frame's view.
    static void SelectLabelOfSize(CChildFrame* frame, LONG halfPoints)
    {
        CVellumixView* view = frame->View();
        view->CreateStaticTextObject(1000, 1000, 4000, 1600);
        Settle();
        ASSERT_EQ(view->Selection().Objects().size(), 1u);
        CVlxObjectBase* label = view->Selection().Objects().front();
        const auto text = QueryObjectInterface<ITextObject>(label, IID_ITextObject);
        ASSERT_TRUE(text);
        TextFormat format;
        text->GetTextFormat(&format);
        format.charFormatting = 0;
        format.font.lfHeight = halfPoints;
        text->SetTextFormat(&format);
    }
};

TEST_F(EndToEndChildFrameActivation, TheTextBarShowsTheSelectionOfTheFormTurnedTo)
{
    CChildFrame* first = m_child;
    SelectLabelOfSize(first, 24);
    CChildFrame* second = NewForm();
    ASSERT_NE(second, first);
    SelectLabelOfSize(second, 40);
    struct Case {
        CChildFrame* turnedTo;
        const char* size;
    };
    for (const Case& c : {Case{first, "12"}, Case{second, "20"}, Case{first, "12"}}) {
        Activate(c.turnedTo);
        EXPECT_EQ(Main()->FontSizeBox()->currentText().toStdString(), c.size);
    }
}

TEST_F(EndToEndChildFrameActivation, TheCurrentToolFollowsTheRotateModeOfTheFormTurnedTo)
{
    CChildFrame* rotating = m_child;
    View()->CreateLineObject(1000, 1000, 4000, 3000);
    Settle();
    ASSERT_EQ(View()->Selection().Objects().size(), 1u);
    Main()->RouteCommand(ID_ARRANGE_ROTATE);
    Settle();
    ASSERT_EQ(CVellumixView::CurrentToolId(), kToolRotate);
    CChildFrame* plain = NewForm();
    ASSERT_NE(plain, rotating);
    struct Case {
        CChildFrame* turnedTo;
        LONG tool;
    };
    for (const Case& c : {Case{plain, kToolSelect}, Case{rotating, kToolRotate}, Case{plain, kToolSelect}}) {
        Activate(c.turnedTo);
        EXPECT_EQ(CVellumixView::CurrentToolId(), c.tool) << (c.turnedTo == plain ? "plain form" : "rotating form");
    }
}

TEST_F(EndToEndChildFrameActivation, TheDataFieldsFilterClearsTheSelection)
{
    ASSERT_NE(m_child->ObjectListBar(), nullptr);
    // Data fields only, then back to every object: each time the selection starts empty.
    for (const LONG left : {1000, 4000}) {
        View()->CreateRectObject(left, 1000, left + 2000, 2000);
        Settle();
        ASSERT_FALSE(View()->Selection().IsEmpty());
        Main()->RouteCommand(ID_OBJECT_BAR_DATA_FIELDS);
        Settle();
        EXPECT_TRUE(View()->Selection().IsEmpty());
    }
}

} // namespace end_to_end_child_frame_activation
