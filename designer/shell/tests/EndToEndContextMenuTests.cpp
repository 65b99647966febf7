// Context menus in the running designer: a right click on each kind of object shows the
// menu its kind asks for, with the commands that menu carries.
#include "designer/shell/tests/DesignerAppFixture.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/PopupMenu.h"

#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace context_menu_end_to_end {

struct MenuCase {
    const char* kind;
    unsigned toolCommand;
    unsigned menuId;
    std::vector<unsigned> carried;
};

const MenuCase kCases[] = {
    {"rectangle", 32779, 113, {57635, 57634, 57637, 32788, 32903, 32904, 32905, 32906, 32928, 32913, 32907}},
    {"ellipse", 32781, 113, {32903, 32904, 32905, 32906, 32907}},
    {"static text", 32782, 113, {32903, 32904, 32905, 32906, 32907}},
    {"table", 32785, 116, {32903, 32904, 32905, 32906, 32908, 32796, 32795, 32914, 32907}},
};

class EndToEndContextMenus : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
    }
    void TearDown() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }
    QMouseEvent* MouseEvent(QEvent::Type type, plat::Point at, Qt::MouseButton button, Qt::MouseButtons held) const
    {
        QWidget* widget = View()->GetWidget();
        const QPointF local(at.x, at.y);
        return new QMouseEvent(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier);
    }
    void Send(QEvent::Type type, plat::Point at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        const std::unique_ptr<QMouseEvent> event(MouseEvent(type, at, button, held));
        QApplication::sendEvent(View()->GetWidget(), event.get());
        Settle();
    }
    // Draws with a tool from the Insert menu by a drag from one corner to the other.
    void Draw(unsigned toolCommand, plat::Point from, plat::Point to)
    {
        Main()->RouteCommand(toolCommand);
        Settle();
        QWidget* widget = View()->GetWidget();
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton));
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton));
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Settle();
    }
};

TEST_F(EndToEndContextMenus, ARightClickOnEachKindShowsTheMenuOfItsKind)
{
    for (const MenuCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Draw(c.toolCommand, {100, 100}, {300, 220});

        UINT shownMenu = 0;
        std::vector<unsigned> items;
        plat::SetModalHook([&](const plat::ModalRequest& request) {
            if (request.kind != "popup-menu") return int(plat::IDCANCEL);
            const auto* menu = static_cast<const plat::PopupMenu*>(request.dialog);
            shownMenu = menu->menuId;
            for (const plat::PopupMenuItem& item : menu->items)
                if (item.id) items.push_back(item.id);
            return 0;
        });
        Send(QEvent::MouseButtonPress, {200, 160}, Qt::RightButton, Qt::RightButton);
        Send(QEvent::MouseButtonRelease, {200, 160}, Qt::RightButton, Qt::NoButton);
        vlxtest::InstallDefaultAnswers();

        EXPECT_EQ(shownMenu, c.menuId);
        for (unsigned command : c.carried)
            EXPECT_NE(std::find(items.begin(), items.end(), command), items.end()) << command;
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }
}

} // namespace context_menu_end_to_end
