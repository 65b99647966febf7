/*
 * Holds share one static record of a count and the saved option, so only the count's moves from 0
 * to 1 and from 1 to 0 touch the component's setting.
 */
#include "designer/view/commands/QuickViewHold.h"

#include "document/api/IFileComponent.h"

namespace {

struct QuickViewHolders {
    int count = 0;
    BOOL saved = FALSE;
};

QuickViewHolders& Holders()
{
    static QuickViewHolders holders;
    return holders;
}

} // namespace

QuickViewHold::~QuickViewHold() { Release(); }

void QuickViewHold::Take(IFileComponent* component)
{
    if (m_component || !component) return;
    m_component = component;
    m_component->AddRef();
    QuickViewHolders& holders = Holders();
    if (holders.count++ == 0) {
        holders.saved = m_component->GetQuickView();
        m_component->SetQuickView(FALSE);
    }
}

void QuickViewHold::Release()
{
    if (!m_component) return;
    QuickViewHolders& holders = Holders();
    // With two holds the count goes 2, 1, 0, and only the second release restores. The option is
    // set before the reference is given up, while the component is still sure to exist.
    if (--holders.count == 0) m_component->SetQuickView(holders.saved);
    m_component->Release();
    m_component = nullptr;
}
