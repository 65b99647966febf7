// The colour slots objects ask the document for.

#include "document/CVlxFileComponent.h"

#include "document/FormColours.h"

// The caller's colour is both input and result, replaced in place.
HRESULT CVlxFileComponent::LightenColor(COLORREF* colour)
{
    if (!colour) return E_FAIL;
    *colour = form_colours::Lightened(*colour);
    return S_OK;
}

HRESULT CVlxFileComponent::GetFillAreaColor(COLORREF* colour)
{
    if (!colour) return E_FAIL;
    *colour = form_colours::FillArea(*colour);
    return S_OK;
}

// Unlike the two slots above, this one ignores the incoming value, so out may be uninitialised.
HRESULT CVlxFileComponent::GetShadowColor(COLORREF* out)
{
    if (!out) return E_FAIL;
    *out = form_colours::Shadow();
    return S_OK;
}
