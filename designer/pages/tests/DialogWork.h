#pragma once
// Working the designer's dialogs from a test: each dialog kind shown runs the test's work
// on the real widgets, which answers the run; keys go to a widget as a user's would.

#include "designer/pages/CQorDialog.h"
#include "platform/core/DialogHook.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <map>
#include <string>

namespace dlgtest {

using DialogWork = std::function<int(CQorDialog&)>;

// Each listed kind runs its work on the dialog; every other modal run is cancelled.
inline void WorkDialogs(std::map<std::string, DialogWork> works)
{
    plat::SetModalHook([works](const plat::ModalRequest& request) -> int {
        const auto found = works.find(request.kind);
        if (found == works.end()) return plat::IDCANCEL;
        return found->second(*static_cast<CQorDialog*>(request.dialog));
    });
}

// Presses OK; IDOK when the dialog closed, IDCANCEL when it refused and stays open.
inline int PressOkAndAnswer(CQorDialog& dialog)
{
    dialog.PressOk();
    return dialog.Dialog()->result() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
}

inline void SendKey(QWidget* widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
}

// The in-place editor a view opened.
inline QLineEdit* OpenEditorOf(QWidget* view) { return view->findChild<QLineEdit*>(); }

// Types text into view's open editor and ends the edit with key (Return stores it, Escape
// drops it).
inline void EndEdit(QWidget* view, const QString& text, int key)
{
    QLineEdit* editor = OpenEditorOf(view);
    if (!editor) return;
    editor->setText(text);
    SendKey(editor, key);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace dlgtest
