/*
 * Shows one template file as a page by loading it into a file component of its own and letting
 * that component draw. LoadTemplate replaces m_file, OnPaint chooses between plain face, empty
 * frame and PaintPage, and FreeTemplate detaches and drops the component. The component is given a
 * pointer to this window, so FreeTemplate runs before each load, at WM_DESTROY and in the
 * destructor.
 */
#include "document/CTemplPreviewWnd.h"

#include "common/ComponentCreation.h"
#include "database/api/IDBRecordSet.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "document/TemplateTabImages.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemInfo.h"

#include <QPainter>

namespace {

// Below this size in either direction the preview shows only the button face.
constexpr int kSmallestPreview = 20;

QRect PreviewQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Qt draws a rectangle outline one pixel larger than Windows' FrameRect.
void PreviewFrame(QPainter& painter, const plat::Rect& r, const QColor& color)
{
    painter.setPen(color);
    painter.setBrush(Qt::NoBrush);
    // For a rectangle from 0 to 100 the width passed is 99, and the outline covers pixels 0 to 99.
    painter.drawRect(r.left, r.top, r.Width() - 1, r.Height() - 1);
}

} // namespace

CTemplPreviewWnd::~CTemplPreviewWnd() { FreeTemplate(); }

BOOL CTemplPreviewWnd::LoadTemplate(const std::string& path)
{
    // The old template goes first, so a failed creation leaves no template rather than the
    // previous one.
    FreeTemplate();
    plat::ComPtr<IFileComponent> file;
    if (FAILED(CreateFileComponent(IID_IFileComponent, file.PutVoid())) || !file) return FALSE;
    file->CreateDatabase();
    file->CreateFormulaComponent();
    file->SetViewWindow(this);
    file->SetZoom(1, 1.0);
    file->UpdateScrollBars(TRUE);
    file->SetWorkingMode(1);
    IDBRecordSet* records = nullptr;
    file->GetDBRecordSet(&records);
    if (records) records->Open(TRUE);
    try {
        auto stream = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
        // The archive works on the stream, so it is declared second and destroyed first.
        plat::Archive archive(*stream, plat::Archive::Mode::Load);
        file->Serialize(&archive);
    } catch (const std::exception&) {
        // A template that cannot be read previews as an empty page.
    }
    // Stored last: until here HasTemplate is false and a paint shows the empty frame. An
    // unreadable file also gets here and returns TRUE.
    m_file = std::move(file);
    return TRUE;
}

void CTemplPreviewWnd::FreeTemplate()
{
    if (!m_file) return;
    // The window is detached before the document is cleared, so that clearing has no view to call
    // back.
    m_file->SetViewWindow(nullptr);
    m_file->ClearDocument();
    m_file = {};
}

plat::LRESULT CTemplPreviewWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Frees the component while the window still exists. The destructor's own call then finds
    // m_file empty and does nothing.
    if (message == plat::WM_DESTROY) FreeTemplate();
    return Window::WindowProc(message, wParam, lParam);
}

void CTemplPreviewWnd::OnPaint(QPainter& painter, const plat::Rect& update)
{
    const plat::Rect client = GetClientRect();
    const QColor face = TemplSystemColour(plat::COLOR_BTNFACE);
    if (client.Width() < kSmallestPreview || client.Height() < kSmallestPreview) {
        painter.fillRect(PreviewQRect(client), face);
        return;
    }
    if (!m_file) {
        painter.fillRect(PreviewQRect(update), face);
        PreviewFrame(painter, client, QColor(0x80, 0x80, 0x80));
        return;
    }
    PaintPage(painter, update);
}

void CTemplPreviewWnd::PaintPage(QPainter& painter, const plat::Rect& update)
{
    const plat::Rect client = GetClientRect();
    const QColor face = TemplSystemColour(plat::COLOR_BTNFACE);
    PreviewFrame(painter, client, face);
    plat::Rect page;
    m_file->GetPageRect(&page);
    const plat::Rect inside = plat::Rect::Intersect(update, page);
    {
        auto dc = plat::DeviceContext::ForPainter(&painter);
        // An update that misses the page skips the document's drawing altogether.
        if (!inside.IsEmpty()) {
            // White paper first: a document without pages has no background to paint.
            painter.fillRect(PreviewQRect(inside), Qt::white);
            m_file->DrawPageBackground(dc.get(), &inside);
            DCState saved;
            m_file->PrepareViewDC(dc.get(), &saved);
            LONG left = inside.left, top = inside.top, right = inside.right, bottom = inside.bottom;
            m_file->ClientToDoc(&left, &top);
            m_file->ClientToDoc(&right, &bottom);
            // The document's axes may run against the window's, so the converted corners are
            // sorted to keep the clip rectangle from coming out inverted.
            const plat::Rect clip(std::min(left, right), std::min(top, bottom), std::max(left, right),
                                  std::max(top, bottom));
            m_file->DrawPage(dc.get(), &clip);
            // The frames and shadow below are in window pixels, so the view's mapping has to be
            // undone first.
            m_file->RestoreViewDC(dc.get(), &saved);
        }
    }
    // Filling the update area minus the page leaves the paper just drawn untouched and avoids
    // flicker.
    QRegion rest(PreviewQRect(update));
    rest -= QRegion(PreviewQRect(page));
    for (const QRect& r : rest) painter.fillRect(r, face);

    // Drawn after the contents, which could otherwise cover the page's edge.
    PreviewFrame(painter, page, Qt::black);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    // The shadow takes as many pixels as fit. With client.right at 200, a page ending at 198 has
    // lines at 198 and 199, one ending at 199 has a single line, and one ending at 200 has none.
    // The bottom edge must have the same room.
    if (page.right <= client.right - 2 && page.bottom <= client.bottom - 2) {
        painter.drawPolyline(QPolygon(
            {QPoint(page.left + 2, page.bottom), QPoint(page.right, page.bottom), QPoint(page.right, page.top + 1)}));
        painter.drawPolyline(QPolygon({QPoint(page.left + 2, page.bottom + 1), QPoint(page.right + 1, page.bottom + 1),
                                       QPoint(page.right + 1, page.top + 1)}));
    } else if (page.right <= client.right - 1 && page.bottom <= client.bottom - 1) {
        painter.drawPolyline(QPolygon(
            {QPoint(page.left + 1, page.bottom), QPoint(page.right, page.bottom), QPoint(page.right, page.top)}));
    }
}
