#pragma once
// The date kind's part of the server object: a field whose value, eight digits of year,
// month and day, is shown in a date picture with the number format's prefix and suffix,
// and entered through the date fill-in window and its calendar. The host lends the
// rectangle, border, text format and text; the kind owns only its picture.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/date/DateRecord.h"
#include "common/KeptRichTextRenderer.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ErrorSource.h"

#include <memory>
#include <optional>
#include <string>

struct IObjComponent;
struct ILineFill;
struct IRectStyle;
struct ITextObject;
class CDateFillWnd;

class CDateKind : public CAddInKindPart<IDateAddIn> {
public:
    CDateKind(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>& sharedDocument,
              plat::com::LastError& lastError);
    ~CDateKind();

    HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) override;
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    BOOL HitTest(LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    BOOL OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId) override;
    BOOL IsFillInField() override { return TRUE; }
    BOOL CreateFillInWindow(UINT ctrlId) override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG mode) override;

    HRESULT GetDateFormat(uint8_t* rec) override;
    HRESULT SetDateFormat(const uint8_t* rec) override;
    HRESULT GetDateAttributes(uint8_t* rec, uint8_t* textFormat) override;
    HRESULT SetDateAttributes(const uint8_t* rec, const uint8_t* textFormat) override;

    const DateRecord& Record() const { return m_record; }
    // The value as the object shows it: in its picture, or through the number format of
    // the host's text when it has none.
    std::string DisplayedText() const;
    CDateFillWnd& FillWindow() { return *m_fillWindow; }

    plat::ComPtr<IObjComponent> HostComponent() const;
    plat::ComPtr<ITextObject> HostText() const;
    TextFormat HostTextFormat() const;
    int16_t WorkingMode() const;

private:
    plat::ComPtr<IRectStyle> HostRectStyle() const;
    plat::ComPtr<ILineFill> HostLineFill() const;
    // The host's rectangle (normalised) and border width; nothing without the interfaces.
    std::optional<plat::Rect> HostRect(LONG* lineWidth) const;

    // Drawing steps (CDateKindDraw.cpp).
    void DrawHighlight(plat::DeviceContext* dc, const plat::Rect& area, const TextFormat& format) const;
    void DrawPrinted(plat::DeviceContext* dc, ITextObject* text, const TextFormat& format, const plat::Rect& area,
                     const std::string& shown);
    void DrawOnScreen(plat::DeviceContext* dc, ITextObject* text, const TextFormat& format, const plat::Rect& area,
                      const std::string& shown);

    DateRecord m_record;
    plat::com::LastError& m_lastError;
    std::unique_ptr<CDateFillWnd> m_fillWindow;
    KeptRichTextRenderers m_renderers;
};
