// The type window's menus: the variant menu on a type button's arrow and the more menu of
// the types that do not fit, and what a choice from either does.
#include "designer/shell/CExternalObjWnd.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "platform/ui/Messages.h"

#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace {

// Items are as high as the menu bar, at least 21 pixels.
int MenuItemHeight() { return std::max(21, QFontMetrics(QApplication::font("QMenu")).height() + 6); }

// Measures in the font that menus use, so the widths computed from it match the text as drawn.
int MenuTextWidth(const std::string& text)
{
    return QFontMetrics(QApplication::font("QMenu")).horizontalAdvance(QString::fromStdString(text));
}

} // namespace

CExtObjCreateTypeMenu CExternalObjWnd::VariantMenu(int index) const
{
    CExtObjCreateTypeMenu menu;
    menu.library = m_toolRecord.library;
    menu.type = TypeId(index);
    // The upper half of the button data is the variant count and the lower half the current one. A
    // type without a choice has 0 there and gets a menu without rows.
    menu.variantCount = static_cast<int>(ButtonData(index) >> 16);
    menu.currentVariant = static_cast<int>(ButtonData(index) & 0xFFFF);
    for (int variant = 0; variant < menu.variantCount; ++variant) {
        ExtObjMenuRow row{VariantName(menu.type, variant), menu.type, variant, variant == menu.currentVariant, false};
        // The widest row decides: a text of 60 pixels asks for 103. It is measured before the row
        // is moved into the list, which may empty its text.
        menu.itemWidth = std::max(menu.itemWidth, MenuTextWidth(row.text) + 43);
        menu.rows.push_back(std::move(row));
    }
    return menu;
}

CExtObjItemMenu CExternalObjWnd::MoreMenu() const
{
    CExtObjItemMenu menu;
    menu.library = m_toolRecord.library;
    const int itemHeight = MenuItemHeight();
    // The first type without a visible button starts the menu, and the rest follow in index order.
    for (int index = m_visibleCount; index < m_typeCount; ++index) {
        const GUID type = TypeId(index);
        const std::string name = TypeName(type);
        const uint32_t data = ButtonData(index);
        const int variants = static_cast<int>(data >> 16);
        const bool current = index == m_currentType;
        // Such a type gets one entry under its plain name. A type with three variants gets three,
        // each with the variant's name in brackets, and only the current variant of the current
        // type is ticked.
        if (variants < 2) {
            menu.entries.push_back({index, 1, 0, name, current});
        } else {
            for (int variant = 0; variant < variants; ++variant)
                menu.entries.push_back({index, variants, variant, name + "(" + VariantName(type, variant) + ")",
                                        current && variant == static_cast<int>(data & 0xFFFF)});
        }
    }
    for (const CExtObjMenuItemInfo& entry : menu.entries) {
        menu.itemWidth = std::max(menu.itemWidth, MenuTextWidth(entry.text) + 23 + itemHeight);
        // Rows are added in the order of the entries, so a row number also finds its entry.
        // Variant 0 begins a new type, which puts a separator between types but not between
        // variants or at the top.
        menu.rows.push_back({entry.text, TypeId(entry.typeIndex), entry.variantIndex, entry.ticked,
                             !menu.rows.empty() && entry.variantIndex == 0});
    }
    return menu;
}

void CExternalObjWnd::FillMenu(QMenu* menu, const std::vector<ExtObjMenuRow>& rows, int itemWidth) const
{
    menu->clear();
    menu->setMinimumWidth(itemWidth);
    // Numbers start at 1 and separators take none, so the number less 1 is the row. Data that is
    // missing reads as 0 and gives -1, which the callers reject.
    int command = 1;
    for (const ExtObjMenuRow& row : rows) {
        if (row.separatorBefore) menu->addSeparator();
        // The icon cell is drawn over light grey, as the add-in's own pictures expect.
        QAction* action = menu->addAction(QIcon(QPixmap::fromImage(Icon(row.type, row.variant, 0xC0C0C0))),
                                          QString::fromStdString(row.text));
        action->setData(command++);
        action->setCheckable(row.ticked);
        action->setChecked(row.ticked);
    }
}

void CExternalObjWnd::AddVariantDropDown(int index)
{
    auto* button = qobject_cast<QToolButton*>(m_typeBar->widgetForAction(TypeButton(index)));
    if (!button) return;
    auto* menu = new QMenu(button);
    // Filled each time it opens, so the tick and icons follow a variant chosen meanwhile from the
    // more menu.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, index] {
        const CExtObjCreateTypeMenu variants = VariantMenu(index);
        FillMenu(menu, variants.rows, variants.itemWidth);
    });
    QObject::connect(menu, &QMenu::triggered, menu,
                     [this, index](QAction* chosen) { ChooseVariant(index, chosen->data().toInt() - 1); });
    button->setMenu(menu);
    // Only the arrow opens the menu; a click on the rest of the button still picks the type.
    button->setPopupMode(QToolButton::MenuButtonPopup);
}

void CExternalObjWnd::ApplyVariant(int index, int variant)
{
    if (index < 0 || index >= static_cast<int>(m_buttonData.size())) return;
    uint32_t& data = m_buttonData[static_cast<size_t>(index)];
    const GUID type = TypeId(index);
    if ((data >> 16) > 1) {
        // Only the lower half changes: 0x00030000 with variant 2 becomes 0x00030002.
        // DrawButtonImages reads this value, so it has to be stored before the redraw.
        data = (data & 0xFFFF0000u) | (static_cast<uint32_t>(variant) & 0xFFFF);
        const std::string name = VariantName(type, variant);
        // If the component gives no name, the previous tool tip stays.
        if (!name.empty()) TypeButton(index)->setToolTip(QString::fromStdString(name));
    }
    DrawButtonImages();
    if (IAnnexlib* annex = Annex()) annex->SetCurrentVariant(m_toolRecord.library, type, variant);
    // The command leads to PickType, which makes the type current and tells the view. It is posted
    // after the component has the new variant.
    PostMessage(plat::WM_COMMAND, kFirstTypeCommand + static_cast<unsigned>(index));
}

void CExternalObjWnd::ChooseVariant(int index, int variant)
{
    // A type without a choice has a count of 0, so every variant is refused for it.
    if (variant < 0 || variant >= static_cast<int>(ButtonData(index) >> 16)) return;
    ApplyVariant(index, variant);
}

void CExternalObjWnd::ChooseMoreEntry(const CExtObjMenuItemInfo& entry)
{
    // Set at once rather than left to the posted command, so the current type is already right
    // before that command is handled.
    m_currentType = entry.typeIndex;
    m_toolRecord.type = TypeId(entry.typeIndex);
    ApplyVariant(entry.typeIndex, entry.variantIndex);
}

void CExternalObjWnd::OnMore()
{
    if (m_visibleCount >= m_typeCount || !m_moreBar) return;
    // This copy lives through the menu's event loop, so the chosen row is matched against the
    // entries that were shown.
    const CExtObjItemMenu more = MoreMenu();
    QMenu menu(GetWidget());
    FillMenu(&menu, more.rows, more.itemWidth);
    const QAction* chosen = menu.exec(m_moreBar->mapToGlobal(QPoint(0, m_moreBar->height())));
    // Closing the menu without a choice gives -1 and changes nothing.
    const int row = chosen ? chosen->data().toInt() - 1 : -1;
    if (row >= 0 && row < static_cast<int>(more.entries.size()))
        ChooseMoreEntry(more.entries[static_cast<size_t>(row)]);
}
