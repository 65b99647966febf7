// Filling in a check box field in the running designer as a user does: the fill-in test,
// the space bar in the small window over the box, and a click where the box is.
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"

#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTest>

namespace end_to_end_check_box_fill {

class EndToEndCheckBoxFill : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }

    // The form's only field: a check box of the default box size with a tick for its mark.
    void DrawCheckBox()
    {
        View()->CreateCheckBoxObject(500, 500, 1500, 900);
        Settle();
        CVlxObjectBase* checkBox = FirstOfKind(kKindCheckBox);
        ASSERT_TRUE(checkBox);
        const auto box = QueryObjectInterface<ICheckBoxObject>(checkBox, IID_ICheckBoxObject);
        CheckBoxBlock block;
        box->GetCheckBoxData(&block);
        block.markStyle = kCheckMarkTick;
        box->SetCheckBoxData(&block);
    }
    // Dark pixels inside the window, away from its outline and focus frame.
    static int MarkPixels(QWidget* window)
    {
        const QImage image = window->grab().toImage();
        int dark = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
        return dark;
    }
    // A click at the middle of the window, delivered as the window system does: to the
    // topmost window under that point of the form's view.
    static void ClickOver(QWidget* window)
    {
        QWidget* view = window->parentWidget();
        const QPoint centre = window->geometry().center();
        QWidget* target = view->childAt(centre);
        if (!target) target = view;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, centre));
        Settle();
    }
};

TEST_F(EndToEndCheckBoxFill, SpaceBarTicksTheBoxAndAClickOnItClearsTheTick)
{
    DrawCheckBox();
    Key(Qt::Key_F5);
    // The fill-in test opens the form's only field: the small window over its box.
    QPointer<QWidget> window = Focus();
    ASSERT_TRUE(window);
    ASSERT_LT(window->width(), 40);
    EXPECT_EQ(MarkPixels(window), 0);

    Key(Qt::Key_Space);
    ASSERT_TRUE(window);
    EXPECT_GT(MarkPixels(window), 3);

    ClickOver(window);
    ASSERT_TRUE(window);
    EXPECT_EQ(MarkPixels(window), 0);
    ClickOver(window);
    ASSERT_TRUE(window);
    EXPECT_GT(MarkPixels(window), 3);
}

} // namespace end_to_end_check_box_fill
