#include "platform/core/DialogHook.h"

#include "platform/core/ModalState.h"

#include <QCoreApplication>
#include <QDebug>

#include <iterator>

namespace plat {
namespace {

MessageBoxHook& messageBoxHook()
{
    static MessageBoxHook hook;
    return hook;
}

MessageBoxHook& messageBoxPresenter()
{
    static MessageBoxHook presenter;
    return presenter;
}

ModalHook& modalHook()
{
    static ModalHook hook;
    return hook;
}

// The button Enter would press: the style's button set, then its MB_DEFBUTTONn choice
// (the first button when the set has no such button).
int defaultAnswer(uint32_t style)
{
    static constexpr int buttons[][3] = {
        {IDOK, 0, 0},     {IDOK, IDCANCEL, 0},    {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL},
        {IDYES, IDNO, 0}, {IDRETRY, IDCANCEL, 0},
    };
    const uint32_t set = style & 0xF;
    if (set >= std::size(buttons)) return IDOK;
    const uint32_t index = (style >> 8) & 0x3;
    const int chosen = index < 3 ? buttons[set][index] : 0;
    return chosen ? chosen : buttons[set][0];
}

// A message box needs a widgets application; a headless process may still have the widgets
// library loaded through a component it uses.
bool canPresent()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return messageBoxPresenter() && app && app->inherits("QApplication");
}

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) { messageBoxHook() = std::move(hook); }
MessageBoxHook GetMessageBoxHook() { return messageBoxHook(); }
void SetModalHook(ModalHook hook) { modalHook() = std::move(hook); }
void SetMessageBoxPresenter(MessageBoxHook presenter) { messageBoxPresenter() = std::move(presenter); }

int MessageBox(HWND owner, const std::string& text, const std::string& caption, uint32_t style)
{
    const MessageBoxRequest request{owner, text, caption, style};
    if (messageBoxHook() || canPresent()) {
        const ModalStateScope modal(owner);
        return messageBoxHook() ? messageBoxHook()(request) : messageBoxPresenter()(request);
    }
    qWarning().noquote() << QString::fromStdString(caption) << ":" << QString::fromStdString(text);
    return defaultAnswer(style);
}

int RunModal(const std::string& kind, void* dialog, const std::function<int()>& run, HWND owner)
{
    const ModalStateScope modal(owner);
    return RunHooked(kind, dialog, run);
}

int RunHooked(const std::string& kind, void* dialog, const std::function<int()>& run)
{
    if (modalHook()) return modalHook()(ModalRequest{kind, dialog});
    return run();
}

} // namespace plat
