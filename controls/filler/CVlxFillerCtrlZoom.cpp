// Zoom and display commands, in fill mode on the document and in preview on the print
// control, and scrolling through the control's bars.
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerWindow.h"
#include "controls/filler/api/Fillpane.h"
#include "common/ResourceZoomDialog.h"
#include "controls/print/api/Pressbox.h"
#include "document/api/IFileComponent.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/ScrollBar.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

using namespace plat;

namespace {

// The whole number a zoom text starts with, cut at its first '%'; none without digits.
std::optional<int> PercentOfText(const std::string& text)
{
    // Without a '%' find returns npos and substr keeps the whole text, so "150" and "150%" both
    // give 150.
    const std::string number = text.substr(0, text.find('%'));
    // atoi returns 0 for text without a number, which could not be told from a typed 0.
    if (number.find_first_of("0123456789") == std::string::npos) return std::nullopt;
    return std::atoi(number.c_str());
}

} // namespace

void CVlxFillerCtrl::OnViewZoomChanged()
{
    if (CFillerZoomCombo* zoom = m_children.zoom.get()) {
        EnableWindow(zoom->GetSafeHwnd(), m_document ? TRUE : FALSE);
        zoom->SetText(m_document ? std::to_string(ZoomPercent()) + "%" : std::string());
    }
    FireEvent(DISPID_FILLEREVENT_ZOOMCHANGED);
}

void CVlxFillerCtrl::SetFitMode(int16_t mode)
{
    if (m_preview) {
        // The preview knows just two fit types: mode 1 becomes 0 and every other mode becomes 1.
        m_previewFitType = mode == 1 ? 0 : 1;
        // m_pressbox needs no test here, because PrintPreview enters the preview only with a print
        // control present.
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_SETFITTYPE, DISPATCH_METHOD, nullptr,
                                 {Variant::Bool(m_previewFitType == 1)});
    } else {
        SendEndEdit();
        // Choosing the mode already in use leaves zoom and scroll bars alone. Otherwise view and
        // document must both get the new mode, or they would disagree about the zoom.
        if (m_view->FitMode() != mode) {
            m_view->SetFitMode(mode);
            m_document->SetZoom(mode, m_view->Zoom());
            m_view->UpdateZoom();
            m_document->UpdateScrollBars(FALSE);
            m_view->Invalidate();
            m_fillTool = true;
        }
    }
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::ZoomPreset(double factor)
{
    if (m_preview) {
        // The print control takes whole percent, so 1.5 is sent as 150 and any fraction is cut
        // off.
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYPUT, nullptr,
                                 {Variant::I4(static_cast<int32_t>(factor * 100))});
    } else {
        SendEndEdit();
        // A fixed factor replaces any fit mode, so mode 0 goes to the view and, with the factor,
        // to the document.
        m_view->SetFitMode(0);
        m_document->SetZoom(0, factor);
        m_view->UpdateZoom();
        m_document->UpdateScrollBars(FALSE);
        m_view->Invalidate();
    }
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::ZoomBy(bool in)
{
    if (m_preview) {
        const int rate = ZoomPercent();
        // The result is cut to whole percent: 100 goes up to 150, and 150 * 0.667 = 100.05 comes
        // back to 100.
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYPUT, nullptr,
                                 {Variant::I4(static_cast<int32_t>(rate * (in ? 1.5 : 0.667)))});
    } else {
        SendEndEdit();
        m_view->SetFitMode(0);
        const Rect client = InsideBorder();
        // ZoomAt takes a factor relative to the present zoom and the point to zoom around, here
        // the middle of the area inside the border.
        m_document->ZoomAt(in ? 1.5 : 2.0 / 3.0, client.Width() / 2, client.Height() / 2);
        m_view->UpdateZoom();
    }
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::ZoomDialog()
{
    if (m_preview) {
        unsigned percent = static_cast<unsigned>(ZoomPercent());
        if (RunResourceZoomDialog(Hwnd(), &percent))
            m_pressbox->InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYPUT, nullptr,
                                     {Variant::I4(static_cast<int32_t>(percent))});
    } else {
        SendEndEdit();
        m_view->SetFitMode(0);
        const double factor = m_view->Zoom();
        // Rounded rather than cut, so that a factor slightly below a whole percent still shows
        // that percent in the dialog.
        unsigned percent = static_cast<unsigned>(std::lround(factor * 100));
        if (RunResourceZoomDialog(Hwnd(), &percent)) {
            const Rect client = m_view->GetClientRect();
            // The dialog gives an absolute percentage while ZoomAt wants a relative factor: going
            // from 1.5 to 120 percent takes 1.2 / 1.5 = 0.8.
            m_document->ZoomAt(percent * 0.01 / factor, client.Width() / 2, client.Height() / 2);
            m_view->UpdateZoom();
            m_view->Invalidate();
        }
    }
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::OnZoomEnter(const std::string& text)
{
    SendEndEdit();
    if (const auto percent = PercentOfText(text)) PutMagnification(*percent * 0.01);
    // Writes back the zoom really in force, which replaces unreadable text and values that
    // PutMagnification has limited.
    ShowZoomText();
    if (m_children.zoom && m_children.zoom->Combo()) m_children.zoom->Combo()->lineEdit()->selectAll();
}

