#pragma once
// The check box (kind 8): a rectangle object with a square box inside it that shows a
// mark in fill-in mode when the field's value is the box's on-value. Boxes sharing a
// group name (ignoring case) act as radio buttons. While the form is filled in an open
// box gets a child window that toggles the value by mouse or space bar.

#include "objects/CVlxRectObjCo.h"
#include "objects/api/ICheckBoxObject.h"

#include <memory>

class CheckBoxFillWindow;

class CVlxCheckBoxObjCo : public CVlxRectObjCo, public ICheckBoxObject {
public:
    CVlxCheckBoxObjCo();

    VLX_IUNKNOWN_METHODS

    // ICheckBoxObject
    HRESULT GetCheckBoxData(void* out80) override;
    HRESULT SetCheckBoxData(const void* in80) override;
    HRESULT OpenCheckWindow() override;
    HRESULT ToggleValue() override;

    // IDrawObject
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT CopyFrom(IUnknown* source, BOOL copyId) override;
    LONG GetFillWindow() override;
    BOOL OpenFillWindow() override;
    HRESULT RegisterField() override;
    HRESULT UnregisterField() override;
    BOOL IsDataField() override { return TRUE; }
    HRESULT Print(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT Export(IUnknown* sink, LONG dx, LONG dy, LONG phase) override;

    // The square box centred in the object's rectangle, never larger than it.
    plat::Rect BoxRect() const;
    // Whether the field's trimmed text at record is the on-value.
    bool IsOn(LONG record);
    CheckBoxFillWindow* FillWindow() const { return m_window.get(); }

protected:
    ~CVlxCheckBoxObjCo() override;
    void* FindInterface(REFIID iid) override;
    void SerializeRecord(plat::Archive& ar) override;
    std::function<void()> CaptureRecordState() override;

private:
    std::string FieldText(LONG record);
    void ResetGroup(LONG record);
    void DrawBox(plat::DeviceContext* dc, const plat::Rect& box, const plat::Rect& clip, bool faded, bool highlight);
    void DrawBoxShadow(plat::DeviceContext* dc, const plat::Rect& box, const plat::Rect& clip, bool faded);
    void DrawBoxOutline(plat::DeviceContext* dc, const plat::Rect& box, bool faded);
    void DrawMark(plat::DeviceContext* dc, const plat::Rect& box);
    void PaintWindowBackground(plat::DeviceContext* dc);

    CheckBoxBlock m_box;
    std::unique_ptr<CheckBoxFillWindow> m_window;
};
