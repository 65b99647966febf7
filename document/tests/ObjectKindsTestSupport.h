/*
 * Supplies fixed test data for the drawing-object kinds through one common function type. The
 * fillers ask the object for the interfaces of its kind through Ask and hand over a block; the
 * check box, image and image field fillers place their rectangle with PlaceRect first. kBuiltKinds
 * pairs kinds with fillers, so a test can loop over the table, create an object of each kind and
 * call its fill.
 */
#pragma once
// One filler per drawing-object kind whose record is built: each gives an object of its
// kind the blocks of its own (place, points, picture, check box and image field data).

#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IImageFieldObject.h"
#include "objects/api/IImageObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/core/GlobalMemory.h"

#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

#include <cstring>

namespace formtest {

// The reference that QueryInterface takes belongs to the returned ComPtr, so in a chained call it
// lives until the end of that statement.
template <class Interface>
inline plat::ComPtr<Interface> Ask(IUnknown* object, const IID& iid)
{
    plat::ComPtr<Interface> result;
    EXPECT_EQ(object->QueryInterface(iid, result.PutVoid()), S_OK);
    return result;
}

inline void PlaceRect(IUnknown* object)
{
    const plat::Rect rect{120, 80, 2400, 960};
    Ask<IRectStyle>(object, IID_IRectStyle)->SetRect(&rect);
}

inline void FillLine(IUnknown* object)
{
    LineShapeData data;
    data.points = {100, 200, 3000, 1500};
    data.style.width = 7;
    Ask<ILineShape>(object, IID_ILineShape)->SetLineData(&data);
}

inline void FillPoints(IUnknown* object)
{
    const ShapePoint points[] = {{100, 100}, {900, 300}, {400, 1200}};
    PointListBlock block;
    block.count = 3;
    // GHND memory is movable, so the handle must be locked to get an address for the copy and
    // unlocked afterwards.
    block.points = plat::GlobalAlloc(plat::GHND, sizeof points);
    std::memcpy(plat::GlobalLock(block.points), points, sizeof points);
    plat::GlobalUnlock(block.points);
    // The corners of the points' bounding box: x runs from 100 to 900 and y from 100 to 1200.
    block.frame = {{{100, 100}, {900, 100}, {900, 1200}, {100, 1200}}};
    Ask<IPointList>(object, IID_IPointList)->SetPoints(&block);
}

inline void FillCheckBox(IUnknown* object)
{
    PlaceRect(object);
    CheckBoxBlock box;
    box.markStyle = kCheckMarkTick;
    box.onValue = 5;
    std::strcpy(box.groupName, "Choice");
    Ask<ICheckBoxObject>(object, IID_ICheckBoxObject)->SetCheckBoxData(&box);
}

inline void FillImage(IUnknown* object)
{
    PlaceRect(object);
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // ASSERT_TRUE returns from the function on failure, so this filler has to stay void, as the
    // table's function type also demands.
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    Ask<IImageObject>(object, IID_IImageObject)->SetImageBytes(bytes.constData(), static_cast<LONG>(bytes.size()));
}

inline void FillImageField(IUnknown* object)
{
    PlaceRect(object);
    const LONG block[4] = {1, 1, 0x00FF00, 1};
    Ask<IImageFieldObject>(object, IID_IImageFieldObject)->SetImageFieldData(block);
}

struct KindCase {
    LONG kind;
    void (*fill)(IUnknown* object);
};

inline const KindCase kBuiltKinds[] = {
    {kKindLine, &FillLine},         {kKindPolyline, &FillPoints}, {kKindRect, &PlaceRect},
    {kKindPolygon, &FillPoints},    {kKindEllipse, &PlaceRect},   {kKindImageField, &FillImageField},
    {kKindCheckBox, &FillCheckBox}, {kKindImage, &FillImage},     {kKindOle, &PlaceRect},
};

} // namespace formtest
