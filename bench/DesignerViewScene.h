#pragma once
// What the benches of the designer view's object commands share: a view over a new A4 form
// in a 1280 x 800 frame at zoom 1.0, and small rectangles laid out on a grid of 100-unit
// cells, 100 to a row.

#include "bench/BenchCheck.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <memory>

inline constexpr LONG kScenePageWidth = 10500; // A4 in document units
inline constexpr LONG kScenePageHeight = 14850;

// The rectangle of the i-th object: 8 units square inside its cell.
inline plat::Rect GridObjectRect(int i)
{
    constexpr int kColumns = 100;
    constexpr LONG kCell = 100;
    const LONG x = (i % kColumns) * kCell;
    const LONG y = (i / kColumns) * kCell;
    return {x + 2, y + 2, x + 10, y + 10};
}

// Gives a rectangle object the i-th grid rectangle.
inline void PlaceOnGrid(CVlxObjectBase* object, int i)
{
    const plat::Rect r = GridObjectRect(i);
    plat::ComPtr<IRectStyle> style;
    object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    Check(style.Get() != nullptr);
    style->SetRect(&r);
    object->Core()->SetPosition(r.left, r.top, r.right, r.bottom);
}

// A view over a new, empty form; layer is the form's current layer.
struct DesignerViewScene {
    DesignerViewScene()
    {
        Check(doc.OnNewDocument());
        form = doc.Component();
        form->SetPageSize(kScenePageWidth, kScenePageHeight);
        Check(frame.Create("frame", 0, plat::Rect(0, 0, 1280, 800), nullptr));
        view = std::make_unique<CVellumixView>(doc);
        Check(view->CreateView(frame.GetWidget(), nullptr));
        plat::MoveWindow(view->GetSafeHwnd(), 0, 0, 1280, 800, FALSE);
        view->SetZoom(0, 1.0);
        view->OnInitialUpdate();
        form->GetCurrentLayer(&layer, -1);
        Check(layer != nullptr);
    }
    ~DesignerViewScene()
    {
        view.reset();
        frame.DestroyWindow();
    }
    DesignerViewScene(const DesignerViewScene&) = delete;
    DesignerViewScene& operator=(const DesignerViewScene&) = delete;

    CVellumixDoc doc;
    IFileComponent* form = nullptr;
    plat::Window frame;
    std::unique_ptr<CVellumixView> view;
    CVlxLayerBase* layer = nullptr;
};
