// The dispatch interface _DVlxFillerCtrl: properties and methods by identifier.
#include "controls/filler/CFillView.h"
#include "controls/filler/CFillerAboutDlg.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/print/api/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/WindowApi.h"

using namespace plat;

// Exposes the control to automation clients through one table, built on first use, that maps
// dispatch identifiers to lambdas calling the control's own members. The accessors ahead of the
// table hold the logic that needs more than a single call. Several puts first compare the new
// value with the current one, so that an assignment without effect does not mark the control as
// modified. What a get or put does depends on three shared members: m_document, null while no form
// is open; m_view, the window used for filling; and m_preview, which puts the print control in
// place of that view.
int16_t CVlxFillerCtrl::GetZoomStatus()
{
    // Outside preview the view's own fit mode is the answer; before the view exists the result is
    // 2, the code for page width.
    if (!m_preview) return m_view ? m_view->FitMode() : 2;
    Variant status;
    // In preview the print control owns the zoom, so it is asked and its constants are mapped to
    // the codes used here: 1 for the whole page, 2 for page width, 0 for any other zoom.
    m_pressbox->InvokeHelper(DISPID_PRESSBOX_GETZOOMSTATUS, DISPATCH_METHOD, &status);
    switch (status.AsI4()) {
    case PRESSBOX_ZOOM_WHOLEPAGE: return 1;
    case PRESSBOX_ZOOM_PAGEWIDTH: return 2;
    default: return 0;
    }
}

// Values 1 and 2 take the path through SetFitMode, in preview as well as in the view. Any other
// value is applied here and only to the view, so in preview it has no effect on the zoom.
void CVlxFillerCtrl::PutZoomStatus(int16_t value)
{
    // GetZoomStatus already accounts for preview, so the comparison is made against whichever
    // window is showing.
    if (value == GetZoomStatus()) return;
    SetModifiedFlag();
    if (value == 1 || value == 2) {
        // The mode is passed on only with a form open; without one this branch returns with the
        // zoom as it was.
        if (m_document) SetFitMode(value);
        return;
    }
    if (m_preview || !m_view) return;
    // The view must carry the new mode before UpdateZoom runs below, and it is given the mode even
    // when no form is open.
    m_view->SetFitMode(value);
    if (m_document) {
        // The zoom is read before the update so that it can be passed on unchanged with the new
        // mode, and compared afterwards.
        const double before = m_view->Zoom();
        m_document->SetZoom(value, before);
        m_view->UpdateZoom();
        // Scroll bars and picture are renewed only if the factor really moved. Leaving page width
        // at a factor that stays the same changes the mode alone and needs no repaint.
        if (m_view->Zoom() != before) {
            m_document->UpdateScrollBars(FALSE);
            m_view->Invalidate();
        }
        // Sent even when the factor stayed the same, because the mode itself has changed and
        // UpdateUI has to run for that too.
        SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    }
}

// Reads as false while no form is open, whatever was set for an earlier form.
bool CVlxFillerCtrl::GetHilightFillAreas() const { return m_document && m_document->GetHighlightFillAreas(); }

void CVlxFillerCtrl::PutHilightFillAreas(bool value)
{
    // The document test cannot be left to the comparison: on an empty control the getter answers
    // false, so a put of true would pass as a change and reach ToggleHighlight.
    if (!m_document || value == GetHilightFillAreas()) return;
    SetModifiedFlag();
    // ToggleHighlight takes no value. It relies on the test above, which lets through only a value
    // that differs from the current one, so that flipping the state gives the requested one.
    ToggleHighlight();
}

bool CVlxFillerCtrl::GetFillOutMode() const { return m_document && m_document->GetFillOutMode(); }

// Follows the same pattern as PutHilightFillAreas: nothing happens without a form or for an equal
// value, and a differing value is reached by a toggle.
void CVlxFillerCtrl::PutFillOutMode(bool value)
{
    if (!m_document || value == GetFillOutMode()) return;
    SetModifiedFlag();
    ToggleFillOut();
}

// Needs no form, since the tool bars belong to the control itself.
void CVlxFillerCtrl::PutShowToolBar(bool value)
{
    if (value == m_showToolBars) return;
    SetModifiedFlag();
    m_showToolBars = value;
    // RecalcLayout reads m_showToolBars, so the member is set first. Hiding the bars moves the top
    // of the content up by kBarsHeight.
    RecalcLayout();
}

