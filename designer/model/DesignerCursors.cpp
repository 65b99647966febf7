#include "designer/model/DesignerCursors.h"

namespace {
std::function<plat::HCURSOR(int)>& CursorLoader()
{
    static std::function<plat::HCURSOR(int)> loader;
    return loader;
}
} // namespace

void SetDesignerCursorLoader(std::function<plat::HCURSOR(int id)> loader) { CursorLoader() = std::move(loader); }

plat::HCURSOR LoadDesignerCursor(int id)
{
    if (CursorLoader()) {
        if (const plat::HCURSOR cursor = CursorLoader()(id)) return cursor;
    }
    return plat::LoadStandardCursor(id == kMoveCursor ? plat::IDC_SIZEALL : plat::IDC_CROSS);
}
