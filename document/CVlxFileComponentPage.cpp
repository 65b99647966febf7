// The paper of the document and the document background.

#include "document/CVlxFileComponent.h"

#include <utility>

HRESULT CVlxFileComponent::GetOrientation(int16_t* orientation)
{
    if (orientation) *orientation = m_state.orientation;
    return S_OK;
}

// The state keeps the paper as it lies, so a change between portrait and landscape turns it.
HRESULT CVlxFileComponent::SetOrientation(int16_t orientation)
{
    if ((orientation == 2) != (m_state.orientation == 2)) std::swap(m_state.paperWidth, m_state.paperHeight);
    m_state.orientation = orientation;
    return S_OK;
}

HRESULT CVlxFileComponent::GetPageSize(LONG* width, LONG* height)
{
    if (width) *width = m_state.paperWidth;
    if (height) *height = m_state.paperHeight;
    return S_OK;
}

// Callers give the paper in portrait order; landscape lies it on its side.
HRESULT CVlxFileComponent::SetPageSize(LONG width, LONG height)
{
    m_state.paperWidth = width;
    m_state.paperHeight = height;
    if (m_state.orientation == 2) std::swap(m_state.paperWidth, m_state.paperHeight);
    return S_OK;
}

HRESULT CVlxFileComponent::GetPaperCode(LONG* out)
{
    if (out) *out = m_state.paperCode;
    return S_OK;
}

HRESULT CVlxFileComponent::SetPaperCode(LONG code)
{
    m_state.paperCode = code;
    return S_OK;
}

HRESULT CVlxFileComponent::GetPrintScale(double* out)
{
    if (out) *out = m_state.printScale;
    return S_OK;
}

HRESULT CVlxFileComponent::GetDocBackground(BackgroundBlock* out)
{
    if (!out) return E_FAIL;
    *out = m_state.background.Block();
    return S_OK;
}

HRESULT CVlxFileComponent::SetDocBackground(const BackgroundBlock* in)
{
    if (!in) return E_FAIL;
    m_state.background.SetFromCaller(*in);
    return S_OK;
}
