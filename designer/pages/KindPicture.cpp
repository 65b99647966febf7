/*
 * Finds an object's type, then draws and names it. TypeOfObject fills a record with the kind and,
 * for external objects, the add-in's identity. DrawKindPicture and KindName then split on
 * IsAddInKind: add-in kinds are handed to the add-in library, the others are looked up in the
 * designer's own resources.
 */
#include "designer/pages/KindPicture.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "common/VlxObjectBase.h"
#include "designer/pages/DesignerServices.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"

#include <QColor>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRect>

#include <iterator>

namespace {

constexpr UINT kKindPictureStrip = 417;
constexpr int kKindPictureWidth = 16;
constexpr int kKindPictureHeight = 15;

struct KindNameEntry {
    LONG kind;
    UINT stringId;
};
// Kinds 6 and 13 have no entry, so KindName returns an empty string for them. The string ids do
// not follow the order of the kinds, so they can't be computed from the kind.
constexpr KindNameEntry kKindNames[] = {{1, 40021},  {2, 40023},  {3, 40022}, {4, 40024},  {5, 40025},
                                        {7, 40029},  {8, 40030},  {9, 40026}, {10, 40027}, {11, 40028},
                                        {12, 40031}, {14, 40033}, {15, 40032}};

// COLORREF keeps red in the low byte, the reverse of Qt's QRgb: red 255, green 128, blue 0 becomes
// 0x0080FF.
COLORREF KindPictureColorRef(const QColor& colour)
{
    return static_cast<COLORREF>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

} // namespace

void DrawKindPicture(QPainter& painter, const QRect& box, const ObjectTypeRecord& type, const QColor& background,
                     bool missing, IAnnexlib* library)
{
    // Half the spare space goes on each side, rounded down: a box 20 wide and 21 high puts the
    // picture 2 right and 3 down.
    const QRect picture(box.left() + (box.width() - kKindPictureWidth) / 2,
                        box.top() + (box.height() - kKindPictureHeight) / 2, kKindPictureWidth, kKindPictureHeight);
    painter.fillRect(picture, background);
    if (IsAddInKind(type.kind)) {
        if (library) {
            // The library draws on this same painter through the device context, so its state is
            // saved around the call.
            painter.save();
            const auto dc = plat::DeviceContext::ForPainter(&painter);
            const plat::Rect rect(picture.left(), picture.top(), picture.left() + kKindPictureWidth,
                                  picture.top() + kKindPictureHeight);
            library->DrawObjectIcon(type.library, type.kindId, dc.get(), &rect, -1, KindPictureColorRef(background));
            painter.restore();
        }
    } else if (type.kind > 0) {
        // Loaded once, on the first built-in kind drawn, and kept for later calls.
        static const QPixmap strip = DesignerBitmap(kKindPictureStrip);
        // Kinds count from 1, so kind 3 starts at x = 32.
        const int x = (type.kind - 1) * kKindPictureWidth;
        // A kind beyond the strip's end, or a strip that failed to load with width 0, leaves just
        // the background.
        if (x + kKindPictureWidth <= strip.width())
            painter.drawPixmap(picture.topLeft(), strip, QRect(x, 0, kKindPictureWidth, kKindPictureHeight));
    }
    if (missing) {
        painter.save();
        painter.setPen(QPen(Qt::red, 2));
        painter.drawLine(picture.topLeft(), picture.bottomRight());
        painter.drawLine(picture.topRight(), picture.bottomLeft());
        painter.restore();
    }
}

std::string KindName(const ObjectTypeRecord& type, IAnnexlib* library)
{
    if (IsAddInKind(type.kind)) {
        char* name = nullptr;
        // Without a library, or when it gives no name, the result is empty. A returned name is
        // task memory owned here, so it is copied before being freed.
        if (!library || FAILED(library->GetObjectTypeName(type.library, type.kindId, &name)) || !name) return {};
        std::string text = name;
        plat::TaskMemFree(name);
        return text;
    }
    for (const KindNameEntry& entry : kKindNames)
        if (entry.kind == type.kind) return DesignerString(entry.stringId);
    return {};
}

ObjectTypeRecord TypeOfObject(CVlxObjectBase* object, bool* missing)
{
    ObjectTypeRecord type;
    type.kind = object->Core()->GetKind();
    *missing = false;
    // Built-in objects stop here and are never reported missing.
    if (!object->IsExternalType()) return type;
    plat::ComPtr<IExternalObject> external;
    if (FAILED(object->Core()->QueryInterface(IID_IExternalObject, external.PutVoid()))) return type;
    AddInIdentityBlock identity;
    if (SUCCEEDED(external->GetAddInIdentity(&identity))) {
        type.library = identity.server;
        type.kindId = identity.kind;
    }
    IUnknown* addIn = nullptr;
    *missing = FAILED(external->GetAddIn(&addIn)) || !addIn;
    return type;
}
