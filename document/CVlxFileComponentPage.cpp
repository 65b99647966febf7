// The paper of the document and the document background.

#include "document/CVlxFileComponent.h"

#include <utility>

HRESULT CVlxFileComponent::GetOrientation(int16_t* orientation)
{
    if (orientation) *orientation = state_.orientation;
    return S_OK;
}

// The state keeps the paper as it lies, so a change between portrait and landscape turns it.
HRESULT CVlxFileComponent::SetOrientation(int16_t orientation)
{
    if ((orientation == 2) != (state_.orientation == 2)) std::swap(state_.paperWidth, state_.paperHeight);
    state_.orientation = orientation;
    return S_OK;
}

HRESULT CVlxFileComponent::GetPageSize(LONG* width, LONG* height)
{
    if (width) *width = state_.paperWidth;
    if (height) *height = state_.paperHeight;
    return S_OK;
}

// Callers give the paper in portrait order; landscape lies it on its side.
HRESULT CVlxFileComponent::SetPageSize(LONG width, LONG height)
{
    state_.paperWidth = width;
    state_.paperHeight = height;
    if (state_.orientation == 2) std::swap(state_.paperWidth, state_.paperHeight);
    return S_OK;
}

HRESULT CVlxFileComponent::GetPaperCode(LONG* out)
{
    if (out) *out = state_.paperCode;
    return S_OK;
}

HRESULT CVlxFileComponent::SetPaperCode(LONG code)
{
    state_.paperCode = code;
    return S_OK;
}

HRESULT CVlxFileComponent::GetPrintScale(double* out)
{
    if (out) *out = state_.printScale;
    return S_OK;
}

HRESULT CVlxFileComponent::GetDocBackground(BackgroundBlock* out)
{
    if (!out) return E_FAIL;
    *out = state_.background.Block();
    return S_OK;
}

HRESULT CVlxFileComponent::SetDocBackground(const BackgroundBlock* in)
{
    if (!in) return E_FAIL;
    state_.background.SetFromCaller(*in);
    return S_OK;
}
