/*
 * Holds one replaceable source of page bits; the function-local static is constructed on first
 * use, whatever the initialisation order.
 */
#include "designer/model/AddInPageBits.h"

namespace {
AddInPageBitsSource& PageBitsSource()
{
    static AddInPageBitsSource source;
    return source;
}
} // namespace

void SetAddInPageBitsSource(AddInPageBitsSource source) { PageBitsSource() = std::move(source); }

uint32_t AddInPageBits(const GUID& server, const GUID& kind)
{
    return PageBitsSource() ? PageBitsSource()(server, kind) : 0;
}
