#include "services/image/PicturaStrings.h"

#include "platform/core/ModuleState.h"

namespace {

// Registered on first use, so that a program linking the library statically has it too.
void RegisterStrings()
{
    static const plat::ModuleStrings strings(
        "Pictura", {
                       {IDS_IMAGE_FILTER, "Windows Bitmap(*.bmp)|*.bmp|Jpeg file(*.jpg)|*.jpg|All Files (*.*)|*.*||"},
                       {IDS_SELECT_IMAGE, "Select Image"},
                   });
}

} // namespace

std::string PicturaString(uint32_t id)
{
    RegisterStrings();
    return plat::LoadString(id);
}
