#include "platform/ui/ClientDC.h"

#include "platform/gdi/DeviceContext.h"

#include <unordered_map>

namespace plat {

namespace {
// Windows live on the GUI thread, so their lenders do too.
std::unordered_map<const Window*, ClientDCSource>& Sources()
{
    static std::unordered_map<const Window*, ClientDCSource> sources;
    return sources;
}
} // namespace

void SetClientDCSource(const Window* window, ClientDCSource source)
{
    if (!window) return;
    if (source) Sources()[window] = std::move(source);
    else Sources().erase(window);
}

std::unique_ptr<DeviceContext> ClientDCOf(const Window* window)
{
    const auto found = Sources().find(window);
    return found == Sources().end() ? nullptr : found->second();
}

} // namespace plat
