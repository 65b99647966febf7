/*
 * Pairs each change to a device context with its reversal in a destructor. The pen must go before
 * the context it was selected into, so declare it after the context in the same scope.
 */
#include "designer/view/ViewFeedbackDC.h"

#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/GdiObjects.h"

ViewFeedbackDC::ViewFeedbackDC(CVellumixView* view, IFileComponent* document) : m_document(document)
{
    if (!view || !document) return;
    m_dc = view->GetClientDC();
    if (!m_dc) return;
    m_client = view->GetClientRect();
    // Dropping the context here keeps the destructor from restoring a state that was never
    // prepared.
    if (FAILED(document->PrepareViewDC(m_dc.get(), &m_saved))) m_dc.reset();
}

ViewFeedbackDC::~ViewFeedbackDC()
{
    if (m_dc) m_document->RestoreViewDC(m_dc.get(), &m_saved);
}

plat::Rect ViewFeedbackDC::ClientLogical() const
{
    plat::Rect r = m_client;
    if (m_dc) m_dc->DPtoLP(&r);
    // The mapping may turn an axis over, so the edges are put in order again.
    return r.Normalized();
}

XorFeedbackPen::XorFeedbackPen(plat::DeviceContext* dc, int style) : m_dc(dc), m_pen(std::make_unique<plat::Pen>())
{
    if (!m_dc) return;
    m_pen->CreatePen(style, 0, 0x808080);
    m_oldPen = m_dc->SelectObject(m_pen.get());
    m_oldRop = m_dc->SetROP2(plat::R2_XORPEN);
    m_oldBkMode = m_dc->SetBkMode(plat::TRANSPARENT);
}

XorFeedbackPen::~XorFeedbackPen()
{
    if (!m_dc) return;
    m_dc->SetBkMode(m_oldBkMode);
    m_dc->SetROP2(m_oldRop);
    m_dc->SelectObject(m_oldPen);
}
