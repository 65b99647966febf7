/*
 * Routes both places where a Qt combo box shows an item, the closed field and the popup list, to
 * one owner's DrawItem. CreateCombo builds the widget and its delegate, which both keep a plain
 * pointer to the owner, so it must outlive their painting. DrawItem settles the colours of the
 * state and leaves the rest to DrawContent.
 */
#include "common/OwnerDrawCombo.h"

#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

// A combo whose selection field the owner draws.
class OwnerDrawComboWidget : public QComboBox {
public:
    OwnerDrawComboWidget(COwnerDrawCombo* owner, QWidget* parent) : QComboBox(parent), m_owner(owner) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
        // With no selection (index -1) the field stays as the style drew it, without content.
        if (currentIndex() < 0) return;
        // Keyboard focus stands for selection here: a focused field is highlighted and, when
        // enabled, gets the focus rectangle.
        m_owner->DrawItem(painter, field, currentIndex(), {hasFocus(), !isEnabled(), hasFocus()});
    }

private:
    COwnerDrawCombo* m_owner;
};

// List items drawn by the owner at its list item height.
class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(COwnerDrawCombo* owner, QObject* parent) : QStyledItemDelegate(parent), m_owner(owner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // DrawItem changes pen and brush, and the view goes on using this painter for the next
        // items.
        painter->save();
        m_owner->DrawItem(*painter, option.rect, index.row(),
                          {(option.state & QStyle::State_Selected) != 0, !(option.state & QStyle::State_Enabled),
                           (option.state & QStyle::State_HasFocus) != 0});
        painter->restore();
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), m_owner->ListHeight()};
    }

private:
    COwnerDrawCombo* m_owner;
};

} // namespace

QComboBox* COwnerDrawCombo::CreateCombo(QWidget* parent, int id)
{
    if (GetSafeHwnd()) return nullptr;
    auto* combo = new OwnerDrawComboWidget(this, parent);
    combo->setObjectName(QString::number(id));
    // The combo does not take ownership of a delegate, so being its parent is what deletes it.
    combo->setItemDelegate(new OwnerDrawDelegate(this, combo));
    // The same sum as in SetItemHeights (15 gives 21), so heights may be set before or after
    // creation.
    combo->setMinimumHeight(m_fieldHeight + 6);
    Attach(combo, id);
    return combo;
}

QComboBox* COwnerDrawCombo::Combo() const { return GetSafeHwnd() ? qobject_cast<QComboBox*>(GetWidget()) : nullptr; }

int COwnerDrawCombo::GetCurSel() const { return Combo() ? Combo()->currentIndex() : -1; }

void COwnerDrawCombo::SetCurSel(int index)
{
    if (QComboBox* combo = Combo()) combo->setCurrentIndex(index);
}

void COwnerDrawCombo::SetItemHeights(int field, int list)
{
    m_fieldHeight = field;
    m_listHeight = list;
    if (QComboBox* combo = Combo()) combo->setMinimumHeight(field + 6);
}

void COwnerDrawCombo::DrawItem(QPainter& painter, const QRect& rect, int index, ItemState state)
{
    const QPalette palette = Combo() ? Combo()->palette() : QPalette();
    QRect highlight = rect;
    // Moves the left edge alone: a start of 20 narrows a 100-pixel item's highlight to 80.
    highlight.setLeft(rect.left() + HighlightStart());
    painter.fillRect(rect, palette.color(state.disabled ? QPalette::Button : QPalette::Base));
    if (state.selected) painter.fillRect(highlight, palette.color(QPalette::Highlight));
    const QColor text = state.disabled   ? palette.color(QPalette::Disabled, QPalette::Text)
                        : state.selected ? palette.color(QPalette::HighlightedText)
                                         : palette.color(QPalette::Text);
    painter.setPen(text);
    DrawContent(painter, rect, index, state);
    if (state.selected && !state.disabled && state.focus) {
        // DrawContent may have left another pen or brush; without NoBrush the rectangle could fill
        // over the content.
        painter.setPen(QPen(text, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the
        // -1s.
        painter.drawRect(highlight.adjusted(0, 0, -1, -1));
    }
}
