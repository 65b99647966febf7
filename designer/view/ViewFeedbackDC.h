#pragma once
// A context on the view's client area prepared with the document's view mapping (logical
// units are document units), restored when it goes; for exclusive-or feedback outside
// painting.

#include "document/api/DCState.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <memory>

struct IFileComponent;
class CVellumixView;

class ViewFeedbackDC {
public:
    ViewFeedbackDC(CVellumixView* view, IFileComponent* document);
    ~ViewFeedbackDC();
    ViewFeedbackDC(const ViewFeedbackDC&) = delete;
    ViewFeedbackDC& operator=(const ViewFeedbackDC&) = delete;

    plat::DeviceContext* get() const { return m_dc.get(); }
    explicit operator bool() const { return m_dc != nullptr; }
    // The view's client rectangle in logical units.
    plat::Rect ClientLogical() const;

private:
    IFileComponent* m_document;
    std::unique_ptr<plat::DeviceContext> m_dc;
    DCState m_saved;
    plat::Rect m_client;
};

// The exclusive-or pen of tool feedback: solid, width 0, 0x808080.
class XorFeedbackPen {
public:
    explicit XorFeedbackPen(plat::DeviceContext* dc, int style = 0);
    ~XorFeedbackPen();
    XorFeedbackPen(const XorFeedbackPen&) = delete;
    XorFeedbackPen& operator=(const XorFeedbackPen&) = delete;

private:
    plat::DeviceContext* m_dc;
    std::unique_ptr<plat::Pen> m_pen;
    plat::Pen* m_oldPen = nullptr;
    int m_oldRop = 0;
    int m_oldBkMode = 0;
};
