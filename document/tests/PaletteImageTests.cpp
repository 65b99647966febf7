/*
 * Follows one picture from an image object into the document's palette. SelectPaletteImage fails
 * with E_FAIL while the document has no page, no image object or only a hidden layer, and
 * otherwise makes the image available through GetPaletteImage. The palette then has to stay usable
 * after the object is deleted.
 */
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/tests/ComponentTestSupport.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using formtest::Document;

CVlxObjectBase* AddObject(Document& doc, CVlxLayerBase* layer, LONG kind)
{
    CVlxObjectBase* object = nullptr;
    doc->CreateObject(&object, kind);
    // An object that could not be created is not put on the layer, and the caller gets null.
    if (object) layer->GetObjectList()->push_back(object);
    return object;
}

std::vector<uint8_t> PngBytes()
{
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QByteArray bytes = vlxtest::EncodePicture(picture, "PNG");
    return {bytes.begin(), bytes.end()};
}

TEST(PaletteImage, FirstImageOfAVisibleLayerBecomesThePaletteAndOutlivesItsObject)
{
    Document doc;
    EXPECT_EQ(doc->SelectPaletteImage(), E_FAIL); // no page

    CVlxPageBase* page = doc.AddPage();
    ASSERT_TRUE(page && !page->GetLayerList()->empty());
    CVlxLayerBase* layer = page->GetLayerList()->front();
    AddObject(doc, layer, kKindRect);
    EXPECT_EQ(doc->SelectPaletteImage(), E_FAIL);
    EXPECT_EQ(doc->GetPaletteImage(), nullptr);

    CVlxObjectBase* object = AddObject(doc, layer, kKindImage);
    ASSERT_TRUE(object);
    plat::ComPtr<IImageObject> image;
    ASSERT_EQ(object->Core()->QueryInterface(IID_IImageObject, image.PutVoid()), S_OK);
    const std::vector<uint8_t> png = PngBytes();
    ASSERT_EQ(image->SetImageBytes(png.data(), static_cast<LONG>(png.size())), S_OK);

    // Only this flag changes between the two calls, so it alone decides the result.
    layer->GetRecord()->visible = 0;
    EXPECT_EQ(doc->SelectPaletteImage(), E_FAIL);
    layer->GetRecord()->visible = 1;
    ASSERT_EQ(doc->SelectPaletteImage(), S_OK);
    IUnknown* palette = doc->GetPaletteImage();
    ASSERT_NE(palette, nullptr);

    // The document keeps the picture alive after its object is gone.
    image.Reset();
    // The image was added last, so this takes it, not the rectangle, off the list; deleting it
    // first would leave a dangling pointer there.
    layer->GetObjectList()->pop_back();
    object->Core()->SetDetached(TRUE);
    delete object;
    ASSERT_EQ(doc->GetPaletteImage(), palette);
    plat::ComPtr<IUnknown> probe;
    // Comparing pointers does not show that the palette still lives; a call through it does.
    EXPECT_EQ(palette->QueryInterface(IID_IUnknown, probe.PutVoid()), S_OK);
}

} // namespace
