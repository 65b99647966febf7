// Opening the rotated text's in-place editor over its box.
#include "addins/oddments/reeltext/CReelTextKind.h"

#include "addins/oddments/pages/CReelTextEditWnd.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ITextObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"

#include <QPlainTextEdit>

#include <cmath>

namespace {

// Two control ids that tell CreateFillInWindow the editor is not opened for typing, so it does not
// take the focus.
constexpr UINT kReelRefreshId = static_cast<UINT>(-100);
constexpr UINT kReelLoadId = static_cast<UINT>(-101);

} // namespace

// Works by side effect: the edit writes its layout straight into m_lines while it exists, so the
// window can go as soon as it has been created.
void CReelTextKind::RefreshLines()
{
    if (CreateFillInWindow(kReelRefreshId) && m_editor->GetSafeHwnd()) m_editor->DestroyWindow();
}

// Opens the editor as a level window even over a turned box. In working mode 1 only a refresh is
// let through. A refresh also leaves the user's current field open and is not registered as the
// document's edit window.
BOOL CReelTextKind::CreateFillInWindow(UINT ctrlId)
{
    if (!m_document) return FALSE;
    if (WorkingMode() == 1 && ctrlId != kReelRefreshId) return FALSE;
    plat::Window* view = nullptr;
    if (FAILED(m_document->GetViewWindow(&view)) || !view) return FALSE;
    // A refresh only lays the lines out in an editor that closes at once, from inside a
    // paint: the field the user is editing stays open.
    if (ctrlId != kReelRefreshId) view->SendMessage(FVM_ENDEDIT, 0, 0);
    if (m_editor->GetSafeHwnd()) m_editor->DestroyWindow();

    plat::Rect area;
    const int32_t r = ReelWholeAngle(m_angle);
    // At these angles corners 0 and 2 span the upright area directly. At others a level box of the
    // same size is centred on the turned one: centre (500, 400) with 300 by 100 gives 350, 350,
    // 650, 450.
    if (r == 0 || r == 180 || r == 360) {
        area = plat::Rect(m_corners[0], m_corners[2]);
    } else {
        const plat::Point c = ReelBoxCentre(m_corners);
        const int32_t w = ReelBoxWidth(m_corners);
        const int32_t h = ReelBoxHeight(m_corners);
        area = {c.x - w / 2, c.y - h / 2, c.x + w / 2, c.y + h / 2};
    }
    area.Normalize();

    const TextFormat format = HostTextFormat();
    CReelTextEdit& edit = m_editor->m_edit;
    plat::Rect bounds = ReelBoxBounds(m_corners);
    m_document->DocToClient(&bounds.left, &bounds.top);
    m_document->DocToClient(&bounds.right, &bounds.bottom);
    edit.m_objectRect = bounds.Normalized();
    m_editor->m_document = m_document;
    edit.m_document = m_document;
    m_editor->m_hostObject = m_host;
    edit.m_hostObject = m_host;
    // The edit keeps a pointer to this object's own list, so the object must outlive the edit's
    // use of it.
    edit.m_lines = &m_lines;
    m_editor->m_multiLine = edit.m_multiLine = format.multiLine;
    edit.m_hAlign = format.hAlign;
    m_editor->m_textColor = format.textColour;
    m_editor->m_vAlign = format.vAlign;

    // The margins are in document units and so come off before the conversion to pixels. An area
    // they use up entirely is refused below, before a window is made.
    area.Inflate(-format.marginLeft, -format.marginTop, -format.marginRight, -format.marginBottom);
    m_document->DocToClient(&area.left, &area.top);
    m_document->DocToClient(&area.right, &area.bottom);
    area.Normalize();
    if (area.IsEmpty()) return FALSE;

    if (!m_editor->Create("", plat::WS_CHILD, area, view->GetSafeHwnd(), static_cast<int>(ctrlId))) return FALSE;
    if (!edit.CreateEdit(m_editor->GetSafeHwnd())) return FALSE;
    if (ctrlId != kReelRefreshId) m_document->SetEditWindow(m_editor->GetSafeHwnd());
    area.Inflate(1, 1, 2, 2);
    QWidget* window = m_editor->GetWidget();
    QPlainTextEdit* editor = edit.Editor();
    window->setGeometry(area.left, area.top, area.Width(), area.Height());
    window->show();
    editor->setGeometry(1, 1, area.Width() - 2, area.Height() - 2);
    editor->show();

    int16_t fit = 0;
    double zoom = 1.0;
    double unitsPerPixel = 1.0;
    m_document->GetZoom(&fit, &zoom, &unitsPerPixel);
    m_editor->m_zoom = zoom;
    auto screen = plat::DeviceContext::ForScreen();
    const int dpi = screen ? screen->GetDeviceCaps(plat::LOGPIXELSY) : 96;
    plat::LogFont font = format.font;
    font.lfWidth = 0;
    // Scales by zoom and screen resolution, then halves; the minus sign asks for character height.
    // At zoom 1 and 96 dpi, 24 gives 32, plus 1 and halved -16.5, cut to -16: the pixels of 12
    // points.
    font.lfHeight = static_cast<int32_t>(std::trunc((format.font.lfHeight * zoom * dpi / 72.0 + 1) * -0.5));
    m_editor->ApplyFont(font);

    const plat::Rect client = edit.GetClientRect();
    edit.SetFormattingRect(client);
    if (!format.multiLine) m_editor->PlaceLine(m_editor->LineHeight());

    std::string text;
    if (auto host = HostText()) host->GetText(&text);
    // Text goes in after the font and the formatting rectangle, as both decide where its lines
    // break.
    edit.ShowText(text);
    if (ctrlId != kReelRefreshId && ctrlId != kReelLoadId) {
        view->UpdateWindow();
        editor->setFocus();
    }
    return TRUE;
}