void CVlxFillerCtrl::OnZoomSelect(const std::string& text)
{
    const auto percent = PercentOfText(text);
    // Compares with the percentage as displayed. At a zoom of 1.234 the box shows 123%, and
    // picking 123% again neither changes the zoom nor marks the control as modified.
    if (percent && *percent != static_cast<int>(GetMagnification() * 100)) PutMagnification(*percent * 0.01);
}

void CVlxFillerCtrl::ShowZoomText()
{
    if (m_children.zoom && m_document)
        m_children.zoom->SetText(std::to_string(static_cast<int>(GetMagnification() * 100)) + "%");
}

void CVlxFillerCtrl::ToggleHighlight()
{
    SendEndEdit();
    m_document->SetHighlightFillAreas(!m_document->GetHighlightFillAreas());
    if (m_view) m_view->Invalidate();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::ToggleFillOut()
{
    m_document->SetFillOutMode(!m_document->GetFillOutMode());
    if (!m_preview) SendEndEdit();
    InvalidateContent();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

double CVlxFillerCtrl::GetMagnification()
{
    if (!m_document) return 1.0;
    // The preview's zoom is known in whole percent only, so the factor comes in steps of 0.01.
    if (m_preview) return ZoomPercent() * 0.01;
    return m_view->Zoom();
}

void CVlxFillerCtrl::PutMagnification(double value)
{
    if (!m_document) return;
    SetModifiedFlag();
    if (m_preview) {
        // The preview is limited to 10 to 500 percent, while the fill view below allows up to 800,
        // so a value of 20 ends as 5.0 or 8.0.
        value = std::clamp(value, 0.1, 5.0);
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYPUT, nullptr,
                                 {Variant::I4(static_cast<int32_t>(value * 100))});
    } else if (value != m_view->Zoom() || m_view->FitMode() != 0) {
        // Reached for an unchanged factor too if a fit mode is on, because setting a magnification
        // must also leave that mode.
        SendEndEdit();
        m_view->SetFitMode(0);
        m_document->SetZoom(0, std::clamp(value, 0.1, 8.0));
        m_view->UpdateZoom();
        m_document->UpdateScrollBars(FALSE);
        m_view->Invalidate();
    }
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::OnScroll(UINT message, WPARAM wParam, LPARAM lParam)
{
    const auto bar = reinterpret_cast<HWND>(lParam);
    const bool previewBar = (m_children.previewVert && bar == m_children.previewVert->GetSafeHwnd()) ||
                            (m_children.previewHorz && bar == m_children.previewHorz->GetSafeHwnd());
    if (previewBar) {
        // The preview's bars belong to this window, so their messages are passed on unchanged to
        // the print control, which does the scrolling.
        if (m_pressbox && m_pressbox->GetSafeHwnd()) PostMessage(m_pressbox->GetSafeHwnd(), message, wParam, lParam);
        return;
    }
    if (!m_view || !m_view->GetSafeHwnd()) return;
    // The high word holds the thumb position as a signed 16-bit value; without the cast a negative
    // position would arrive as a large positive one.
    m_view->OnScroll(message == WM_VSCROLL ? SB_VERT : SB_HORZ, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
}
