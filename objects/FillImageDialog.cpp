#include "objects/FillImageDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QDialog>
#include <QPushButton>

namespace {

// Dialog units of the layout to pixels (the dialog font's average character is about 7 by
// 15 pixels: 4 horizontal and 8 vertical units each).
QRect FromDialogUnits(int x, int y, int width, int height)
{
    auto px = [](int units) { return units * 7 / 4; };
    auto py = [](int units) { return units * 15 / 8; };
    return {px(x), py(y), px(width), py(height)};
}

int RunQtDialog(plat::HWND owner)
{
    QDialog dialog(plat::WidgetFromHandle(owner));
    dialog.setWindowTitle(QStringLiteral("Fill Image"));
    dialog.setFixedSize(FromDialogUnits(0, 0, 174, 54).size());
    struct Choice {
        const char* text;
        int id;
        int x, y;
    };
    const Choice choices[] = {{"&File...", FillImageDialog::kChooseFile, 9, 9},
                              {"&TWAIN", FillImageDialog::kChooseScanner, 62, 9},
                              {"&None", FillImageDialog::kChooseNone, 115, 9},
                              {"&Cancel", plat::IDCANCEL, 115, 31}};
    for (const Choice& choice : choices) {
        auto* button = new QPushButton(QString::fromUtf8(choice.text), &dialog);
        button->setGeometry(FromDialogUnits(choice.x, choice.y, 50, 14));
        if (choice.id == FillImageDialog::kChooseFile) button->setDefault(true);
        const int id = choice.id;
        QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, id] { dialog.done(id); });
    }
    const int result = dialog.exec();
    // Closing the window counts as "&Cancel".
    return result == QDialog::Rejected ? plat::IDCANCEL : result;
}

} // namespace

int FillImageDialog::DoModal()
{
    const int result = plat::RunModal(kModalKind, this, [this] { return RunQtDialog(m_owner); });
    switch (result) {
    case kChooseFile:
    case kChooseScanner:
    case kChooseNone: return result;
    default: return plat::IDCANCEL;
    }
}
