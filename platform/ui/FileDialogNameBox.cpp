#include "platform/ui/FileDialogNameBox.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QString>

#include <memory>

namespace plat {

void KeepTypedName(QFileDialog& box)
{
    auto* edit = box.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = box.findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!edit || !list) return;
    // The user's own change is announced (textEdited) before the text is (textChanged); Qt's
    // rewrite of it happens inside the latter, so the text named by the former is the typed one.
    auto typed = std::make_shared<QString>();
    QObject::connect(edit, &QLineEdit::textEdited, &box, [typed](const QString& text) { *typed = text; });
    QObject::connect(edit, &QLineEdit::textChanged, &box, [edit, list, typed](const QString& text) {
        // Only the outer announcement of the user's change; a rewrite nested in it arrives first.
        if (typed->isNull() || text != *typed) return;
        *typed = QString();
        if (edit->hasFocus()) return;
        // The text first: setting it lets Qt select the typed file again, which is then dropped
        // with the rest, so that the dialog reads the name from the box.
        if (edit->text() != text) edit->setText(text);
        if (QItemSelectionModel* selection = list->selectionModel()) selection->clearSelection();
    });
}

} // namespace plat
