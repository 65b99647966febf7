/*
 * Keeps one rectangle and performs the object's operations on it. InitNew, a loading Serialize or
 * CopyFrom fills the rectangle, MoveBy shifts it, and the drawing and bounds methods read it.
 * Copying asks the other object for its box interface, so it needs no knowledge of that object's
 * class. Methods that fill a rectangle fail on a null pointer.
 */
#include "objects/tests/addin/TestBoxAddIn.h"

#include "platform/archive/Archive.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/DeviceContext.h"

void* CTestBoxAddIn::FindInterface(REFIID iid)
{
    // IUnknown is answered through a fixed base, because COM compares objects by that pointer and
    // it must be the same on each request.
    if (iid == IID_IUnknown || iid == IID_ITestBoxAddIn) return static_cast<ITestBoxAddIn*>(this);
    if (iid == IID_IAddInLibrary) return static_cast<IAddInLibrary*>(this);
    return nullptr;
}

HRESULT CTestBoxAddIn::SetDocument(IUnknown* document)
{
    m_document = document;
    return S_OK;
}

HRESULT CTestBoxAddIn::SetHostObject(IUnknown* host)
{
    m_host = host;
    return S_OK;
}

HRESULT CTestBoxAddIn::GetLinks(IUnknown** document, IUnknown** host)
{
    if (document) *document = m_document;
    if (host) *host = m_host;
    return S_OK;
}

HRESULT CTestBoxAddIn::InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL)
{
    m_box = plat::Rect{x1, y1, x2, y2}.Normalized();
    return S_OK;
}

HRESULT CTestBoxAddIn::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) {
        *ar << kTestBoxTag << m_box.left << m_box.top << m_box.right << m_box.bottom;
        return S_OK;
    }
    const uint64_t start = ar->Position();
    if (ar->ReadUInt32() != kTestBoxTag)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, start, "not a test box record");
    plat::Rect box;
    *ar >> box.left >> box.top >> box.right >> box.bottom;
    // The member is replaced only after all four sides are read, so a read that throws leaves the
    // old box in place.
    m_box = box;
    m_bytesRead = static_cast<LONG>(ar->Position() - start);
    return S_OK;
}

HRESULT CTestBoxAddIn::Draw(plat::DeviceContext* dc, const plat::Rect*, LONG dx, LONG dy)
{
    if (!dc) return E_FAIL;
    dc->Rectangle(m_box.Offsetted(dx, dy));
    return S_OK;
}

HRESULT CTestBoxAddIn::CopyFrom(IUnknown* other)
{
    plat::ComPtr<ITestBoxAddIn> box;
    if (!other || FAILED(other->QueryInterface(IID_ITestBoxAddIn, box.PutVoid())) || !box) return E_FAIL;
    return box->GetBox(&m_box);
}

HRESULT CTestBoxAddIn::GetInvalidateRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = m_box;
    out->Inflate(20, 20);
    return S_OK;
}

HRESULT CTestBoxAddIn::MoveBy(LONG dx, LONG dy)
{
    m_box.Offset(dx, dy);
    return S_OK;
}

HRESULT CTestBoxAddIn::GetBoundingRect(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = m_box;
    return S_OK;
}

HRESULT CTestBoxAddIn::GetBox(plat::Rect* out)
{
    if (!out) return E_FAIL;
    *out = m_box;
    return S_OK;
}

HRESULT CTestBoxAddIn::GetObjectTypeIID(LONG index, IID* out)
{
    // Index 0 is the only kind. Other indexes also return S_OK but leave the output untouched.
    if (index == 0 && out) *out = IID_ITestBoxAddIn;
    return S_OK;
}

HRESULT CTestBoxAddIn::GetObjectDefaults(IID kind, AddInObjectDefaults* out)
{
    if (!out || kind != IID_ITestBoxAddIn) return S_OK;
    out->hostKind = 0;
    out->pageSets = 98;
    out->pageSetsSingle = 98;
    out->isLineShape = 1;
    return S_OK;
}
