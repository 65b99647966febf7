// Dragging a scrap out of the scrapbook window, and the window's side of a drag over it:
// the scrap's picture follows the pointer, and nothing is ever dropped here.
#include "designer/shell/CScrapBookWnd.h"

#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CScrapbookBarDrivers.h"
#include "designer/view/scrap/ScrapDragData.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemInfo.h"
#include "platform/ui/WindowApi.h"
#include "services/scrapbook/api/IMagpie.h"

#include <QPainter>

#include <cstdlib>

namespace {

QRect CellQRect(const plat::Rect& r) { return QRect(r.left, r.top, r.Width(), r.Height()); }

// Whether data names the drag in progress; data of another program or of an earlier drag
// does not, and then nothing shows.
bool IsCurrentScrapDrag(const QMimeData* data)
{
    ScrapPayload payload;
    return ReadScrapMimeData(data, &payload);
}

} // namespace

void CScrapBookWnd::OnMouseMove(plat::WPARAM keys, plat::Point point)
{
    if (!m_dragPending) return;
    if (!(keys & plat::MK_LBUTTON)) {
        m_dragPending = false;
        return;
    }
    // The system's drag rectangle around the press: inside it the press is still a click.
    const int halfWidth = plat::GetSystemMetrics(plat::SM_CXDRAG) / 2;
    const int halfHeight = plat::GetSystemMetrics(plat::SM_CYDRAG) / 2;
    if (std::abs(point.x - m_dragPress.x) <= halfWidth && std::abs(point.y - m_dragPress.y) <= halfHeight) return;
    m_dragPending = false;
    BeginScrapDrag(m_dragPress);
}

void CScrapBookWnd::BeginScrapDrag(plat::Point point)
{
    if (m_current < 0 || !m_scrapLib) return;
    // The driver holds the scrap, and with it its object list, until the drag is over.
    plat::DispatchDriver scrap = scrapdisp::ScrapAt(m_scrapLib, m_current);
    plat::ComPtr<IMagpieObj> info;
    if (scrap) scrap.Get()->QueryInterface(IID_IMagpieObj, info.PutVoid());
    VlxObjectList* objects = nullptr;
    plat::Rect bounds;
    if (!info || FAILED(info->GetScrapInfo(&objects, &bounds)) || !objects || objects->empty()) return;
    m_dragImage.Begin(MakeDragPicture(m_current), CellRect(m_current, Columns(), ScrollPos()), point);
    if (m_bar.Host().dragScrap) m_bar.Host().dragScrap(*this, objects, bounds);
    RepaintNow(m_dragImage.End());
}

QImage CScrapBookWnd::MakeDragPicture(int index)
{
    const QSize size(kCellWidth, kCellHeight);
    QImage image(size, QImage::Format_RGB32);
    QImage mask(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    mask.fill(Qt::white);
    plat::DispatchDriver scrap = scrapdisp::ScrapAt(m_scrapLib, index);
    const plat::Rect picture = PictureRect();
    for (QImage* layer : {&image, &mask}) {
        QPainter painter(layer);
        if (scrap) {
            const auto dc = plat::DeviceContext::ForPainter(&painter);
            scrapdisp::Draw(scrap, reinterpret_cast<intptr_t>(dc->GetSafeHdc()), picture.left, picture.top,
                            picture.Width(), picture.Height());
        }
        if (layer != &mask) continue;
        if (m_labelFont) painter.setFont(*m_labelFont);
        painter.setPen(Qt::black);
        const QRect label = CellQRect(LabelRect());
        const QString name = painter.fontMetrics().elidedText(QString::fromStdString(scrapdisp::Name(scrap)),
                                                              Qt::ElideRight, label.width());
        painter.drawText(label, Qt::AlignCenter | Qt::TextSingleLine, name);
    }
    return ScrapDragImage::Compose(image, mask);
}

void CScrapBookWnd::RepaintNow(const plat::Rect& area)
{
    if (area.IsEmpty() || !GetSafeHwnd()) return;
    plat::InvalidateRect(GetSafeHwnd(), &area, FALSE);
    UpdateWindow();
}

DropEffect CScrapBookWnd::OnDragEnter(const QMimeData* data, unsigned, plat::Point point)
{
    if (IsCurrentScrapDrag(data)) RepaintNow(m_dragImage.Enter(point));
    return DropEffect::None;
}

DropEffect CScrapBookWnd::OnDragOver(const QMimeData* data, unsigned, plat::Point point)
{
    if (IsCurrentScrapDrag(data)) RepaintNow(m_dragImage.Move(point));
    return DropEffect::None;
}

void CScrapBookWnd::OnDragLeave() { RepaintNow(m_dragImage.Hide()); }

bool CScrapBookWnd::OnDrop(const QMimeData*, DropEffect, plat::Point)
{
    // The scrapbook never changes through a drag: the picture goes and nothing is dropped.
    RepaintNow(m_dragImage.Hide());
    return false;
}
