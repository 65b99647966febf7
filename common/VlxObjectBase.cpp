#include "common/VlxObjectBase.h"

#include "common/RoundingAndAngles.h"
#include "document/IFileComponent.h"
#include "objects/IDrawObject.h"
#include "objects/IObjComponent.h"
#include "platform/archive/Archive.h"

VLX_IMPLEMENT_SERIAL(CVlxObjectBase, nullptr, 1)

CVlxObjectBase::CVlxObjectBase() = default;
CVlxObjectBase::~CVlxObjectBase() = default;

void CVlxObjectBase::SetOwner(IFileComponent* owner)
{
    owner_ = plat::ComPtr<IFileComponent>(owner);
}

void CVlxObjectBase::Serialize(plat::Archive& archive)
{
    const uint64_t offset = archive.Position();
    if (!draw_) throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass, offset, "object without component");
    if (FAILED(draw_->Serialize(&archive)))
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, offset, "object record refused");
}

int CVlxObjectBase::Draw(plat::DeviceContext* dc, plat::Rect clip, LONG dx, LONG dy)
{
    if (!draw_) return E_FAIL;
    draw_->PrintContent(dc, &clip, dx, dy);
    return draw_->Draw(dc, &clip, dx, dy);
}

void CVlxObjectBase::CopyFrom(CVlxObjectBase* source, BOOL copyId)
{
    if (draw_ && source && source->draw_) draw_->CopyFrom(source->draw_.Get(), copyId);
}

void CVlxObjectBase::GetInvalidateRect(plat::Rect* out)
{
    if (out && draw_) draw_->GetBoundingRect(out);
}

void CVlxObjectBase::AttachComObject(IUnknown* object)
{
    core_.Reset();
    draw_.Reset();
    if (!object) return;
    object->QueryInterface(IID_IObjComponent, core_.PutVoid());
    object->QueryInterface(IID_IDrawObject, draw_.PutVoid());
}

BOOL CVlxObjectBase::CreateFillWindow() { return draw_ ? draw_->OpenFillWindow() : FALSE; }

LONG CVlxObjectBase::HasFillWindow() { return draw_ ? draw_->GetFillWindow() : 0; }

BOOL CVlxObjectBase::IsOutsideRect(plat::Rect r, LONG dx, LONG dy)
{
    plat::Rect area;
    GetInvalidateRect(&area);
    area.Offset(dx, dy);
    return plat::Rect::Intersect(area, r).IsEmpty() ? TRUE : FALSE;
}

LONG CVlxObjectBase::InflateByShadow(plat::Rect* r)
{
    if (!core_) return 0;
    const int16_t style = core_->GetShadowStyle();
    const int16_t index = core_->GetShadowOffset();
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

BOOL CVlxObjectBase::IsTableCellField() { return core_ && core_->GetParentTableId() != 0 ? TRUE : FALSE; }

BOOL CVlxObjectBase::IsExternalType() { return core_ && core_->GetKind() < 0 ? TRUE : FALSE; }

BOOL CVlxObjectBase::IsRepeated() { return IsTableCellField(); }
