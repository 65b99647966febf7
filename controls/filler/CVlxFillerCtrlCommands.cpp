// The control is its own command target: its tool bars, navigation buttons and page menu
// send WM_COMMAND here, and FLM_UPDATEUI recomputes every button's state.
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerStrings.h"
#include "controls/filler/FillerWindow.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/print/api/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/WindowApi.h"

#include <QComboBox>

#include <charconv>

using namespace plat;

namespace {

constexpr double kPresetFactors[] = {0.1, 0.25, 0.5, 0.75, 1.0, 1.5, 2.0, 3.0, 4.0, 6.0, 8.0};

} // namespace

void CVlxFillerCtrl::OnCommand(UINT command)
{
    if (!m_document) return;
    if (command >= 34002 && command <= 34012) return ZoomPreset(kPresetFactors[command - 34002]);
    switch (command) {
    case 57607: return Print();
    case 57606: return PrintSetup();
    case 57609: return PrintPreview();
    case 32771: return SetupPrintTuner();
    case 32773: return FillForm();
    case 34033: return ToggleHighlight();
    case 32770: return ToggleFillOut();
    case 34000: return SetFitMode(1);
    case 34001: return SetFitMode(2);
    case 34013: return ZoomDialog();
    case 34014: return ZoomBy(true);
    case 34015: return ZoomBy(false);
    case 34021: return AppendRecordSet();
    case 32775: return InsertRecordSet();
    case 34022: return DuplicateRecordSet();
    case 34023: return DeleteCurrentRecordSet();
    case 34024: return DeleteAllRecordSets();
    case 34025: return Search();
    case 34026: return SearchNext();
    case 34027: return Sort();
    case 34028: return MoveTo(0);
    case 34030: return MoveTo(m_position - 1);
    case 34031: return MoveTo(m_position + 1);
    case 34029: return MoveTo(static_cast<LONG>(m_order.size()) - 1);
    case 32781: return SetRecordSetLocked(!IsRecordSetLocked());
    case 32774: return ShowData();
    case 32776: return ImportData();
    case 32777: return ExportData("");
    case 10004:
    case 10005:
    case 10006:
    case 10007: return MoveRepeat(command);
    case 10008: return RepeatedPageMenu();
    case 32778: return AppendRepeatedPage();
    case 32780: return DeleteLastRepeatedPage();
    default: return;
    }
}

int CVlxFillerCtrl::ZoomPercent()
{
    if (m_preview) {
        Variant rate;
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYGET, &rate);
        return rate.AsI4();
    }
    return static_cast<int>(m_view->Zoom() * 100);
}

void CVlxFillerCtrl::UpdateUI()
{
    if (!m_window) return;
    UpdateMainBar();
    UpdateRecordSetBar();
    const auto rs = RecordSets();
    if (CRecordSetNumberEdit* number = m_children.number.get()) {
        const bool enabled = m_view && m_document && m_hasDBField && rs && rs->GetRecordSetCount() > 0;
        EnableWindow(number->GetSafeHwnd(), enabled);
        if (enabled) number->UpdateRecordSetNumber();
    }
    UpdateNavigation();
    if (CFillerZoomCombo* zoom = m_children.zoom.get()) {
        const bool enabled = m_view && m_document;
        EnableWindow(zoom->GetSafeHwnd(), enabled);
        zoom->SetText(enabled ? std::to_string(ZoomPercent()) + "%" : std::string());
    }
}

void CVlxFillerCtrl::UpdateMainBar()
{
    filler::FillerToolBar* bar = m_children.mainBar.get();
    if (!bar) return;
    if (!m_view || !m_document) {
        for (const auto& button : filler::MainBarButtons()) bar->EnableButton(button.command, false);
        return;
    }
    const auto status = [this] {
        Variant result;
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_GETZOOMSTATUS, DISPATCH_METHOD, &result);
        return result.AsI4();
    };
    const double factor = m_preview ? ZoomPercent() * 0.01 : m_view->Zoom();
    bar->EnableButton(57607, true);
    bar->EnableButton(57606, m_preview);
    bar->EnableButton(57609, true);
    bar->CheckButton(57609, m_preview);
    bar->EnableButton(32771, true);
    bar->EnableButton(32773, true);
    bar->CheckButton(32773, !m_preview && m_fillTool);
    bar->EnableButton(34033, !m_preview);
    if (!m_preview) bar->CheckButton(34033, m_document->GetHighlightFillAreas());
    bar->EnableButton(32770, true);
    bar->CheckButton(32770, m_document->GetFillOutMode());
    bar->EnableButton(34000, true);
    bar->CheckButton(34000, m_preview ? status() == 0 : m_view->FitMode() == 1);
    bar->EnableButton(34001, true);
    bar->CheckButton(34001, m_preview ? status() == 1 : m_view->FitMode() == 2);
    bar->EnableButton(34014, factor < (m_preview ? 5.0 : 8.0));
    bar->EnableButton(34015, factor > (m_preview ? 1.0 : 0.1));
}

