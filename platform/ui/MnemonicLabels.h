#pragma once
// A label whose text gives a mnemonic ("&Name:") hands it on to the control after it, as a
// dialog template's static text does; a label without that control shows the ampersand
// itself. The control after a label is the next one in the dialog's layout, or, in a dialog
// that places its controls itself, the next one created (the template's order).

#include <QLabel>
#include <QLayout>
#include <QWidget>

#include <vector>

namespace plat {
namespace detail {

inline void CollectLayoutOrder(QLayout* layout, std::vector<QWidget*>& order)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget()) {
            order.push_back(widget);
            if (widget->layout()) CollectLayoutOrder(widget->layout(), order);
        } else if (QLayout* inner = item->layout()) {
            CollectLayoutOrder(inner, order);
        }
    }
}

inline bool HasMnemonic(const QString& text)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != u'&') continue;
        if (text[i + 1] != u'&') return true;
        ++i; // "&&" is a plain ampersand
    }
    return false;
}

} // namespace detail

// Gives every label of dialog that has a mnemonic and no buddy the next control that takes
// the keyboard focus; a further label in between ends the search.
inline void ConnectMnemonicLabels(QWidget* dialog)
{
    std::vector<QWidget*> order;
    if (dialog->layout()) {
        detail::CollectLayoutOrder(dialog->layout(), order);
    } else {
        for (QObject* child : dialog->children())
            if (auto* widget = qobject_cast<QWidget*>(child)) order.push_back(widget);
    }
    QLabel* pending = nullptr;
    for (QWidget* widget : order) {
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            pending = !label->buddy() && detail::HasMnemonic(label->text()) ? label : nullptr;
            continue;
        }
        if (!pending || widget->focusPolicy() == Qt::NoFocus) continue;
        pending->setBuddy(widget);
        pending = nullptr;
    }
}

} // namespace plat
