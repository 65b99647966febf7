// Context menus in the running designer: a right click on each kind of object shows the
// menu its kind asks for, with the commands that menu carries.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/model/ObjectInterface.h"
#include "designer/view/CSelection.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/PopupMenu.h"

#include <QMouseEvent>

#include <algorithm>
#include <memory>
#include <vector>

namespace context_menu_end_to_end {

// Draws objects in the running designer with synthetic mouse events, right-clicks them and checks
// the popup menu that the click asks for. The menu is caught in the modal hook, which reads or
// copies the PopupMenu behind the request and answers 0, so no command follows. The first test
// runs a list of cases with a new form for each; the second builds three situations on one form
// and finds its objects by their place in the layer's list. A capturing hook refers to locals of
// its caller, so the default answers go back in as soon as the click is over.
struct MenuCase {
    const char* kind;
    unsigned toolCommand;
    unsigned menuId;
    std::vector<unsigned> carried;
};

// The carried commands must be among the menu's items, but extra items do not fail a case. The
// ellipse and the static text expect the rectangle's menu, 113, and check a shorter list; the
// table expects 116.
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
        // Comes before the base set-up, so that a dialog raised while the form opens already has
        // an answer.
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
    }
    void TearDown() override
    {
        // Replaces any hook the test left behind, whose captured locals are gone by now, before
        // the base tear-down can raise a dialog.
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::TearDown();
    }
    // The caller owns the new event: Send deletes it after use, while Draw hands it to postEvent,
    // which takes it over. The held buttons are those down after the event, so a press includes
    // its own button and a release does not.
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
        // The move and the release are queued before the press is sent. If the press handler runs
        // an event loop of its own until the button comes up, they are already waiting for it;
        // sent afterwards they would come too late.
        QWidget* widget = View()->GetWidget();
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton));
        QCoreApplication::postEvent(widget, MouseEvent(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton));
        Send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        Settle();
    }
    // Right-clicks at a point and answers the menu that shows with no command.
    plat::PopupMenu RightClick(plat::Point at)
    {
        // Stays default-constructed when no menu comes up. The hook copies the menu, as the
        // request's own one need not outlive the call.
        plat::PopupMenu shown;
        plat::SetModalHook([&shown](const plat::ModalRequest& request) {
            if (request.kind == "popup-menu") shown = *static_cast<const plat::PopupMenu*>(request.dialog);
            return request.kind == "popup-menu" ? 0 : int(plat::IDCANCEL);
        });
        Send(QEvent::MouseButtonPress, at, Qt::RightButton, Qt::RightButton);
        Send(QEvent::MouseButtonRelease, at, Qt::RightButton, Qt::NoButton);
        // The hook holds a reference to the local menu, so it must be gone before this returns.
        vlxtest::InstallDefaultAnswers();
        return shown;
    }
    plat::Point Client(LONG x, LONG y) const
    {
        // Converts the by-value parameters in place, from form units to the view's pixels, which
        // the mouse helpers take.
        Doc()->DocToClient(&x, &y);
        return {x, y};
    }
    void LeftClick(plat::Point at)
    {
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    static bool Carries(const plat::PopupMenu& menu, std::initializer_list<unsigned> commands)
    {
        return std::all_of(commands.begin(), commands.end(), [&menu](unsigned id) { return menu.Find(id) != nullptr; });
    }
};

TEST_F(EndToEndContextMenus, ARightClickOnEachKindShowsTheMenuOfItsKind)
{
    for (const MenuCase& c : kCases) {
        SCOPED_TRACE(c.kind);
        s_app->OnFileNew();
        Settle();
        // From the second case on, m_child still names a frame that the previous round closed,
        // until it is set here.
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        // Without grid snapping the shape keeps the corners of the drag, (100, 100) and (300,
        // 220), so the right click at (200, 160) hits its middle.
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Draw(c.toolCommand, {100, 100}, {300, 220});

        // Stays 0 when no popup menu is asked for, which then fails the comparison with the
        // expected menu.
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
        // Unmodified forms close without a question about saving, and the next case starts with no
        // form left over.
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
    }
}

TEST_F(EndToEndContextMenus, ASelectedCellSeveralObjectsAndAnOleObjectShowTheirOwnMenus)
{
    Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
    CVlxLayerBase* layer = nullptr;
    // This is the layer's own list and not a copy: it grows as shapes are drawn, and the push_back
    // further down adds to the form itself.
    Doc()->GetCurrentLayer(&layer, -1);
    VlxObjectList* objects = layer->GetObjectList();

    // A table's data cell, clicked until it alone is selected: the cell menu.
    View()->CreateTableObject(500, 2000, 4100, 2900);
    Settle();
    // The table spans 500 to 4100 across and 2000 to 2900 down, so this point is 600 in from its
    // left edge and at half its height.
    const plat::Point dataCell = Client(1100, 2450);
    LeftClick(dataCell);
    LeftClick(dataCell);
    const plat::PopupMenu cell = RightClick(dataCell);
    EXPECT_EQ(cell.menuId, 114u);
    EXPECT_TRUE(Carries(cell, {32908, 32796, 32795, 32914, 32909}));

    // Two rectangles selected together: the selection menu; neither is the layer's first
    // object (the table is), so no order command is greyed.
    Draw(32779, Client(500, 4000), Client(1500, 5000));
    Draw(32779, Client(2000, 4000), Client(3000, 5000));
    // Index 0 is the table, 1 and 2 are the rectangles in drawing order; the selection below
    // depends on this.
    ASSERT_EQ(objects->size(), 3u);
    View()->ClearSelection();
    View()->Selection().Add((*objects)[1], TRUE);
    View()->Selection().Add((*objects)[2], TRUE);
    Settle();
    // The middle of the first rectangle, so the click lands on a member of the selection.
    const plat::PopupMenu several = RightClick(Client(1000, 4500));
    EXPECT_EQ(several.menuId, 115u);
    EXPECT_TRUE(Carries(several, {57635, 57634, 57637, 32788, 32903, 32904, 32905, 32906, 32907}));
    EXPECT_TRUE(several.IsEnabled(32903) && several.IsEnabled(32904));

    // An OLE object, the last of its layer: its own menu, with the commands that would bring
    // it further forward greyed.
    CVlxObjectBase* ole = nullptr;
    // The OLE object is put together by hand: created, given its frame, told its layer and
    // appended to that layer's list. The last place in the list is what makes it the foremost
    // object.
    ASSERT_EQ(Doc()->CreateObjectWithId(&ole, kKindOle), S_OK);
    const plat::Rect place(500, 6000, 2500, 7000);
    QueryObjectInterface<IRectStyle>(ole, IID_IRectStyle)->SetRect(&place);
    ole->Core()->SetLayer(layer);
    objects->push_back(ole);
    View()->ClearSelection();
    Settle();
    const plat::PopupMenu oleMenu = RightClick(Client(1500, 6500));
    EXPECT_EQ(oleMenu.menuId, 118u);
    EXPECT_TRUE(Carries(oleMenu, {57635, 57634, 57637, 32788, 32903, 32904, 32905, 32906, 32907}));
    EXPECT_FALSE(oleMenu.IsEnabled(32903));
    EXPECT_FALSE(oleMenu.IsEnabled(32905));
    // This order command stays on, which shows that the greying follows the direction and does not
    // hit the order commands as a group.
    EXPECT_TRUE(oleMenu.IsEnabled(32904));
}

} // namespace context_menu_end_to_end
