// Filling in an image field in the running designer: the picture chooser that a space bar or
// a click opens, answered by the user's own keys in the real dialog.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace end_to_end_image_field_fill {

class EndToEndImageFieldFill : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateImageFieldObject(500, 500, 2500, 2000);
        Settle();
        ASSERT_TRUE(FirstOfKind(kKindImageField));
    }
};

// Escape in the chooser cancels it as its Cancel button does: the field's window stays and
// keeps the keys, and the form goes on.
TEST_F(EndToEndImageFieldFill, EscapeInThePictureChooserCancelsIt)
{
    Key(Qt::Key_F5);
    QPointer<QWidget> window = Focus();
    ASSERT_TRUE(window);

    plat::SetModalHook({}); // the real dialog runs
    bool answered = false;
    QTimer::singleShot(0, [&answered] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) return;
        answered = dialog->windowTitle() == QStringLiteral("Fill Image");
        QWidget* focus = dialog->focusWidget();
        QTest::keyClick(focus ? focus : dialog, Qt::Key_Escape);
    });
    Key(Qt::Key_Space);
    EXPECT_TRUE(answered);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
}

} // namespace end_to_end_image_field_fill
