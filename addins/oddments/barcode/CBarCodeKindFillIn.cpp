// Filling in a bar code field, and taking the values of the bar code page.
#include "addins/oddments/barcode/CBarCodeKind.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/pages/CBarCodeFillWnd.h"
#include "addins/oddments/pages/CBarCodeInputDlg.h"
#include "addins/oddments/pages/CBarCodePage.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <cstring>

namespace {

// These insets are in document units and are taken off before DocToClient. A frame 16 units wide
// leaves nothing, because left + 15 and right - 1 then meet.
constexpr int kFillWindowInsetTopLeft = 15;
constexpr int kFillWindowInsetBottomRight = 1;

} // namespace

// Takes over the values of the page's record, where -1 means that a setting stays as it is. It
// fails without changing anything when the page is not one of this sheet's.
HRESULT CBarCodeKind::ApplyPropertyPages(CPropertySheet* sheet)
{
    CBarCodePage* page = CAddInApp::Instance().BarCodePage();
    if (!sheet || !page || sheet->GetPageIndex(page) < 0) return E_FAIL;
    const BarCodeParams& values = page->m_record;
    auto take = [](int32_t value, int32_t& field) {
        if (value != -1) field = value;
    };
    take(values.symbology, m_params.symbology);
    take(values.textPosition, m_params.textPosition);
    // Sizes are converted from the displayed number. The raw record value serves only as the -1
    // marker, and without a document there is no conversion and the size stays.
    auto fromDisplay = [&](double display, int32_t raw, int32_t& field) {
        if (raw == -1 || !m_document) return;
        // A size the page shows as the field's own, rounded to three decimals, stays as it is.
        double own = 0;
        if (SUCCEEDED(m_document->ToDisplayUnits(field, &own, 3)) && own == display) return;
        LONG units = 0;
        if (SUCCEEDED(m_document->FromDisplayUnits(display, &units))) field = units;
    };
    fromDisplay(page->m_widthDisplay, values.barWidth, m_params.barWidth);
    fromDisplay(page->m_heightDisplay, values.barHeight, m_params.barHeight);
    take(values.checksum, m_params.checksum);
    take(values.pdfSecurity, m_params.pdfSecurity);
    take(values.ratio, m_params.ratio);
    take(values.rotation, m_params.rotation);
    take(values.supplement, m_params.supplement);
    // Here 2, not -1, is the value that leaves the setting alone.
    if (values.fillInField != 2) m_params.fillInField = values.fillInField;
    // An empty text on the page keeps the one the bar code already has.
    if (!page->m_data.empty()) m_texts.data = page->m_data;
    if (!page->m_humanReadable.empty()) m_texts.humanReadable = page->m_humanReadable;
    // Taller bars, another symbology or longer data would be cut off by the frame as it was.
    RectData frame;
    // This has to come after all the settings and texts are taken, since GrowFrameToSymbol
    // measures the symbol from them. The frame is written back only when its rectangle really
    // changed.
    if (auto style = HostRectStyle(); style && SUCCEEDED(style->GetRectData(&frame))) {
        const RectBlock before = frame.rect;
        GrowFrameToSymbol(frame);
        if (std::memcmp(&before, &frame.rect, sizeof before) != 0) style->SetRectData(&frame);
    }
    return S_OK;
}

