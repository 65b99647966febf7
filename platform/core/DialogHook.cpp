#include "platform/core/DialogHook.h"

#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace plat {
namespace {

MessageBoxHook& messageBoxHook()
{
    static MessageBoxHook hook;
    return hook;
}

ModalHook& modalHook()
{
    static ModalHook hook;
    return hook;
}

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
                    QString::fromStdString(request.text), set.buttons,
                    plat::WidgetFromHandle(request.owner));
    const int defaultIndex = (request.style >> 8) & 0x3;
    if (set.order[defaultIndex] != QMessageBox::NoButton) box.setDefaultButton(set.order[defaultIndex]);
    return answerOf(static_cast<QMessageBox::StandardButton>(box.exec()));
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook() = std::move(hook); }
void SetModalHook(ModalHook hook) { modalHook() = std::move(hook); }

int MessageBox(HWND owner, const std::string& text, const std::string& caption, uint32_t style)
{
    const MessageBoxRequest request{owner, text, caption, style};
    if (messageBoxHook()) return messageBoxHook()(request);
    return showQtMessageBox(request);
}

int RunModal(const std::string& kind, void* dialog, const std::function<int()>& run)
{
    if (modalHook()) return modalHook()(ModalRequest{kind, dialog});
    return run();
}

} // namespace plat
