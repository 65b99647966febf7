// The fill-in test and the way back, through a child frame whose filler control is a
// recording control: what the form hands the control, the QuickView option, the command
// rules in both working modes.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVellumixDocTemplate.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/shell/tests/ControlDouble.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/commands/ModePageCommands.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/GlobalMemory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

// The enumerators are unscoped and have DISPID as their underlying type, so they serve directly as
// keys of the log's map and compare with the id that Invoke receives.
enum : DISPID {
    kFillerWorkingMode = 4,
    kFillerCloseFile = 11,
    kFillerOpenFromHandle = 16,
    kFillerIsEmpty = 19,
    kFillerIsPreview = 23,
    kFillerStopEdit = 41,
    kFillerSetupProtection = 47,
};

// What the filler was told: properties put, methods called and the bytes of every block
// handed to OpenFromHandle, read while the call lasts.
struct FillInFillerLog {
    // Works in both directions: a property put by the form overwrites the entry, and a test can
    // preset an entry to choose what the control answers next, because Invoke replies from this
    // map.
    std::map<DISPID, plat::Variant> values;
    // Kept in call order with repeats, so that Calls can tell one call from two.
    std::vector<DISPID> methods;
    std::vector<std::vector<uint8_t>> openedForms;
    size_t Calls(DISPID id) const { return static_cast<size_t>(std::count(methods.begin(), methods.end(), id)); }
};
// One log serves the whole process, because the control is created through the class registration
// and the tests hold no pointer to it. It therefore outlives each test, and SetUp has to empty it.
FillInFillerLog& FillInFiller()
{
    static FillInFillerLog log;
    return log;
}

class FillInRecordingFiller : public ControlDouble {
public:
    // Accepts any id and returns S_OK, so the form never sees a failing control. A put is stored
    // before the answer is looked up, and a method call is only noted by its id.
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        FillInFillerLog& log = FillInFiller();
        if (flags == DISPATCH_PROPERTYPUT && params && !params->args.empty()) log.values[id] = params->args.back();
        else if (flags == DISPATCH_METHOD) log.methods.push_back(id);
        // COM lists arguments last to first, so back() is the first argument; here it carries the
        // memory handle as an integer. The bytes are copied between lock and unlock, which lets a
        // test load them whatever becomes of the block after the call.
        if (id == kFillerOpenFromHandle && params && !params->args.empty()) {
            auto* block = reinterpret_cast<plat::HGLOBAL>(params->args.back().AsIntPtr());
            const auto* bytes = static_cast<const uint8_t*>(plat::GlobalLock(block));
            log.openedForms.emplace_back(bytes, bytes + plat::GlobalSize(block));
            plat::GlobalUnlock(block);
        }
        // A property nobody has set answers with an empty Variant and still S_OK. Using find
        // instead of operator[] keeps a mere question from adding an entry to the log.
        if (result) {
            const auto found = log.values.find(id);
            *result = found != log.values.end() ? found->second : plat::Variant();
        }
        return S_OK;
    }
};

} // namespace

class FillInTestFixture : public testing::Test {
protected:
    void SetUp() override
    {
        FillInFiller() = {};
        // The registration must come before NewFrame, since the frame's filler control is created
        // from the class registered at that moment.
        plat::com::RegisterInProcessClass(CFillerCtrlHost::ClassId(), "VellumixControl.1",
                                          &plat::com::CreateObject<FillInRecordingFiller>);
        m_frame = NewFrame();
        ASSERT_TRUE(m_frame && View());
        m_savedQuickView = Form()->GetQuickView();
        // Put in after the frame exists, so the tests start with a control that says it holds a
        // form and is not previewing. Tests that need another answer overwrite these entries.
        FillInFiller().values[kFillerIsEmpty] = plat::Variant::Bool(false);
        FillInFiller().values[kFillerIsPreview] = plat::Variant::Bool(false);
    }
    void TearDown() override
    {
        // m_second is null unless a test opened a second frame. A test that deletes a frame itself
        // must move or clear the pointer, or the frame would be deleted twice here.
        for (CChildFrame* frame : {m_frame, m_second}) {
            if (!frame) continue;
            frame->Document()->SetModifiedFlag(false);
            delete frame;
        }
        // Restored only after the frames are gone, because a view closed in the middle of a
        // fill-in test writes the option back itself and would overwrite this value.
        if (auto* form = m_quickViewForm.Get()) form->SetQuickView(m_savedQuickView);
        plat::com::UnregisterInProcessClass(CFillerCtrlHost::ClassId());
    }
    // Returns null when the document cannot be set up. Otherwise the frame takes over the
    // document, and the raw pointer belongs to the caller; the fixture keeps it in m_frame or
    // m_second for TearDown to delete.
    CChildFrame* NewFrame()
    {
        auto document = std::make_unique<CVellumixDoc>();
        if (!document->OnNewDocument()) return nullptr;
        auto* frame = new CChildFrame(std::move(document), m_template);
        // The first form is held by a counted reference, so it survives its frame and TearDown can
        // still reach the option. One form is enough: the option is shared, as a change made
        // through one form shows in the other.
        if (!m_quickViewForm) m_quickViewForm = plat::ComPtr<IFileComponent>(frame->View()->Component());
        return frame;
    }
    CVellumixView* View() const { return m_frame->View(); }
    IFileComponent* Form() const { return View()->Component(); }
    int16_t FillerWorkingMode() const { return FillInFiller().values[kFillerWorkingMode].AsI2(); }