// Returns TRUE without doing anything in mode 0 or when the bar code is no fill-in field.
// Otherwise it runs the dialog, then opens the fill-in window whether the dialog was confirmed or
// cancelled, and returns FALSE.
BOOL CBarCodeKind::OnFillInLButtonDown(LONG, LONG, UINT ctrlId)
{
    if (WorkingMode() == 0 || !m_params.fillInField) return TRUE;
    auto component = HostComponent();
    // The record's current value is read first, so that the dialog starts from it and not from
    // texts left by another record.
    if (component) ReadFieldValue(component->GetRecordIndex());
    m_inputDialog->m_data = m_texts.data;
    m_inputDialog->m_humanReadable = m_texts.humanReadable;
    plat::Window* view = nullptr;
    if (m_document) m_document->GetViewWindow(&view);
    if (m_inputDialog->DoModal(view ? view->GetSafeHwnd() : nullptr) == plat::IDOK) {
        m_texts = {m_inputDialog->m_data, m_inputDialog->m_humanReadable};
        const std::optional<plat::Rect> area = HostRect(0, 0);
        plat::ComPtr<ILineFill> lineFill;
        LONG line[4] = {};
        if (component) component->QueryAddInInterface(IID_ILineFill, lineFill.PutVoid());
        if (lineFill) lineFill->GetLineStyle(line);
        if (area && view && m_document) {
            // Half the line width lies outside the frame, and one unit more covers rounding: a
            // line of 20 gives a margin of 11. Without a line style the margin is 1.
            const LONG margin = line[0] / 2 + 1;
            LONG x1 = area->left - margin, y1 = area->top - margin, x2 = area->right + margin,
                 y2 = area->bottom + margin;
            m_document->DocToClient(&x1, &y1);
            m_document->DocToClient(&x2, &y2);
            const plat::Rect dirty = plat::Rect{x1, y1, x2, y2}.Normalized();
            plat::InvalidateRect(view->GetSafeHwnd(), &dirty, TRUE);
        }
        // Draw reads the field again before drawing, so the new texts must be stored in the field
        // and not only in m_texts.
        if (component) component->SetFieldValue(JoinBarCodeFieldValue(m_texts).c_str());
    }
    CreateFillInWindow(ctrlId);
    return FALSE;
}

// Opens the fill-in window over the frame, in mode 1 only. The window is first created hidden and
// empty, then told to the document, and only then placed, shown and given the focus.
BOOL CBarCodeKind::CreateFillInWindow(UINT ctrlId)
{
    plat::Window* view = nullptr;
    if (!m_document || WorkingMode() != 1 || FAILED(m_document->GetViewWindow(&view)) || !view) return FALSE;
    // SendMessage returns once the view has handled the message, so this comes before the field is
    // read below.
    view->SendMessage(FVM_ENDEDIT, 0, 0);
    auto component = HostComponent();
    if (component) ReadFieldValue(component->GetRecordIndex());
    m_fillWindow->m_data = m_texts.data;
    m_fillWindow->m_humanReadable = m_texts.humanReadable;
    m_fillWindow->m_host = m_host;
    // The same window object serves each call, and Create needs it to have no window attached.
    if (m_fillWindow->GetSafeHwnd()) m_fillWindow->DestroyWindow();
    if (!m_fillWindow->Create("", plat::WS_CHILD, plat::Rect{}, view->GetSafeHwnd(), static_cast<int>(ctrlId),
                              plat::WS_EX_TRANSPARENT))
        return FALSE;
    const LONG table = component ? component->GetParentTableId() : 0;
    // The component's id and row offset count only inside a table; elsewhere both are passed as 0.
    m_document->SetFocusField(static_cast<LONG>(ctrlId), table != 0 && component ? component->GetId() : 0);
    std::optional<plat::Rect> area = HostRect(0, table != 0 && component ? component->GetRowOffset() : 0);
    if (!area) return FALSE;
    LONG x1 = area->left + kFillWindowInsetTopLeft, y1 = area->top + kFillWindowInsetTopLeft;
    LONG x2 = area->right - kFillWindowInsetBottomRight, y2 = area->bottom - kFillWindowInsetBottomRight;
    m_document->DocToClient(&x1, &y1);
    m_document->DocToClient(&x2, &y2);
    // Normalized, so that width and height are not negative if the mapping to client coordinates
    // flips an axis.
    const plat::Rect client = plat::Rect{x1, y1, x2, y2}.Normalized();
    if (client.Width() == 0 || client.Height() == 0) return FALSE;
    const plat::HWND window = m_fillWindow->GetSafeHwnd();
    m_document->SetEditWindow(window);
    plat::SetWindowPos(window, plat::HWND_TOP, client.left, client.top, client.Width(), client.Height(), 0);
    plat::ShowWindow(window, plat::SW_SHOW);
    m_fillWindow->SetFocus();
    return TRUE;
}
