#include "common/VlxObjectBase.h"

#include "common/RoundingAndAngles.h"
#include "common/VlxObjBaseExV.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/archive/Archive.h"

VLX_IMPLEMENT_SERIAL(CVlxObjectBase, nullptr, 1)
static const plat::RuntimeClassRegistration extensionClassRegistration(CVlxObjBaseExV::ClassRecord());

CVlxObjectBase::CVlxObjectBase() = default;
CVlxObjectBase::~CVlxObjectBase() = default;

void CVlxObjectBase::SetExtension(std::unique_ptr<CVlxObjBaseExV> extension) { m_extension = std::move(extension); }

void CVlxObjectBase::SetOwner(IFileComponent* owner)
{
    m_owner = plat::ComPtr<IFileComponent>(owner);
}

void CVlxObjectBase::Serialize(plat::Archive& archive)
{
    const uint64_t offset = archive.Position();
    if (!m_draw) throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass, offset, "object without component");
    if (FAILED(m_draw->Serialize(&archive)))
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, offset, "object record refused");
}

int CVlxObjectBase::Draw(plat::DeviceContext* dc, plat::Rect clip, LONG dx, LONG dy)
{
    if (!m_draw) return E_FAIL;
    m_draw->PrintContent(dc, &clip, dx, dy);
    return m_draw->Draw(dc, &clip, dx, dy);
}

void CVlxObjectBase::CopyFrom(CVlxObjectBase* source, BOOL copyId)
{
    if (m_draw && source && source->m_draw) m_draw->CopyFrom(source->m_draw.Get(), copyId);
}

void CVlxObjectBase::GetInvalidateRect(plat::Rect* out)
{
    if (out && m_draw) m_draw->GetBoundingRect(out);
}

void CVlxObjectBase::AttachComObject(IUnknown* object)
{
    m_core.Reset();
    m_draw.Reset();
    if (!object) return;
    object->QueryInterface(IID_IObjComponent, m_core.PutVoid());
    object->QueryInterface(IID_IDrawObject, m_draw.PutVoid());
}

BOOL CVlxObjectBase::CreateFillWindow() { return m_draw ? m_draw->OpenFillWindow() : FALSE; }

LONG CVlxObjectBase::HasFillWindow() { return m_draw ? m_draw->GetFillWindow() : 0; }

BOOL CVlxObjectBase::IsOutsideRect(plat::Rect r, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    area.Offset(dx, dy);
    return plat::Rect::Intersect(area, r).IsEmpty() ? TRUE : FALSE;
}

LONG CVlxObjectBase::InflateByShadow(plat::Rect* r)
{
    if (!m_core) return 0;
    const int16_t style = m_core->GetShadowStyle();
    const int16_t index = m_core->GetShadowOffset();
    if (style == 0) return index;
    const LONG w = LineWidthFromIndex(static_cast<unsigned>(index));
    if (!r) return w;
    switch (style) {
    case 1: r->left -= w; r->bottom += w; break;
    case 2: r->right += w; r->bottom += w; break;
    case 3: r->left -= w; r->top -= w; break;
    case 4: r->right += w; r->top -= w; break;
    default: break;
    }
    return w;
}

BOOL CVlxObjectBase::HitTest(LONG x, LONG y)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    return area.PtInRect({x, y}) ? TRUE : FALSE;
}

LONG CVlxObjectBase::OnFillClick(LONG, LONG) { return 1; }

void CVlxObjectBase::OnFillRightClick(LONG, LONG) {}

LONG CVlxObjectBase::HitTestCode(LONG x, LONG y) { return HitTest(x, y) ? 0 : -1; }

BOOL CVlxObjectBase::IsPointShape() { return FALSE; }

BOOL CVlxObjectBase::IsTableCellField() { return m_core && m_core->GetParentTableId() != 0 ? TRUE : FALSE; }

BOOL CVlxObjectBase::IsExternalType() { return m_core && m_core->GetKind() < 0 ? TRUE : FALSE; }

BOOL CVlxObjectBase::IsRepeated() { return IsTableCellField(); }