    PanelryLibrary m_panelry;
    // Declared after m_panelry because it is built from it; members are constructed in declaration
    // order and destroyed in reverse.
    CVellumixDocTemplate m_template{m_panelry};
    CChildFrame* m_frame = nullptr;
    CChildFrame* m_second = nullptr;
    plat::ComPtr<IFileComponent> m_quickViewForm;
    BOOL m_savedQuickView = FALSE;
};

TEST_F(FillInTestFixture, TheFormGoesToTheFillerOnceAndComesBackToDesign)
{
    // An uncommon width marks this form, so the copy loaded from the control's bytes cannot match
    // it merely by having a default page.
    Form()->SetPageSize(12345, 16000);
    View()->OnViewCommand(kCommandFillInTest);
    EXPECT_EQ(View()->WorkingMode(), 1);
    EXPECT_EQ(View()->ViewState(), kViewFilling);
    EXPECT_EQ(m_frame->WorkMode(), kModeFill);
    EXPECT_EQ(FillerWorkingMode(), 0);
    // The control got the whole form: a document opened from those bytes has its page.
    ASSERT_EQ(FillInFiller().openedForms.size(), 1u);
    CVellumixDoc copy;
    ASSERT_TRUE(copy.OnNewDocument());
    plat::MemoryStream stream(FillInFiller().openedForms.front());
    plat::Archive archive(stream, plat::Archive::Mode::Load);
    copy.Serialize(archive);
    LONG width = 0;
    LONG height = 0;
    copy.Component()->GetPageSize(&width, &height);
    EXPECT_EQ(width, 12345);
    EXPECT_EQ(height, 16000);

    // A second start while testing only puts the control back into its working mode 0.
    FillInFiller().values[kFillerWorkingMode] = plat::Variant::I2(1);
    EXPECT_FALSE(View()->IsViewCommandChecked(kCommandFillInTest));
    View()->OnViewCommand(kCommandFillInTest);
    EXPECT_EQ(FillInFiller().openedForms.size(), 1u);
    EXPECT_EQ(FillerWorkingMode(), 0);
    EXPECT_TRUE(View()->IsViewCommandChecked(kCommandFillInTest));

    // Design is reachable from the frame while it shows the filler (menu and F5).
    EXPECT_TRUE(m_frame->RouteHandles(kCommandDesignMode));
    ASSERT_TRUE(m_frame->RouteCommand(kCommandDesignMode));
    EXPECT_EQ(View()->WorkingMode(), 0);
    EXPECT_EQ(View()->ViewState(), kViewDesigning);
    EXPECT_EQ(m_frame->WorkMode(), kModeDesign);
    // Leaving the test closes the control's file, which hands its data back.
    EXPECT_EQ(FillInFiller().Calls(kFillerCloseFile), 1u);
    EXPECT_TRUE(View()->IsViewCommandChecked(kCommandDesignMode));
}

TEST_F(FillInTestFixture, QuickViewIsOffWhileAnyViewTestsAndComesBackAsItWasBefore)
{
    // TRUE differs from the value forced during the test, so both switching off and restoring are
    // visible.
    Form()->SetQuickView(TRUE);
    m_second = NewFrame();
    ASSERT_TRUE(m_second);
    View()->OnViewCommand(kCommandFillInTest);
    EXPECT_FALSE(Form()->GetQuickView());
    m_second->View()->OnViewCommand(kCommandFillInTest);
    // The user changes the option meanwhile; the value from before the test still returns.
    Form()->SetQuickView(FALSE);
    View()->OnViewCommand(kCommandDesignMode);
    EXPECT_FALSE(Form()->GetQuickView()) << "another view is still in the test";
    m_second->View()->OnViewCommand(kCommandDesignMode);
    EXPECT_TRUE(Form()->GetQuickView());

    // A view closed in the middle of the test gives its share back too.
    View()->OnViewCommand(kCommandFillInTest);
    EXPECT_FALSE(Form()->GetQuickView());
    m_frame->Document()->SetModifiedFlag(false);
    // The second frame takes the place of the deleted one at once, so that Form() reads from a
    // living view and TearDown deletes the remaining frame exactly once.
    delete m_frame;
    m_frame = m_second;
    m_second = nullptr;
    EXPECT_TRUE(Form()->GetQuickView());
}

