// One click on an image field while the form is filled in runs the picture choice once:
// in the fill-in test and in the view's own fill-in mode, the click that opens the field's
// window is not handed on to that window as a second click.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QTest>

namespace end_to_end_image_field_click {

constexpr unsigned kFillInTest = 32771;
// The kind the picture choice runs under through the modal hook.
constexpr const char* kFillImageDialog = "FillImageDialog";

class EndToEndImageFieldClick : public DesignerAppFixture {
protected:
    // An image field, then an edit field to Tab on to; the choices are counted and cancelled.
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateImageFieldObject(500, 500, 2500, 2000);
        View()->CreateEditObject(500, 2500, 3500, 3000);
        Settle();
        ASSERT_TRUE(FirstOfKind(kKindImageField));
        plat::SetModalHook([this](const plat::ModalRequest& request) {
            if (request.kind == kFillImageDialog) ++m_choices;
            return plat::IDCANCEL;
        });
    }
    void TearDown() override
    {
        View()->SetWorkingMode(0);
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }

    int m_choices = 0;
    vlxtest::HookGuard m_hooks;
};

TEST_F(EndToEndImageFieldClick, AClickInTheFillInTestRunsTheChoiceOnce)
{
    Main()->RouteCommand(kFillInTest);
    Settle();
    Settle();
    // The fill-in test opens the first field, the image; Tab closes it again.
    QWidget* window = Focus();
    ASSERT_NE(window, nullptr);
    QWidget* view = window->parentWidget();
    const QPoint middle = window->geometry().center();
    Key(Qt::Key_Tab);
    ASSERT_NE(Focus(), window);
    ASSERT_EQ(m_choices, 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, middle);
    Settle();
    EXPECT_EQ(m_choices, 1);
}

TEST_F(EndToEndImageFieldClick, AClickInTheViewsFillInModeRunsTheChoiceOnce)
{
    Doc()->SetWorkingMode(1);
    View()->SetWorkingMode(1);
    const std::optional<QPoint> at = PointOnObject(FirstOfKind(kKindImageField));
    ASSERT_TRUE(at);
    ViewClick(*at);
    EXPECT_EQ(m_choices, 1);
}

} // namespace end_to_end_image_field_click
