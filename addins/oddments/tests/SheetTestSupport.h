#pragma once
// Page tests run their scripts in a real sheet: opened modally, the script acting on the
// shown page, then cancelled.

#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertySheet.h"

#include <functional>

// Message boxes and other dialogs take their default answers again afterwards.
inline void RunInOpenSheet(plat::CPropertySheet& sheet, const std::function<void()>& script)
{
    const vlxtest::HookGuard guard;
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind == "property-sheet") {
            script();
            sheet.PressButton(plat::PSBTN_CANCEL);
        }
        return plat::IDCANCEL;
    });
    sheet.DoModal();
}