TEST_F(FillInTestFixture, CancelStopsTheFillerAndReturnsToDesign)
{
    View()->OnViewCommand(kCommandFillInTest);
    View()->OnViewCommand(kCommandCancelMode);
    EXPECT_EQ(FillInFiller().Calls(kFillerStopEdit), 2u) << "once by cancel, once as the frame leaves fill mode";
    EXPECT_EQ(View()->WorkingMode(), 0);
    EXPECT_EQ(m_frame->WorkMode(), kModeDesign);
}

TEST_F(FillInTestFixture, CommandRulesFollowTheWorkingModeAndTheItemState)
{
    // The first three fields are the situation, the last four the expected enabled state of each
    // command. With the filler shown but empty, {1, kViewFilling, true}, the fill-in test is
    // disabled while design and protection stay enabled; an active item disables all four in
    // either mode.
    struct Case {
        int16_t workingMode;
        LONG viewState;
        bool fillerEmpty;
        bool fillInTest, design, protection, grid;
    };
    const Case cases[] = {
        {0, kViewDesigning, true, true, true, false, true},      {0, kViewItemActive, true, false, false, false, false},
        {1, kViewFilling, false, true, true, true, false},       {1, kViewFilling, true, false, true, true, false},
        {1, kViewItemActive, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.workingMode << " state " << c.viewState << " empty "
                                        << c.fillerEmpty);
        // Mode and state are set directly, without running a command, so combinations can be
        // checked without the transitions between them. Each pass sets all three inputs, which
        // makes the cases independent of their order.
        View()->SetWorkingMode(c.workingMode);
        View()->SetViewState(c.viewState);
        FillInFiller().values[kFillerIsEmpty] = plat::Variant::Bool(c.fillerEmpty);
        EXPECT_EQ(View()->IsViewCommandEnabled(kCommandFillInTest), c.fillInTest);
        EXPECT_EQ(View()->IsViewCommandEnabled(kCommandDesignMode), c.design);
        EXPECT_EQ(View()->IsViewCommandEnabled(kCommandFormProtection), c.protection);
        EXPECT_EQ(View()->IsViewCommandEnabled(kCommandGridSettings), c.grid);
        EXPECT_TRUE(View()->IsViewCommandEnabled(kCommandCancelMode));
    }
    // A previewing control leaves the fill-in test unchecked.
    View()->SetWorkingMode(1);
    View()->SetViewState(kViewFilling);
    FillInFiller().values[kFillerIsPreview] = plat::Variant::Bool(true);
    EXPECT_FALSE(View()->IsViewCommandChecked(kCommandFillInTest));
    View()->OnViewCommand(kCommandFormProtection);
    EXPECT_EQ(FillInFiller().Calls(kFillerSetupProtection), 1u);
    // No command started this test, so no command ends it: the values set by hand are put back by
    // hand before the frame is torn down.
    View()->SetWorkingMode(0);
    View()->SetViewState(kViewDesigning);
}

// The real filler control opens the form from the block and hands its data back on leaving.
TEST(FillInTestWithTheFillerControl, TheControlShowsTheFormUntilDesignResumes)
{
    PanelryLibrary panelry;
    CVellumixDocTemplate docTemplate{panelry};
    auto document = std::make_unique<CVellumixDoc>();
    ASSERT_TRUE(document->OnNewDocument());
    auto frame = std::make_unique<CChildFrame>(std::move(document), docTemplate);
    CVellumixView* view = frame->View();
    CFillerCtrlHost* filler = frame->FillerControl();
    ASSERT_TRUE(view && filler && filler->GetSafeHwnd());
    view->OnViewCommand(kCommandFillInTest);
    // Starts with the opposite of the expected answer, so a call that leaves it untouched fails
    // the check. The same holds for the second query, which begins with FALSE and must turn it to
    // TRUE.
    BOOL empty = TRUE;
    EXPECT_EQ(filler->IsEmpty(&empty), S_OK);
    EXPECT_FALSE(empty);
    view->OnViewCommand(kCommandDesignMode);
    filler->IsEmpty(&empty);
    EXPECT_TRUE(empty);
    frame->Document()->SetModifiedFlag(false);
}
