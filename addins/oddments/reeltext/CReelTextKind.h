#pragma once
// The rotated-text kind's part of the server object: a box of text turned to any angle.
// The hosting external text object keeps the text, its format, the border and the fill;
// this part keeps the eight box points, the angle, the Fit Text flag and the display
// lines the in-place editor last laid the text out in.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/reeltext/ReelTextGeometry.h"
#include "addins/oddments/reeltext/ReelTextRecord.h"
#include "platform/com/ErrorSource.h"

#include <memory>
#include <string>
#include <vector>

struct ILineFill;
struct IObjComponent;
struct ITextObject;
class CReelTextEditWnd;

class CReelTextKind : public CAddInKindPart<IReelTextAddIn> {
public:
    // lastError: the object's record of why its last load failed.
    CReelTextKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);
    ~CReelTextKind();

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
    LONG GetHandleCount() override { return 8; }
    HRESULT GetHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    BOOL DrawHandles(plat::DeviceContext*, LONG) override { return FALSE; }
    BOOL OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId) override;
    BOOL CreateFillInWindow(UINT ctrlId) override;
    LONG GetRotateHandleCount() override { return 2; }
    HRESULT GetRotateHandle(LONG index, LONG* id, LONG* x, LONG* y, LONG* reserved) override;
    HRESULT GetRotateCenter(LONG* x, LONG* y) override;
    HRESULT DrawRotateImage(plat::DeviceContext* dc, LONG handle, LONG x, LONG y, plat::Rect* updateRect) override;
    HRESULT Rotate(LONG handle, LONG x, LONG y) override;
    HRESULT InitFromObject(IUnknown* source) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG context) override;

    HRESULT GetReelTextAttributes(uint8_t* attributes, std::string* text, plat::Point* points, LONG* angle,
                                  LONG* fitText, std::vector<std::string>* lines) override;
    HRESULT SetReelTextAttributes(const uint8_t* attributes, const char* text, const plat::Point* points, LONG angle,
                                  LONG fitText) override;
    HRESULT GetText(std::string* text) override;
    LONG GetAngle() override;
    HRESULT GetOrigin(plat::Point* origin) override;
    LONG GetBoxWidth() override { return ReelBoxWidth(m_corners); }
    LONG GetBoxHeight() override { return ReelBoxHeight(m_corners); }
    BOOL GetFitText() override { return m_fitText ? TRUE : FALSE; }

    const ReelTextBox& Corners() const { return m_corners; }
    double Angle() const { return m_angle; }

private:
    plat::ComPtr<IObjComponent> HostComponent() const;
    plat::ComPtr<ITextObject> HostText() const;
    plat::ComPtr<ILineFill> HostLineFill() const;
    TextFormat HostTextFormat() const;
    int16_t WorkingMode() const;
    // The attribute record from the host over the defaults; the text too when asked.
    ReelTextAttributes TextAttributes(std::string* text) const;
    void ApplyTextAttributes(const ReelTextAttributes& record, const std::string& text);
    // The box drawn from record into dc; the object's points or the caller's.
    void DrawBox(plat::DeviceContext* dc, const ReelTextAttributes& record, const std::string& text,
                 const ReelTextBox& points);
    // Opens and closes the editor at once so it lays the text out into the display lines.
    void RefreshLines();
    // The bounds of points inflated by the border (at least 80), in view pixels, grown by 1.
    plat::Rect FeedbackUpdateRect(const ReelTextBox& points, int borderWidth) const;
    // Colours of a drag image, as the move, track and rotate images share them.
    void SetFeedbackColours(plat::DeviceContext* dc, ReelTextAttributes& record, bool textTwice) const;

    plat::com::LastError& m_lastError;
    ReelTextBox m_corners = MakeLevelReelBox(0, 0, 0, 0);
    double m_angle = 0.0;
    LONG m_fitText = 0;
    std::vector<std::string> m_lines;
    LONG m_lastFontHeight = 0;
    std::unique_ptr<CReelTextEditWnd> m_editor;
};
