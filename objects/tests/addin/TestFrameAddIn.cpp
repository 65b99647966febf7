/*
 * Implements an add-in object that also serves as its own library, so a single instance both
 * behaves as a frame and describes the kinds it can appear as. Geometry is fetched from the host
 * each time it is needed: GetBorrowedRect feeds painting and invalidation, while MoveBy writes a
 * shifted rectangle back. SetHostObject must therefore come first, or those calls return E_FAIL.
 * Only the export id is kept in the record.
 */
#include "objects/tests/addin/TestFrameAddIn.h"

#include "objects/api/IExportObjData.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

void* CTestFrameAddIn::FindInterface(REFIID iid)
{
    // The three kinds share one pointer, so a query cannot tell which kind the frame was created
    // as. IUnknown takes the same branch, which gives the object one COM identity.
    if (iid == IID_IUnknown || iid == IID_ITestFrameAddIn || iid == IID_ITestCaptionAddIn || iid == IID_ITestArrowAddIn)
        return static_cast<ITestFrameAddIn*>(this);
    if (iid == IID_IAddInLibrary) return static_cast<IAddInLibrary*>(this);
    return nullptr;
}

HRESULT CTestFrameAddIn::SetHostObject(IUnknown* host)
{
    m_host = host;
    return S_OK;
}

HRESULT CTestFrameAddIn::GetBorrowedRect(plat::Rect* out)
{
    if (!out || !m_host) return E_FAIL;
    plat::ComPtr<IRectStyle> style;
    // The cast is unchecked: whatever went into SetHostObject must really be an IObjComponent.
    if (FAILED(static_cast<IObjComponent*>(m_host)->QueryAddInInterface(IID_IRectStyle, style.PutVoid())) || !style)
        return E_FAIL;
    return style->GetRect(out);
}

HRESULT CTestFrameAddIn::MoveBy(LONG dx, LONG dy)
{
    if (!m_host) return E_FAIL;
    plat::ComPtr<IRectStyle> style;
    if (FAILED(static_cast<IObjComponent*>(m_host)->QueryAddInInterface(IID_IRectStyle, style.PutVoid())) || !style)
        return E_FAIL;
    plat::Rect r;
    style->GetRect(&r);
    r.Offset(dx, dy);
    return style->SetRect(&r);
}

HRESULT CTestFrameAddIn::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    plat::Rect r;
    if (FAILED(GetBorrowedRect(&r))) return E_FAIL;
    // Ten units on each side: 100..200 becomes 90..210.
    r.Inflate(10, 10);
    *out = r;
    return S_OK;
}

HRESULT CTestFrameAddIn::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) {
        *ar << kTestFrameTag << m_exportId;
        return S_OK;
    }
    // Taken before the tag is read, so the exception points at the record's start. A wrong tag
    // throws before m_exportId changes.
    const uint64_t start = ar->Position();
    if (ar->ReadUInt32() != kTestFrameTag)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, start, "not a test frame record");
    *ar >> m_exportId;
    return S_OK;
}

HRESULT CTestFrameAddIn::Draw(plat::DeviceContext* dc, const plat::Rect*, LONG dx, LONG dy)
{
    plat::Rect r;
    if (!dc || FAILED(GetBorrowedRect(&r))) return E_FAIL;
    // Normalizing comes first because inflating a reversed rectangle would pull its edges
    // together. With left 300, right 100 and dx 20, the block runs 120..320, then 70..370 after
    // the overdraw of 50.
    r = r.Normalized().Offsetted(dx, dy);
    r.Inflate(kTestFrameOverdraw, kTestFrameOverdraw);
    plat::Brush brush(kTestFrameColour);
    dc->FillRect(r, &brush);
    return S_OK;
}

HRESULT CTestFrameAddIn::CopyFrom(IUnknown* other)
{
    plat::ComPtr<ITestFrameAddIn> frame;
    if (!other || FAILED(other->QueryInterface(IID_ITestFrameAddIn, frame.PutVoid())) || !frame) return E_FAIL;
    return S_OK;
}

HRESULT CTestFrameAddIn::FillExportData(IDispatch* data, LONG, LONG, LONG)
{
    plat::DispatchDriver driver(data);
    driver.SetProperty(DISPID_EOD_ADDINSOBJECTID, plat::Variant::I4(m_exportId));
    return S_OK;
}

HRESULT CTestFrameAddIn::SetExportId(LONG id)
{
    m_exportId = id;
    return S_OK;
}

HRESULT CTestFrameAddIn::SetFillInField(BOOL on)
{
    m_fillInField = on;
    return S_OK;
}

HRESULT CTestFrameAddIn::GetObjectTypeIID(LONG index, IID* out)
{
    // The upper bound goes with the array below and with GetObjectTypeCount; change all three
    // together.
    if (!out || index < 0 || index > 2) return E_FAIL;
    const IID* kinds[] = {&IID_ITestFrameAddIn, &IID_ITestCaptionAddIn, &IID_ITestArrowAddIn};
    *out = *kinds[index];
    return S_OK;
}

HRESULT CTestFrameAddIn::GetObjectDefaults(IID kind, AddInObjectDefaults* out)
{
    if (!out) return E_FAIL;
    if (kind == IID_ITestFrameAddIn) {
        out->hostKind = 1;
        out->pageSetsSingle = kTestFrameMask;
    } else if (kind == IID_ITestCaptionAddIn) {
        out->hostKind = 2;
        out->pageSetsSingle = kTestCaptionMask;
    } else if (kind == IID_ITestArrowAddIn) {
        out->pageSetsSingle = kTestArrowMask;
    }
    // Copies the mask chosen above. For an unknown kind it copies what the caller's structure
    // already held, so that structure must be initialized beforehand.
    out->pageSets = out->pageSetsSingle;
    return S_OK;
}
