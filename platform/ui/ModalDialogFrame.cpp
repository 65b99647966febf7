#include "platform/ui/ModalDialogFrame.h"

#include "platform/ui/DialogKeys.h"
#include "platform/ui/MnemonicLabels.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QMetaObject>
#include <QScreen>

#include <algorithm>

namespace plat {

namespace {

// Brings a minimised dialog back: the window manager may offer minimising by a key or a
// menu even without a button.
class RestoreWhenMinimised : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange) {
            auto* dialog = static_cast<QDialog*>(watched);
            if (dialog->windowState() & Qt::WindowMinimized)
                QMetaObject::invokeMethod(
                    dialog, [dialog] { dialog->setWindowState(dialog->windowState() & ~Qt::WindowMinimized); },
                    Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }
};

// Window managers draw titles in a larger bold face than the dialog's own and cut a title
// wider than the room beside their icon and buttons, so the room asked for is generous.
void WidenForTitle(QDialog* dialog)
{
    QFont font = dialog->font();
    font.setBold(true);
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() * 1.25);
    else font.setPixelSize(font.pixelSize() * 5 / 4);
    const QFontMetrics metrics(font);
    int needed = metrics.horizontalAdvance(dialog->windowTitle()) + 6 * metrics.height();
    if (const QScreen* screen = dialog->screen())
        needed = std::min(needed, screen->availableGeometry().width() * 4 / 5);
    const QSize hint = dialog->sizeHint();
    const QSize size = dialog->testAttribute(Qt::WA_Resized) ? dialog->size() : hint;
    if (needed > size.width()) dialog->resize(needed, std::max(size.height(), hint.height()));
}

} // namespace

void FrameModalDialog(QDialog* dialog)
{
    if (!dialog) return;
    if (!dialog->property("vlxModalFrame").toBool()) {
        // A dialog that can be maximised (a resizable viewer) keeps that button.
        const Qt::WindowFlags maximise = dialog->windowFlags() & Qt::WindowMaximizeButtonHint;
        dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint | maximise);
        dialog->installEventFilter(new RestoreWhenMinimised(dialog));
        dialog->setProperty("vlxModalFrame", true);
    }
    InstallDialogKeys(dialog);
    ConnectMnemonicLabels(dialog);
    WidenForTitle(dialog);
}

} // namespace plat
