#pragma once
// The inner interface object of an add-in host: the rectangle, border line, fill, point
// list and rich text that an add-in kind borrows from its host instead of keeping its own.
// It answers the same property interfaces as the built-in kinds; the host lends them to
// its add-in (as far as the add-in library's defaults allow) and the rectangle and text
// hosts answer them by forwarding here and store this object's blocks in their records.
// Its text is the text objects' own text part; a new object's default character format
// names protection too, and CreateEditor without a rectangle opens over the text.
//
// The host creates it (one reference) and gives that reference up when it goes; lent
// interfaces keep it alive on their own. The owner is not counted: the host clears it
// when it goes, and the object then has no document.

#include "objects/ShapePointList.h"
#include "objects/api/IInnerInterface.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "objects/text/TextObjectPart.h"
#include "platform/com/Object.h"

class CVlxObjComponent;

class CInnerInterfaceCo : public plat::com::ObjectBase,
                          public IInnerInterface,
                          public ILineStyle,
                          public IPointList,
                          public IRectStyle,
                          public ILineFill,
                          public TextObjectPart {
public:
    // owner: the host, not counted (see Detach).
    explicit CInnerInterfaceCo(CVlxObjComponent* owner);

    VLX_IUNKNOWN_METHODS

    // IDispatch: no members.
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(REFIID iid, const char* const* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, uint16_t flags, DispParams* params, plat::Variant* result,
                   ExcepInfo* excep, UINT* argErr) override;

    // ILineStyle and ILineFill: both reach the one line style.
    HRESULT GetLineStyle(LONG* out4) override;
    HRESULT SetLineStyle(const LONG* in4) override;
    // IPointList: the array is lent by GetPoints and taken over by SetPoints.
    HRESULT GetPoints(void* outBlock) override;
    HRESULT SetPoints(const void* inBlock) override;
    // IRectStyle
    HRESULT GetRectData(void* out84) override;
    HRESULT SetRectData(const void* in84) override;
    HRESULT GetRectBlock(void* out56) override;
    HRESULT SetRectBlock(const void* in56) override;
    HRESULT GetRect(plat::Rect* out) override;
    HRESULT SetRect(const plat::Rect* in) override;
    LONG GetFrameFlag() override { return m_data.rect.frameFlag; }
    // ILineFill
    HRESULT GetFill(LONG* out3) override;
    HRESULT SetFill(const LONG* in3) override;

    // The host is going: the object keeps its data for any holder but has no owner (and
    // so no document) any more.
    void Detach() { m_owner = nullptr; }

    // The blocks, for the hosts' records and drawing.
    const RectData& Data() const { return m_data; }

protected:
    ~CInnerInterfaceCo() override = default;
    void* FindInterface(REFIID iid) override;

    CVlxObjComponent* TextHost() override { return m_owner; }
    const RectData& TextArea() const override { return m_data; }

private:
    CVlxObjComponent* m_owner;
    ShapePointList m_points;
    RectData m_data;
};
