// What a user reads in the running designer's bars: page numbers on the status bar's tabs in
// the interface font, and object names in the object list whole, not cut short.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildStatusBar.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/PageStatusWnd.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/ObjectListDesignerFixture.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/WindowApi.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QTreeWidget>

#include <string>

namespace display_end_to_end {

class EndToEndDisplay : public ObjectListDesignerFixture {};

// How many pixel rows of the rectangle hold ink darker than mid grey.
int InkRows(const QImage& image, const QRect& rect)
{
    int rows = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        bool ink = false;
        for (int x = rect.left(); x <= rect.right() && !ink; ++x) ink = qGray(image.pixel(x, y)) < 0x60;
        rows += ink;
    }
    return rows;
}

QRect Inside(const plat::Rect& rect) { return {rect.left + 2, rect.top + 2, rect.Width() - 4, rect.Height() - 4}; }

TEST_F(EndToEndDisplay, PageTabsDrawTheirNumbersInTheInterfaceFont)
{
    CChildStatusBar* bar = m_child->ChildStatusBar();
    ASSERT_NE(bar, nullptr);
    auto* tabs = static_cast<vlxdesigner::CPageStatusWnd*>(bar->PageTabs());
    ASSERT_NE(tabs, nullptr);
    plat::SendMessage(bar->Handle(), PTM_SETPAGE, 0, 128);
    Settle();
    const QFontMetrics metrics(tabs->GetWidget()->font());
    const int digitHeight = metrics.tightBoundingRect(QStringLiteral("8")).height();
    ASSERT_GT(digitHeight, 7) << "the interface font is larger than the old digit cells";

    // Page 2's tab (black on white) and page 1's (the current page: white on black) hold
    // numbers as high as the font's digits; the count stands right of the pages button.
    const QImage image = tabs->GetWidget()->grab().toImage();
    EXPECT_GE(InkRows(image, Inside(tabs->TabRect(1))), digitHeight - 1);
    EXPECT_GE(InkRows(image, Inside(tabs->CountRect())), digitHeight - 1);
    EXPECT_GE(tabs->TabRect(9).Width(), metrics.horizontalAdvance(QStringLiteral("128")));
    EXPECT_LE(tabs->CountRect().left + metrics.horizontalAdvance(QStringLiteral("128")), tabs->GetWidget()->width())
        << "the status bar's first pane holds the page count";

    // Tool tips follow the wider tabs.
    const plat::Rect third = tabs->TabRect(2);
    EXPECT_GT(third.left, 16 + 16 * 2 + 8) << "the old tabs' place";
    tabs->SendMessage(plat::WM_MOUSEMOVE, 0, plat::MAKELPARAM(static_cast<uint16_t>(third.left + 2), 5));
    EXPECT_EQ(tabs->GetWidget()->toolTip().toStdString(), tabs->TabTip(2));
}

TEST_F(EndToEndDisplay, TheObjectListShowsLongNamesWhole)
{
    auto* bar = static_cast<CFormObjectBar*>(m_child->ObjectListBar());
    ASSERT_NE(bar, nullptr);
    QTreeWidget* list = bar->ObjectList().List();
    ASSERT_NE(list, nullptr);
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    ASSERT_NE(layer, nullptr);
    const auto add = [&](const char* title) {
        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(Doc()->CreateObjectWithId(&object, kKindEdit), S_OK);
        object->Core()->SetPosition(500, 500, 900, 900);
        object->Core()->SetLayer(layer);
        object->Core()->SetTitle(title);
        layer->GetObjectList()->push_back(object);
        plat::SendMessage(m_child->Handle(), OBM_ADDITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
        Settle();
    };
    const QFontMetrics metrics(list->font());
    const auto fits = [&](const QString& title) {
        // The lock box, the kind picture and the title.
        return list->columnWidth(0) >= CObjectListCtrl::kLockBoxWidth + 16 + metrics.horizontalAdvance(title);
    };
    add("Box");
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const int shortWidth = list->columnWidth(0);
    add("Delivery Address Edit Field 11");
    EXPECT_TRUE(fits(QStringLiteral("Delivery Address Edit Field 11"))) << list->columnWidth(0);
    EXPECT_GT(list->columnWidth(0), shortWidth);

    // A rename to a longer name widens the column too.
    CVlxObjectBase* first = layer->GetObjectList()->front();
    first->Core()->SetTitle("Signature Of The Account Holder Field");
    plat::SendMessage(m_child->Handle(), OBM_UPDATEITEM, static_cast<plat::WPARAM>(first->Core()->GetId()), 0);
    Settle();
    EXPECT_TRUE(fits(QStringLiteral("Signature Of The Account Holder Field"))) << list->columnWidth(0);
}

} // namespace display_end_to_end
