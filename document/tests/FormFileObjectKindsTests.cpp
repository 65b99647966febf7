// Saved documents holding one drawing object of each kind whose record is built: the
// object comes back with its kind, identifier and every block of its own, so a second save
// gives the same body byte for byte.
#include "document/tests/FormFileTestSupport.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "objects/ICheckBoxObject.h"
#include "objects/IImageFieldObject.h"
#include "objects/IImageObject.h"
#include "objects/ILineShape.h"
#include "objects/IObjComponent.h"
#include "objects/IPointList.h"
#include "objects/IRectStyle.h"
#include "objects/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/core/GlobalMemory.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

using doctest::Body;
using doctest::FileDocument;

namespace {

template <class Interface>
plat::ComPtr<Interface> Ask(IUnknown* object, const IID& iid)
{
    plat::ComPtr<Interface> result;
    EXPECT_EQ(object->QueryInterface(iid, result.PutVoid()), S_OK);
    return result;
}

void PlaceRect(IUnknown* object)
{
    const plat::Rect rect{120, 80, 2400, 960};
    Ask<IRectStyle>(object, IID_IRectStyle)->SetRect(&rect);
}

void FillLine(IUnknown* object)
{
    LineShapeData data;
    data.points = {100, 200, 3000, 1500};
    data.style.width = 7;
    Ask<ILineShape>(object, IID_ILineShape)->SetLineData(&data);
}

void FillPoints(IUnknown* object)
{
    const ShapePoint points[] = {{100, 100}, {900, 300}, {400, 1200}};
    PointListBlock block;
    block.count = 3;
    block.points = plat::GlobalAlloc(plat::GHND, sizeof points);
    std::memcpy(plat::GlobalLock(block.points), points, sizeof points);
    plat::GlobalUnlock(block.points);
    block.frame = {{{100, 100}, {900, 100}, {900, 1200}, {100, 1200}}};
    Ask<IPointList>(object, IID_IPointList)->SetPoints(&block);
}

void FillCheckBox(IUnknown* object)
{
    PlaceRect(object);
    CheckBoxBlock box;
    box.markStyle = kCheckMarkTick;
    box.onValue = 5;
    std::strcpy(box.groupName, "Choice");
    Ask<ICheckBoxObject>(object, IID_ICheckBoxObject)->SetCheckBoxData(&box);
}

void FillImage(IUnknown* object)
{
    PlaceRect(object);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    Ask<IImageObject>(object, IID_IImageObject)->SetImageBytes(bytes.constData(), static_cast<LONG>(bytes.size()));
}

void FillImageField(IUnknown* object)
{
    PlaceRect(object);
    const LONG block[4] = {1, 1, 0x00FF00, 1};
    Ask<IImageFieldObject>(object, IID_IImageFieldObject)->SetImageFieldData(block);
}

struct KindCase {
    LONG kind;
    void (*fill)(IUnknown* object);
};

const KindCase kBuiltKinds[] = {
    {kKindLine, &FillLine},        {kKindPolyline, &FillPoints},         {kKindRect, &PlaceRect},
    {kKindPolygon, &FillPoints},   {kKindEllipse, &PlaceRect},           {kKindImageField, &FillImageField},
    {kKindCheckBox, &FillCheckBox}, {kKindImage, &FillImage},            {kKindOle, &PlaceRect},
};

// A one-page document holding a single object of the kind, filled by the case.
std::vector<uint8_t> SavedWithOneObject(const KindCase& kindCase)
{
    const FileDocument doc;
    CVlxPageBase* page = doc.AddPage();
    CVlxObjectBase* object = nullptr;
    EXPECT_EQ(doc->CreateObjectWithId(&object, kindCase.kind), S_OK);
    if (!object) return {};
    CVlxLayerBase* layer = (*page->GetLayerList())[0];
    object->Core()->SetLayer(layer);
    object->Core()->SetDescription("Sample");
    kindCase.fill(object->Core());
    layer->GetObjectList()->push_back(object);
    return doc.Save();
}

} // namespace

TEST(FormFileObjectKinds, EachBuiltKindComesBackWholeFromASavedDocument)
{
    for (const KindCase& kindCase : kBuiltKinds) {
        SCOPED_TRACE(kindCase.kind);
        const std::vector<uint8_t> saved = SavedWithOneObject(kindCase);
        ASSERT_FALSE(saved.empty());

        const FileDocument loaded;
        loaded.Load(saved);
        ASSERT_EQ(loaded.Pages().size(), 1u);
        const auto& objects = *(*loaded.Pages()[0]->GetLayerList())[0]->GetObjectList();
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->Core()->GetKind(), kindCase.kind);
        EXPECT_EQ(objects[0]->Core()->GetId(), 1);
        EXPECT_STREQ(objects[0]->Core()->GetDescription(), "Sample");
        EXPECT_EQ(Body(loaded.Save()), Body(saved));
    }
}