COLORREF CVlxFillerCtrl::GetHilightColor() const
{
    // A COLORREF holds blue, green and red from high byte to low, so 0x80FFFF is red 255, green
    // 255, blue 128: a light yellow. It is the answer when there is no document to ask.
    COLORREF colour = 0x80FFFF;
    if (m_document) m_document->GetHighlightColor(&colour);
    return colour;
}

// Unlike the other puts, this one does not compare: with a form open, assigning the same colour
// again still marks the control as modified and repaints the view.
void CVlxFillerCtrl::PutHilightColor(COLORREF value)
{
    if (!m_document) return;
    SetModifiedFlag();
    m_document->SetHighlightColor(value);
    // Only the view is repainted, and not in preview, where it is hidden.
    if (!m_preview && m_view) m_view->Invalidate();
}

// Repaints the content window alone, the view or the preview, and does nothing while that window
// does not exist. The control's own frame and status text are left as they are.
void CVlxFillerCtrl::Refresh() { InvalidateContent(); }

// Returns the one table shared by all instances. The lambdas receive the control as an argument
// and capture no instance, which is what makes sharing possible.
const DispatchMap<CVlxFillerCtrl>& CVlxFillerCtrl::Map()
{
    using C = CVlxFillerCtrl;
    using Args = std::vector<Variant>;
    // Captured by value in the entries below: the table outlives this call, so a reference to this
    // local would dangle.
    const auto flag = [](bool value) { return Variant::Bool(value); };
    // A function-local static is built once, on the first call. In a method entry, a[0] is the
    // first parameter in the list beside it, so a list and its lambda must be changed together. A
    // property given a single lambda, such as FormDocument, has no put.
    static const auto map =
        DispatchMap<C>(DIID__DVlxFillerCtrl, "_DVlxFillerCtrl")
            .Property(
                DISPID_FILLER_ZOOMSTATUS, "ZoomStatus", VT_I2, [](C& c) { return Variant::I2(c.GetZoomStatus()); },
                [](C& c, const Variant& v) { c.PutZoomStatus(v.AsI2()); })
            .Property(
                DISPID_FILLER_HILIGHTFILLAREAS, "HilightFillAreas", VT_BOOL,
                [flag](C& c) { return flag(c.GetHilightFillAreas()); },
                [](C& c, const Variant& v) { c.PutHilightFillAreas(v.AsBool()); })
            .Property(
                DISPID_FILLER_FILLOUTMODE, "FillOutMode", VT_BOOL, [flag](C& c) { return flag(c.GetFillOutMode()); },
                [](C& c, const Variant& v) { c.PutFillOutMode(v.AsBool()); })
            .Property(
                DISPID_FILLER_WORKINGMODE, "WorkingMode", VT_I2, [](C&) { return Variant::I2(0); },
                [](C& c, const Variant&) {
                    // WorkingMode always reads as 0, and the value put is ignored: any assignment
                    // marks the control as modified and runs FillForm.
                    c.SetModifiedFlag();
                    c.FillForm();
                })
            .Property(
                DISPID_FILLER_CURRENTRECORDSET, "CurrentRecordSet", VT_I4,
                [](C& c) { return Variant::I4(c.m_position); },
                [](C& c, const Variant& v) {
                    // The position counts from 0 in the order shown, as m_position does. The flag
                    // is set before the move and whatever its outcome, even for the position
                    // already current.
                    c.SetModifiedFlag();
                    // The Goto methods further down use MoveTo as well, and none of them checks a
                    // range first: GotoPreviousRecordSet at position 0 passes -1, and so does
                    // GotoLastRecordSet when m_order is empty.
                    c.MoveTo(v.AsI4());
                })
            .Property(
                DISPID_FILLER_SHOWTOOLBAR, "ShowToolBar", VT_BOOL, [flag](C& c) { return flag(c.m_showToolBars); },
                [](C& c, const Variant& v) { c.PutShowToolBar(v.AsBool()); })
            .Property(
                DISPID_FILLER_BORDERSTYLE, "BorderStyle", VT_I2, [](C& c) { return Variant::I2(c.m_borderStyle); },
                [](C& c, const Variant& v) { c.PutBorderStyle(v.AsI2()); })
            .Property(
                DISPID_FILLER_HILIGHTCOLOR, "HilightColor", VT_I4,
                [](C& c) { return Variant::I4(static_cast<int32_t>(c.GetHilightColor())); },
                [](C& c, const Variant& v) { c.PutHilightColor(static_cast<COLORREF>(v.AsI4())); })
            .Property(
                DISPID_FILLER_MAGNIFICATION, "Magnification", VT_R8,
                [](C& c) { return Variant::R8(c.GetMagnification()); },
                [](C& c, const Variant& v) { c.PutMagnification(v.AsR8()); })
            .Property(
                DISPID_FILLER_RECORDSETLOCKED, "RecordSetLocked", VT_BOOL,
                [flag](C& c) { return flag(c.IsRecordSetLocked()); },
                [](C& c, const Variant& v) {
                    if (!c.m_document) return;
                    // A field may still be in edit. The message is sent, not posted, so the edit
                    // has been dealt with before the lock changes.
                    c.SendEndEdit();
                    const bool before = c.IsRecordSetLocked();
                    c.SetRecordSetLocked(v.AsBool());
                    // The state is read again instead of trusting the request, so the control
                    // counts as modified only if the lock really changed.
                    if (c.IsRecordSetLocked() != before) c.SetModifiedFlag();
                })
            .Method(DISPID_FILLER_OPENFILE, "OpenFile", VT_BOOL, {{VT_BSTR, false, "pszFileName"}},
                    [flag](C& c, Args& a) { return flag(c.OpenFile(a[0].AsStr())); })
            .Method(DISPID_FILLER_CLOSEFILE, "CloseFile", VT_BOOL, {},
                    [flag](C& c, Args&) { return flag(c.CloseFile()); })
            .Method(DISPID_FILLER_SETFRAMEWNDHANDLE, "SetFrameWndHandle", VT_EMPTY, {{VT_INT_PTR, false, "lHandle"}},
                    [](C& c, Args& a) { c.m_ownerWindow = reinterpret_cast<HWND>(a[0].AsIntPtr()); })
            .Method(DISPID_FILLER_OPENFILEEX, "OpenFileEx", VT_BOOL, {{VT_UNKNOWN, false, "pUnk"}},
                    [flag](C& c, Args& a) { return flag(c.OpenFileEx(a[0].AsUnknown())); })
            .Method(DISPID_FILLER_MOVENEXT, "MoveNext", VT_EMPTY, {}, [](C& c, Args&) { c.MoveNext(true); })
            .Method(DISPID_FILLER_MOVEPREV, "MovePrev", VT_EMPTY, {}, [](C& c, Args&) { c.MoveNext(false); })
            .Method(DISPID_FILLER_OPENFROMHANDLE, "OpenFromHandle", VT_BOOL, {{VT_INT_PTR, false, "hFile"}},
                    [flag](C& c, Args& a) { return flag(c.OpenFromHandle(a[0].AsIntPtr())); })
            .Method(DISPID_FILLER_SHOWDATA, "ShowData", VT_EMPTY, {}, [](C& c, Args&) { c.ShowData(); })
            .Method(DISPID_FILLER_SETUPPRINTTUNER, "SetupPrintTuner", VT_EMPTY, {},
                    [](C& c, Args&) { c.SetupPrintTuner(); })
            .Method(DISPID_FILLER_ISEMPTY, "IsEmpty", VT_BOOL, {}, [flag](C& c, Args&) { return flag(!c.m_document); })
            .Method(DISPID_FILLER_PRINT, "Print", VT_EMPTY, {}, [](C& c, Args&) { c.Print(); })
            .Method(DISPID_FILLER_PRINTPREVIEW, "PrintPreview", VT_EMPTY, {}, [](C& c, Args&) { c.PrintPreview(); })
            .Method(DISPID_FILLER_PRINTSETUP, "PrintSetup", VT_EMPTY, {}, [](C& c, Args&) { c.PrintSetup(); })
            .Method(DISPID_FILLER_ISPREVIEW, "IsPreview", VT_BOOL, {},
                    [flag](C& c, Args&) { return flag(c.m_preview); })
            .Method(DISPID_FILLER_APPENDRECORDSET, "AppendRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.AppendRecordSet(); })
            .Method(DISPID_FILLER_INSERTRECORDSET, "InsertRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.InsertRecordSet(); })
            .Method(DISPID_FILLER_DUPLICATERECORDSET, "DuplicateRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.DuplicateRecordSet(); })
            .Method(DISPID_FILLER_DELETECURRENTRECORDSET, "DeleteCurrentRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.DeleteCurrentRecordSet(); })
            .Method(DISPID_FILLER_DELETEALLRECORDSETS, "DeleteAllRecordSets", VT_EMPTY, {},
                    [](C& c, Args&) { c.DeleteAllRecordSets(); })
            .Method(DISPID_FILLER_SEARCH, "Search", VT_EMPTY, {}, [](C& c, Args&) { c.Search(); })
            .Method(DISPID_FILLER_SEARCHNEXT, "SearchNext", VT_EMPTY, {}, [](C& c, Args&) { c.SearchNext(); })
            .Method(DISPID_FILLER_SORT, "Sort", VT_EMPTY, {}, [](C& c, Args&) { c.Sort(); })
            .Method(DISPID_FILLER_GOTOFIRSTRECORDSET, "GotoFirstRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.MoveTo(0); })
            .Method(DISPID_FILLER_GOTOPREVIOUSRECORDSET, "GotoPreviousRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.MoveTo(c.m_position - 1); })
            .Method(DISPID_FILLER_GOTONEXTRECORDSET, "GotoNextRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.MoveTo(c.m_position + 1); })
            .Method(DISPID_FILLER_GOTOLASTRECORDSET, "GotoLastRecordSet", VT_EMPTY, {},
                    [](C& c, Args&) { c.MoveTo(static_cast<LONG>(c.m_order.size()) - 1); })
            .Method(DISPID_FILLER_GETRECORDSETCOUNT, "GetRecordSetCount", VT_I4, {},
                    [](C& c, Args&) { return Variant::I4(c.RecordSetCount()); })
            .Method(DISPID_FILLER_HASDBFIELD, "HasDBField", VT_BOOL, {},
                    [flag](C& c, Args&) { return flag(c.m_hasDBField); })
            .Method(DISPID_FILLER_IMPORTDATA, "ImportData", VT_EMPTY, {}, [](C& c, Args&) { c.ImportData(); })
            .Method(DISPID_FILLER_EXPORTDATA, "ExportData", VT_EMPTY, {{VT_BSTR, false, "lpszFileName"}},
                    [](C& c, Args& a) { c.ExportData(a[0].AsStr()); })
            .Method(DISPID_FILLER_SAVEFILE, "SaveFile", VT_BOOL, {{VT_BSTR, false, "lpszPathName"}},
                    [flag](C& c, Args& a) { return flag(c.SaveFile(a[0].AsStr())); })
            .Method(DISPID_FILLER_REFRESH, "Refresh", VT_EMPTY, {}, [](C& c, Args&) { c.Refresh(); })
            .Method(DISPID_FILLER_STOPEDIT, "StopEdit", VT_EMPTY, {}, [](C& c, Args&) { c.SendEndEdit(); })
            .Method(DISPID_FILLER_ACTIVATE, "Activate", VT_EMPTY, {}, [](C& c, Args&) { c.Activate(); })
            .Method(DISPID_FILLER_EXPORTXML, "ExportXML", VT_EMPTY, {}, [](C& c, Args&) { c.ExportXML(); })
            .Method(DISPID_FILLER_ISLOCKED, "IsLocked", VT_BOOL, {}, [flag](C& c, Args&) { return flag(c.IsLocked()); })
            .Method(DISPID_FILLER_ISFILLABLE, "IsFillable", VT_BOOL, {},
                    [flag](C& c, Args&) { return flag(c.IsFillable()); })
            .Method(DISPID_FILLER_UNLOCK, "Unlock", VT_EMPTY, {}, [](C& c, Args&) { c.Unlock(); })
            .Method(DISPID_FILLER_SETUPPROTECTION, "SetupProtection", VT_EMPTY, {},
                    [](C& c, Args&) { c.SetupProtection(); })
            .Property(
                DISPID_FILLER_RECORDSETORDER, "RecordSetOrder", VT_BSTR,
                [](C& c) { return Variant::Str(c.DisplayOrderText()); },
                [](C& c, const Variant& v) {
                    // The order arrives as text, and the control is marked as modified only when
                    // RestoreDisplayOrder reports success.
                    if (c.RestoreDisplayOrder(v.AsStr())) c.SetModifiedFlag();
                })
            .Property(DISPID_FILLER_FORMDOCUMENT, "FormDocument", VT_UNKNOWN,
                      [](C& c) { return Variant::Unknown(c.m_document.Get()); })
            .Property(
                DISPID_FILLER_FILLINFOCUS, "FillInFocus", VT_BSTR,
                [](C& c) { return Variant::Str(c.FillInFocusText()); },
                [](C& c, const Variant& v) { c.PutFillInFocus(v.AsStr()); })
            .Method(DISPID_FILLER_ISREALDATACHANGE, "IsRealDataChange", VT_BOOL, {},
                    [flag](C& c, Args&) { return flag(c.m_realDataChange); })
            .Method(DISPID_FILLER_ABOUTBOX, "AboutBox", VT_EMPTY, {},
                    [](C& c, Args&) { CFillerAboutDlg().DoModal(c.Hwnd()); });
    return map;
}
