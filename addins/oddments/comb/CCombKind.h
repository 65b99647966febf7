#pragma once
// The comb kind's part of the server object: a row of boxed cells laid over the host's
// rectangle, each showing a fixed text or its share of the field value. The host lends
// the outer rectangle, border, fill and text format; the comb owns only its cells.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/comb/CombExportState.h"
#include "addins/oddments/comb/CombLayout.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ErrorSource.h"

#include <memory>
#include <optional>
#include <string>

struct CreationFeedback;
struct IObjComponent;
struct ILineFill;
struct IRectStyle;
struct ITextObject;
class CCombFillWnd;

class CCombKind : public CAddInKindPart<IComboTextAddIn> {
public:
    CCombKind(plat::com::ObjectBase& outer, plat::ComPtr<IFileComponent>& sharedDocument,
              plat::com::LastError& lastError);
    ~CCombKind();

    HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) override;
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawShadow(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* other) override;
    HRESULT GetInvalidateRect(plat::Rect* out) override;
    HRESULT MoveBy(LONG dx, LONG dy) override;
    HRESULT GetBoundingRect(plat::Rect* out) override;
    HRESULT DrawMoveImage(plat::DeviceContext* dc, LONG dx, LONG dy, BOOL xorMode, plat::Rect* updateRect,
                          RulerMark** marks, LONG* markCount) override;
    BOOL HitTest(LONG x, LONG y) override;
    BOOL SetHandleCursor(LONG handle) override;
    HRESULT BeginTrack(LONG handle, uint8_t* flags, LONG* cx, LONG* cy, LONG* x1, LONG* y1, LONG* x2,
                       LONG* y2) override;
    BOOL TrackTo(LONG handle, LONG x0, LONG y0, LONG x, LONG y, uint8_t* flags, LONG* cx, LONG* cy) override;
    HRESULT AdjustTrackPoint(LONG handle, LONG* xOut, LONG* yOut, LONG x, LONG y) override;
    HRESULT SetHandlePoint(LONG handle, LONG x, LONG y) override;
    HRESULT DrawTrackImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect,
                           RulerMark** marks, LONG* markCount) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    LONG GetHandleCount() override;
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    BOOL DrawHandles(plat::DeviceContext* dc, LONG state) override;
    BOOL OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId) override;
    BOOL IsFillInField() override;
    BOOL CreateFillInWindow(UINT ctrlId) override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT InitFromObject(IUnknown* source) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG context) override;

    HRESULT GetCombStyle(uint8_t* lineStyle, uint8_t* fill, uint8_t* rectBlock, uint8_t* textFormat, std::string* text,
                         VlxPtrList* cells) override;
    HRESULT SetCombStyle(const uint8_t* lineStyle, const uint8_t* fill, const uint8_t* rectBlock,
                         const uint8_t* textFormat, const std::string* text, VlxPtrList* cells) override;
    HRESULT GetCombCells(VlxPtrList* cells) override;

    // The creation tracker the library's creation calls reach while a comb is created;
    // mode 0 press-drag-release, 1 click-move-click.
    LONG CombCreateButtonDown(LONG x, LONG y, CreationFeedback* feedback, LONG mode);
    HRESULT CombCreateMouseMove(LONG x, LONG y, CreationFeedback* feedback);
    plat::HGLOBAL CombCreateFinish();
    // The XOR band of the tracker: the rectangle and the separators creation would make.
    void DrawCombRubberBand(plat::DeviceContext* dc) const;

    const CombCells& Cells() const { return m_cells; }
    // The part of the field value cell index shows; empty without a host.
    std::string GetCombCellText(int index, bool useRecordIndex) const;
    // Bytes of the value the non-prefill cells before index take.
    int GetCombTextStart(int index) const;
    // The fill-in window's painting: the comb into an off-screen picture of the view's client
    // area, copied to dc in one block. FALSE when the picture or a host interface is missing.
    BOOL PaintCombBuffered(plat::DeviceContext* dc, BOOL useFillInText, LONG dx, LONG dy);

private:
    plat::ComPtr<IObjComponent> HostComponent() const;
    plat::ComPtr<IRectStyle> HostRectStyle() const;
    plat::ComPtr<ILineFill> HostLineFill() const;
    plat::ComPtr<ITextObject> HostText() const;
    std::optional<plat::Rect> GetCombHostRect() const;
    TextFormat HostTextFormat() const;
    int16_t WorkingMode() const;
    bool FillOutDisplay(const plat::DeviceContext* dc) const;
    bool FillOutPrinting(const plat::DeviceContext* dc) const;
    void SetFillInFlag(IObjComponent* component) const;
    void AddPendingPaintOfRect(plat::Rect r, LONG grow, plat::Rect* updateRect) const;
    LONG LargestCellLineWidth() const;
    void CopyCellsTo(VlxPtrList* cells) const;
    // The export state for exportData: kept from an earlier call on it unless fresh is set,
    // else read from the host; null when the host lends too little to export.
    const CombExportState* ExportStateFor(IDispatch* exportData, bool fresh);

    // Drawing (CCombKindDraw.cpp).
    void DrawComb(plat::DeviceContext* dc, LONG dx, LONG dy, bool washed);
    void DrawCombCells(plat::DeviceContext* dc, LONG dx, LONG dy, bool washed, bool fromFillInWindow);
    struct CellPass;
    void DrawCombCellFill(int index, const CellPass& pass);
    void DrawCombCellBorder(int index, const CellPass& pass);
    void DrawCombCellText(int index, const CellPass& pass);
    void DrawCombTrackOutline(plat::DeviceContext* dc, const plat::Rect& r);
    // Draws the creation band over the creation document's view, showing or removing it.
    void ToggleCombRubberBand();

    CombCells m_cells;
    plat::ComPtr<IFileComponent>& m_secondDocument;
    plat::com::LastError& m_lastError;
    std::unique_ptr<CCombFillWnd> m_fillWindow;
    // Creation tracker.
    plat::Point m_trackStart;
    plat::Point m_trackCurrent;
    bool m_secondClick = false;
    bool m_bandShown = false;
    std::optional<CombExportState> m_export;
};