void CVlxFillerCtrl::UpdateRecordSetBar()
{
    filler::FillerToolBar* bar = m_children.recordSetBar.get();
    if (!bar) return;
    if (!m_view || !m_document || !m_hasDBField) {
        for (const auto& button : filler::RecordSetBarButtons()) bar->EnableButton(button.command, false);
        return;
    }
    const LONG count = RecordSetCount();
    const bool editing = !m_preview && IsFillable();
    bar->EnableButton(32774, true);
    for (const UINT command : {32775u, 32776u, 34021u, 34022u}) bar->EnableButton(command, editing);
    bar->EnableButton(32777, !m_preview);
    bar->EnableButton(32781, count >= 1 && editing);
    bar->CheckButton(32781, IsRecordSetLocked());
    bar->EnableButton(34023, m_position < count && editing);
    bar->EnableButton(34024, count >= 1 && editing);
    bar->EnableButton(34025, count >= 1 && !m_preview);
    bar->EnableButton(34026, count >= 1 && !m_preview);
    bar->EnableButton(34027, count >= 1 && !m_preview);
    bar->CheckButton(34027, m_finder.Sorted());
    bar->EnableButton(34028, count >= 1 && m_position != 0);
    bar->EnableButton(34030, count >= 1 && m_position != 0);
    bar->EnableButton(34029, count >= 1 && m_position < count - 1);
    bar->EnableButton(34031, count >= 1 && m_position < count - 1);
}

void CVlxFillerCtrl::UpdateNavigation()
{
    const auto enable = [](Window* window, bool enabled) {
        if (!window || !window->GetSafeHwnd()) return;
        EnableWindow(window->GetSafeHwnd(), enabled);
        window->Invalidate(false);
    };
    if (!m_document) {
        for (const auto& button : m_children.nav) enable(button.get(), false);
        enable(m_children.pages.get(), false);
        for (auto* bar :
             {m_children.vert.get(), m_children.horz.get(), m_children.previewVert.get(), m_children.previewHorz.get()})
            enable(bar, false);
    } else {
        const auto rs = RecordSets();
        const LONG count = rs ? rs->GetRecordSetCount() : 0;
        const LONG repeat = m_document->GetCurrentRepeat();
        RecordSetHeader header;
        const LONG repeats = rs && SUCCEEDED(rs->GetRecordSetHeader(&header)) ? header.repeatedPageCount : 0;
        const bool repeatsHere = CurrentPageRepeats() && m_hasDBField;
        enable(m_children.nav[0].get(), repeatsHere && count >= 1 && repeat != 0);
        enable(m_children.nav[1].get(), repeatsHere && count >= 1 && repeat != 0);
        enable(m_children.nav[2].get(), repeatsHere && count >= 1 && repeat < repeats - 1);
        enable(m_children.nav[3].get(), repeatsHere && count >= 1 && repeat < repeats - 1);
        enable(m_children.nav[4].get(), repeatsHere && IsFillable());
        enable(m_children.pages.get(), true);
        for (auto* bar :
             {m_children.vert.get(), m_children.horz.get(), m_children.previewVert.get(), m_children.previewHorz.get()})
            if (bar && bar->GetSafeHwnd()) EnableWindow(bar->GetSafeHwnd(), TRUE);
    }
    if (m_window) {
        const Rect box = StatusTextRect(m_window->GetClientRect());
        InvalidateRect(Hwnd(), &box, FALSE);
    }
}

void CVlxFillerCtrl::OnRecordNumberEnter(const std::string& text)
{
    SendEndEdit();
    long number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    const LONG count = RecordSetCount();
    if (number - 1 < 0 || number - 1 >= count) {
        MessageBox(Hwnd(), filler::FormatFillerString(filler::IDS_NUMBER_RANGE, {count}), "", MB_OK);
        return;
    }
    MoveTo(static_cast<LONG>(number - 1));
}

void CVlxFillerCtrl::ShowPage(LONG page)
{
    SendEndEdit();
    m_document->SetCurrentPage(page);
    if (m_preview)
        m_pressbox->InvokeHelper(DISPID_PRESSBOX_CURPAGE, DISPATCH_PROPERTYPUT, nullptr, {Variant::I4(page)});
    InvalidateContent();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}
