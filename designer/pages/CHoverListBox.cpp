/*
 * Wraps a QListWidget whose rows are painted by a delegate that asks the window for both the text
 * and the highlight, so the widget's own selection drawing plays no part in what is seen. The
 * entries stay in the caller's vector behind a stored pointer, so that vector must outlive the
 * list. Clicks and arrow keys move the current row, and the viewport is then repainted because one
 * move can change the look of several rows.
 */
#include "designer/pages/CHoverListBox.h"

#include "platform/ui/VirtualKeys.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class HoverItemDelegate : public QStyledItemDelegate {
public:
    HoverItemDelegate(const CHoverListBox* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool lit = m_owner->IsHighlighted(index.row());
        painter->fillRect(option.rect, option.palette.color(lit ? QPalette::Highlight : QPalette::Base));
        painter->setPen(option.palette.color(lit ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(option.rect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QString::fromStdString(m_owner->EntryOf(index.row())));
    }

private:
    const CHoverListBox* m_owner;
};

} // namespace

QListWidget* CHoverListBox::CreateList(QWidget* parent, int id, const std::vector<std::string>* entries)
{
    // Refuses a second list while a widget is attached; m_entries is then left as it was.
    if (GetSafeHwnd() || !entries) return nullptr;
    m_entries = entries;
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::number(id));
    list->setItemDelegate(new HoverItemDelegate(this, list));
    for (size_t i = 0; i < entries->size(); ++i) list->addItem(QString::fromStdString(EntryOf(static_cast<int>(i))));
    Attach(list, id);
    return list;
}

QListWidget* CHoverListBox::List() const { return GetSafeHwnd() ? qobject_cast<QListWidget*>(GetWidget()) : nullptr; }

const std::string& CHoverListBox::EntryOf(int item) const
{
    // Static because a reference is returned: a row outside the entries needs an empty string that
    // outlives the call.
    static const std::string none;
    if (!m_entries || item < 0 || item >= static_cast<int>(m_entries->size())) return none;
    // With 3 entries, item 0 reads index 3 - 1 - 0 = 2 and item 2 reads index 0.
    return (*m_entries)[m_entries->size() - 1 - static_cast<size_t>(item)];
}

bool CHoverListBox::IsHighlighted(int item) const
{
    const QListWidget* list = List();
    // Without a selection currentRow is -1, so no row from 0 up is lit.
    return list && item <= list->currentRow();
}

plat::LRESULT CHoverListBox::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    QListWidget* list = List();
    switch (message) {
    case plat::WM_MOUSEMOVE: return 0;
    case plat::WM_LBUTTONDOWN: {
        // indexAt expects viewport coordinates; a point below the last item gives row -1.
        const int row = list ? list->indexAt(list->viewport()->mapFrom(
                                                 list, QPoint(plat::GET_X_LPARAM(lParam), plat::GET_Y_LPARAM(lParam))))
                                   .row()
                             : -1;
        if (row >= 0 && row != list->currentRow()) {
            list->setCurrentRow(row);
            list->viewport()->update();
        }
        break;
    }
    case plat::WM_KEYDOWN:
        if ((wParam == plat::VK_UP || wParam == plat::VK_DOWN) && list) {
            // The base handler goes first, so the repaint comes after the key has had its effect.
            const plat::LRESULT result = plat::Window::WindowProc(message, wParam, lParam);
            list->viewport()->update();
            return result;
        }
        break;
    default: break;
    }
    return plat::Window::WindowProc(message, wParam, lParam);
}
