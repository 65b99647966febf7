// The Qt message box behind plat::MessageBox, installed when this library loads.
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QMessageBox>
#include <QWidget>

namespace plat {
namespace {

// The icon is one number held in bits 4 to 7 of the style, not a set of flags, so the masked value
// is compared whole.
QMessageBox::Icon iconOf(uint32_t style)
{
    switch (style & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The flag set says which buttons exist but carries no order, so order[] lists them as first,
// second and third for the default-button index. NoButton fills the places a shorter set leaves
// over.
struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton order[3];
};

ButtonSet buttonsOf(uint32_t style)
{
    using B = QMessageBox;
    switch (style & 0xF) {
    case MB_OKCANCEL: return {B::Ok | B::Cancel, {B::Ok, B::Cancel, B::NoButton}};
    case MB_ABORTRETRYIGNORE: return {B::Abort | B::Retry | B::Ignore, {B::Abort, B::Retry, B::Ignore}};
    case MB_YESNOCANCEL: return {B::Yes | B::No | B::Cancel, {B::Yes, B::No, B::Cancel}};
    case MB_YESNO: return {B::Yes | B::No, {B::Yes, B::No, B::NoButton}};
    case MB_RETRYCANCEL: return {B::Retry | B::Cancel, {B::Retry, B::Cancel, B::NoButton}};
    default: return {B::Ok, {B::Ok, B::NoButton, B::NoButton}};
    }
}

// Anything that is not one of the listed buttons counts as a cancel, so the caller always gets one
// of the ID values.
int answerOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return IDOK;
    case QMessageBox::Cancel: return IDCANCEL;
    case QMessageBox::Abort: return IDABORT;
    case QMessageBox::Retry: return IDRETRY;
    case QMessageBox::Ignore: return IDIGNORE;
    case QMessageBox::Yes: return IDYES;
    case QMessageBox::No: return IDNO;
    default: return IDCANCEL;
    }
}

int showQtMessageBox(const MessageBoxRequest& request)
{
    const ButtonSet set = buttonsOf(request.style);
    QMessageBox box(iconOf(request.style), QString::fromStdString(request.caption),
                    QString::fromStdString(request.text), set.buttons, plat::WidgetFromHandle(request.owner));
    // Bits 8 and 9 number the default button from zero: 0x100 gives 1, which is No in a Yes/No
    // box. The field can also hold 3, one past the end of order[], so it is checked before use;
    // then, or on NoButton, Qt picks the default itself.
    const uint32_t defaultIndex = (request.style >> 8) & 0x3;
    if (defaultIndex < 3 && set.order[defaultIndex] != QMessageBox::NoButton)
        box.setDefaultButton(set.order[defaultIndex]);
    return answerOf(static_cast<QMessageBox::StandardButton>(box.exec()));
}

// The comma expression runs the installation while the library's static objects are initialised;
// the variable exists only to make that happen.
[[maybe_unused]] const bool presenterInstalled = (SetMessageBoxPresenter(showQtMessageBox), true);

} // namespace
} // namespace plat
