#pragma once
// The form info kind's part of the server object: a running number of the filled form
// (form page, repeated page, printing page or record set). It keeps only its choice; the
// hosting external text object keeps the rectangle, border, text and number format. In
// fill-in mode each drawing and export writes the number of the moment into the host's
// text and renders that text; in design mode the object draws nothing itself.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "common/KeptRichTextRenderer.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ErrorSource.h"

struct IObjComponent;
struct IRectStyle;
struct ITextObject;

class CFormInfoKind : public CAddInKindPart<IFormInfoAddIn> {
public:
    // sharedDocument: the object's second document reference; lastError: the object's record
    // of why its last load failed.
    CFormInfoKind(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>* sharedDocument,
                  plat::com::LastError& lastError);

    HRESULT InitNew(LONG, LONG, LONG, LONG, plat::HGLOBAL) override { return E_FAIL; }
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    BOOL HitTest(LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG mode) override;

    HRESULT GetFormInfoKind(FormInfoKind* out) override;
    HRESULT SetFormInfoKind(const FormInfoKind* in) override;
    HRESULT GetFormInfoAttributes(FormInfoKind* kind, TextFormat* textFormat) override;
    HRESULT SetFormInfoAttributes(const FormInfoKind* kind, const TextFormat* textFormat) override;

    // Renders the number into the host's text rectangle; nothing without the host's core,
    // text, rectangle or line interfaces.
    void DrawFormInfo(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy);

private:
    plat::ComPtr<IObjComponent> HostComponent() const;
    plat::ComPtr<ITextObject> HostText() const;
    plat::ComPtr<IRectStyle> HostRectStyle() const;
    // The host's text format (the preset when the host lends none).
    TextFormat HostTextFormat(ITextObject* text) const;
    // The number of the moment, formatted with the host text's number format, written into
    // the host's text.
    void WriteNumberIntoHost(ITextObject* text, const TextFormat& format);

    FormInfoKind m_choice;
    plat::com::LastError& m_lastError;
    KeptRichTextRenderers m_renderers;
};
