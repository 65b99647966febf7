/*
 * Shows Qt's colour box for a ColorDialog and converts between COLORREF and QColor. DoModal hands
 * RunModal a callback that opens the box, and the caller's fields change only when the box is
 * accepted.
 */
#include "platform/ui/ColorDialog.h"

#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QColorDialog>

namespace plat {
namespace {

// Red is the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
QColor ToQColor(COLORREF color) { return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF); }

COLORREF ToColorRef(const QColor& color)
{
    return static_cast<COLORREF>(color.red()) | (static_cast<COLORREF>(color.green()) << 8) |
           (static_cast<COLORREF>(color.blue()) << 16);
}

int RunQtDialog(ColorDialog& dialog)
{
    // Qt keeps custom colours in storage shared by its colour dialogs, so the caller's are loaded
    // before the box is built.
    for (int i = 0; i < static_cast<int>(dialog.customColors.size()); ++i) {
        QColorDialog::setCustomColor(i, ToQColor(dialog.customColors[i]));
    }
    QColorDialog box((dialog.flags & CC_RGBINIT) ? ToQColor(dialog.color) : QColor(Qt::black),
                     WidgetFromHandle(dialog.owner));
    // Cancelling keeps the caller's colour and custom colours.
    if (box.exec() != QDialog::Accepted) return IDCANCEL;
    for (int i = 0; i < static_cast<int>(dialog.customColors.size()); ++i) {
        dialog.customColors[i] = ToColorRef(QColorDialog::customColor(i));
    }
    dialog.color = ToColorRef(box.selectedColor());
    return IDOK;
}

} // namespace

int ColorDialog::DoModal()
{
    // Any answer other than IDOK counts as a cancel.
    return RunModal(
               "color", this, [this] { return RunQtDialog(*this); }, owner) == IDOK
               ? IDOK
               : IDCANCEL;
}

} // namespace plat
