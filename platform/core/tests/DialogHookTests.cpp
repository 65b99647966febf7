#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

using namespace plat;

// A process without the widgets library (a headless tool) must not block on a message box.
TEST(DialogHook, WithoutHookOrPresenterAMessageBoxTakesItsDefaultButton)
{
    vlxtest::HookGuard guard;
    SetMessageBoxHook(nullptr);
    SetMessageBoxPresenter(nullptr);
    const struct {
        uint32_t style;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_YESNO | MB_DEFBUTTON3, IDYES}, // no third button: the first
        {MB_RETRYCANCEL | 0x300, IDRETRY}, // a fourth default button never exists
    };
    for (const auto& c : cases)
        EXPECT_EQ(MessageBox(nullptr, "Saved.", "Vellumix", c.style), c.answer) << std::hex << c.style;
}
