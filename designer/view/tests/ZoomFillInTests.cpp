// In the fill-in working mode the zoom and print commands act on the child frame's filler
// control: a recording control in a frame of its own.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVellumixDocTemplate.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/shell/tests/ControlDouble.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "resources/CZoomDlg.h"
#include "resources/panelry/api/CommandIds.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace {

// What the recording filler was told, and what it answers.
struct RecordedFiller {
    // Holds the last value put under each id and doubles as the answer to reads, so a test can
    // plant a value here before the view asks for it.
    std::map<DISPID, plat::Variant> values;
    std::vector<DISPID> methods;
};
// One record shared by whatever instances the class factory creates, because a test gets no
// pointer to the control itself. It outlives a single test, so SetUp has to empty it.
RecordedFiller& Recorded()
{
    static RecordedFiller recorded;
    return recorded;
}

enum : DISPID { kMagnification = 8, kZoomStatus = 1, kIsEmpty = 19, kPrint = 20 };

class RecordingFiller : public ControlDouble {
public:
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        // The flags are compared whole, so a call that combines several flags is not recorded.
        // Anything else still falls through to the answer below and succeeds.
        if (flags == DISPATCH_PROPERTYPUT && params && !params->args.empty())
            Recorded().values[id] = params->args.back();
        else if (flags == DISPATCH_METHOD) Recorded().methods.push_back(id);
        if (result) {
            // An id without a stored value answers with an empty Variant. A put followed by a read
            // therefore returns what was put, which is how a zoom step can start from the
            // magnification set before it.
            const auto found = Recorded().values.find(id);
            *result = found != Recorded().values.end() ? found->second : plat::Variant();
        }
        return S_OK;
    }
};

} // namespace

class FillInFixture : public testing::Test {
protected:
    void SetUp() override
    {
        Recorded() = {};
        // Registered before the frame exists, so the filler's class id already leads to the
        // recording control when the view first needs one.
        plat::com::RegisterInProcessClass(CFillerCtrlHost::ClassId(), "VellumixControl.1",
                                          &plat::com::CreateObject<RecordingFiller>);
        auto document = std::make_unique<CVellumixDoc>();
        ASSERT_TRUE(document->OnNewDocument());
        m_frame = new CChildFrame(std::move(document), m_template);
        ASSERT_TRUE(View());
        View()->SetWorkingMode(1);
        // Planted after the mode switch, so that nothing put during the switch can replace these
        // two answers. A filler that is not empty is needed because the zoom and print commands
        // are disabled otherwise.
        Recorded().values[kIsEmpty] = plat::Variant::Bool(false);
        Recorded().values[kMagnification] = plat::Variant::R8(1.0);
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        // The frame took over the document in SetUp, so the flag has to be cleared before the
        // frame is deleted.
        m_frame->Document()->SetModifiedFlag(false);
        delete m_frame;
        // Comes after the frame's deletion, so the class stays registered for as long as the view
        // exists.
        plat::com::UnregisterInProcessClass(CFillerCtrlHost::ClassId());
    }
    CVellumixView* View() const { return m_frame->View(); }
    double Magnification() const { return Recorded().values[kMagnification].AsR8(); }

    PanelryLibrary m_panelry;
    // Built from m_panelry, so it must stay declared after it: members are constructed in order of
    // declaration.
    CVellumixDocTemplate m_template{m_panelry};
    CChildFrame* m_frame = nullptr;
};

TEST_F(FillInFixture, ZoomCommandsSetTheFillersMagnificationAndZoomStatus)
{
    View()->OnViewCommand(ID_ZOOM_150);
    EXPECT_DOUBLE_EQ(Magnification(), 1.5);
    EXPECT_TRUE(View()->IsViewCommandChecked(ID_ZOOM_150));
    View()->OnViewCommand(kCommandPageWidth);
    EXPECT_EQ(Recorded().values[kZoomStatus].AsI2(), 2);
    // The step starts from the filler's 1.5, not from the view's 1.0, and so arrives at 2.0. From
    // 1.0 it would have given 1.5.
    View()->OnViewCommand(kCommandZoomStep);
    EXPECT_DOUBLE_EQ(Magnification(), 2.0);
    // The view's own zoom is left alone.
    EXPECT_DOUBLE_EQ(View()->Zoom(), 1.0);
    // An empty filler offers no zoom.
    Recorded().values[kIsEmpty] = plat::Variant::Bool(true);
    EXPECT_FALSE(View()->IsViewCommandEnabled(ID_ZOOM_150));
    EXPECT_FALSE(View()->IsViewCommandEnabled(kCommandPrint));
}

TEST_F(FillInFixture, TheZoomDialogStartsAtTheMagnificationAndPrintGoesToTheFiller)
{
    Recorded().values[kMagnification] = plat::Variant::R8(1.25);
    unsigned started = 0;
    plat::SetModalHook([&started](const plat::ModalRequest& request) {
        auto* dialog = static_cast<CZoomDlg*>(request.dialog);
        // The dialog counts in whole percent and the filler in factors: 1.25 is shown as 125, and
        // the 300 entered below comes back as 3.0.
        started = dialog->percent;
        dialog->percent = 300;
        return plat::IDOK;
    });
    View()->OnViewCommand(kCommandZoomDialog);
    EXPECT_EQ(started, 125u);
    EXPECT_DOUBLE_EQ(Magnification(), 3.0);
    View()->OnViewCommand(kCommandPrint);
    EXPECT_EQ(Recorded().methods.back(), kPrint);
}
