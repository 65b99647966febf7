/*
 * Helpers for dialogs: field exchange that turns a refused value into a false result, name storage
 * cut to a byte limit, and small widget factories. Typed names are limited twice, by character
 * count in the editor and by byte count in StoreName.
 */
#include "designer/pages/DialogData.h"

#include "platform/core/CodePage.h"
#include "platform/ui/WindowApi.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

#include <cstring>

namespace {

class StructureNameEditLimit : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        // The limit counts UTF-16 units, not bytes: 64 accented letters fit here yet take 128
        // bytes in UTF-8, so StoreName still has to cut.
        if (auto* line = qobject_cast<QLineEdit*>(editor)) line->setMaxLength(static_cast<int>(kStructureNameBytes));
        return editor;
    }
};

} // namespace

bool ExchangeDialogData(QWidget* dialog, bool save, const std::function<void(plat::DataExchange*)>& exchange)
{
    plat::DataExchange dx(plat::HandleFromWidget(dialog), save);
    try {
        exchange(&dx);
    } catch (const plat::DataExchangeFailure&) {
        return false;
    }
    return true;
}

void LimitNameEdits(QAbstractItemView* view) { view->setItemDelegate(new StructureNameEditLimit(view)); }

// The field needs room for limit + 1 bytes, because the terminator goes after the text.
void StoreName(char* field, size_t limit, const std::string& text)
{
    const size_t length = plat::Utf8PrefixLength(text, limit);
    std::memcpy(field, text.data(), length);
    field[length] = '\0';
}

QLabel* BuddyLabel(const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, buddy->parentWidget());
    label->setBuddy(buddy);
    return label;
}

const char* LengthUnitName(int unit) { return unit == 1 ? "inch" : "cm"; }

QPushButton* AddDialogButton(QDialog* dialog, QBoxLayout* layout, int id, const char* text)
{
    auto* button = new QPushButton(QObject::tr(text), dialog);
    button->setObjectName(QString::number(id));
    // Qt makes buttons in a dialog auto-default, which would let Enter press them.
    button->setAutoDefault(false);
    layout->addWidget(button);
    return button;
}
