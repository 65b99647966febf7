#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ClassCase {
    const char* progId;
    int32_t kind;
    bool rectangleBased;
};

const std::vector<ClassCase> kClasses = {
    {ProgId_VlxObjComponent, 0, false},
    {ProgId_VlxLineObjCo, kKindLine, false},
    {ProgId_VlxPolyLineObjCo, kKindPolyline, false},
    {ProgId_VlxRectObjCo, kKindRect, true},
    {ProgId_VlxPolyGonObjCo, kKindPolygon, false},
    {ProgId_VlxEllipseObjCo, kKindEllipse, true},
    {ProgId_VlxImageFieldCo, kKindImageField, true},
    {ProgId_VlxCheckBoxObjCo, kKindCheckBox, true},
    {ProgId_VlxStaticObjCo, kKindStatic, true},
    {ProgId_VlxEditObjCo, kKindEdit, true},
    {ProgId_VlxImageObjCo, kKindImage, true},
    {ProgId_VlxTableObjCo, kKindTable, true},
    {ProgId_VlxOleObjCo, kKindOle, true},
    {ProgId_VlxComboObjCo, kKindCombo, true},
    {ProgId_VlxTextObjCo, 0, true},
    {ProgId_VlxExternalObjCo, kKindExternal, false},
    {ProgId_VlxExternalRectObjCo, kKindExternalRect, false},
    {ProgId_VlxExternalTextObjCo, kKindExternalText, false},
};

bool Answers(IUnknown* object, const IID& iid)
{
    plat::ComPtr<IUnknown> found;
    return object->QueryInterface(iid, found.PutVoid()) == S_OK && found;
}

// Every ProgID of the server, created through the runtime from the built library, gives
// an object that answers the core interfaces, and the rectangle's where its class is
// rectangle-based.
TEST(ShapewellServer, EveryProgIdCreatesAnObjectAnsweringItsInterfaces)
{
    for (const ClassCase& c : kClasses) {
        SCOPED_TRACE(c.progId);
        plat::ComPtr<IObjComponent> object;
        ASSERT_EQ(plat::com::CreateInstanceByProgId(c.progId, IID_IObjComponent, object.PutVoid()), S_OK);
        ASSERT_TRUE(object);
        object->SetKind(c.kind);
        EXPECT_EQ(object->GetKind(), c.kind);
        EXPECT_TRUE(Answers(object.Get(), IID_IDrawObject));
        EXPECT_TRUE(Answers(object.Get(), IID_IUnknown));
        // The external rectangle and text objects answer the rectangle's data and its line
        // and fill (their inner object's), but no line style of their own.
        const bool externalRect = c.kind == kKindExternalRect || c.kind == kKindExternalText;
        EXPECT_EQ(Answers(object.Get(), IID_IRectStyle), c.rectangleBased || externalRect);
        // Lines, polylines and polygons carry a line style of their own; the polygon a fill.
        const bool pointShape = c.kind == kKindLine || c.kind == kKindPolyline || c.kind == kKindPolygon;
        EXPECT_EQ(Answers(object.Get(), IID_ILineFill), c.rectangleBased || c.kind == kKindPolygon || externalRect);
        EXPECT_EQ(Answers(object.Get(), IID_ILineStyle), c.rectangleBased || pointShape);
        EXPECT_EQ(Answers(object.Get(), IID_ILineShape), c.kind == kKindLine);
        EXPECT_FALSE(Answers(object.Get(), IID_IDispatch));
    }
}

TEST(ShapewellServer, InterfacesOfOneObjectShareIdentity)
{
    plat::ComPtr<IRectStyle> style;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxRectObjCo, IID_IRectStyle, style.PutVoid()), S_OK);
    plat::ComPtr<IUnknown> viaStyle;
    plat::ComPtr<IUnknown> viaDraw;
    plat::ComPtr<IDrawObject> draw;
    style->QueryInterface(IID_IUnknown, viaStyle.PutVoid());
    style->QueryInterface(IID_IDrawObject, draw.PutVoid());
    draw->QueryInterface(IID_IUnknown, viaDraw.PutVoid());
    EXPECT_EQ(viaStyle.Get(), viaDraw.Get());
}

} // namespace
