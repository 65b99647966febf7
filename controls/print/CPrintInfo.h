#pragma once
// What one print job or one preview carries: its print dialog block, the printer context
// made from it, and the page being worked on.

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Geometry.h"
#include "platform/print/PrintDialog.h"

#include <memory>

struct CPrintInfo {
    std::unique_ptr<plat::PrintDialog> m_pPD = std::make_unique<plat::PrintDialog>();
    // The printer context of the block (a printer for a job, its information context for
    // a preview); none until the dialog or the stored settings give one.
    std::unique_ptr<plat::DeviceContext> m_dc;
    bool m_bPreview = false;
    bool m_bDirect = false;
    bool m_bContinuePrinting = true;
    unsigned m_nCurPage = 1;
    unsigned m_nNumPreviewPages = 0;
    plat::Rect m_rectDraw;
};
