// A form file without a page, opened in the running designer: it gets the one page a new
// form has, the drawing tools draw on it, and opening it alone changes nothing to save.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "objects/api/ShapewellClasses.h"

#include <QMouseEvent>

#include <memory>

namespace end_to_end_empty_form {

constexpr unsigned kRectangleTool = 32779;

class EndToEndEmptyForm : public DesignerAppFixture {
protected:
    size_t PageCount() const
    {
        VlxPageList* pages = nullptr;
        return SUCCEEDED(Doc()->GetPageList(&pages)) && pages ? pages->size() : 0;
    }
    // A drag with a tool of the Insert menu from one point of the form to another: the tool
    // tracks the mouse from the press, so the move and the release wait in the queue.
    void Draw(unsigned toolCommand, LONG fromX, LONG fromY, LONG toX, LONG toY) const
    {
        Main()->RouteCommand(toolCommand);
        Settle();
        Doc()->DocToClient(&fromX, &fromY);
        Doc()->DocToClient(&toX, &toY);
        QWidget* widget = View()->GetWidget();
        const auto event = [widget](QEvent::Type type, LONG x, LONG y, Qt::MouseButton button, Qt::MouseButtons held) {
            const QPointF local(x, y);
            return new QMouseEvent(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
        };
        QCoreApplication::postEvent(widget, event(QEvent::MouseMove, toX, toY, Qt::NoButton, Qt::LeftButton));
        QCoreApplication::postEvent(widget, event(QEvent::MouseButtonRelease, toX, toY, Qt::LeftButton, Qt::NoButton));
        const std::unique_ptr<QMouseEvent> press(
            event(QEvent::MouseButtonPress, fromX, fromY, Qt::LeftButton, Qt::LeftButton));
        QApplication::sendEvent(widget, press.get());
        Settle();
    }
};

TEST_F(EndToEndEmptyForm, AFormWithoutAPageOpensWithOneToDrawOn)
{
    CVellumixDoc* form = s_app->OpenDocumentFile(vlxtest::TestDataPath("no-page.vlx"));
    ASSERT_NE(form, nullptr);
    Settle();
    m_child = Main()->ActiveChildFrame();
    ASSERT_EQ(m_child->Document(), form);
    EXPECT_EQ(PageCount(), 1u);
    LONG current = -1;
    Doc()->GetCurrentPage(&current);
    EXPECT_EQ(current, 0);
    EXPECT_FALSE(form->IsModified());

    Draw(kRectangleTool, 1000, 1000, 3000, 2000);
    EXPECT_NE(FirstOfKind(kKindRect), nullptr);
    EXPECT_TRUE(form->IsModified());
}

} // namespace end_to_end_empty_form
