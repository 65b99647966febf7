#pragma once
// A form of n objects spread over ten layers and five kinds, beside its view, listed by the
// object list bar, in a frame that passes the view's and the bar's messages between them as
// a child frame does: the scene of the object bar's benches.

#include "bench/BenchCheck.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QTreeWidget>

#include <memory>

namespace objectbarbench {

inline constexpr int kLayers = 10;
inline constexpr LONG kKinds[] = {kKindRect, kKindEllipse, kKindLine, kKindCheckBox, kKindImage};

// Which layer and kind object i gets: spread so that no key is already in order.
inline int LayerOf(int i) { return (i * 7) % kLayers; }
inline LONG KindOf(int i) { return kKinds[(i * 3) % 5]; }

// Passes the view's OBM_ messages to the bar and the bar's picks to the view.
class RelayFrame : public plat::Window {
public:
    plat::Window* bar = nullptr;
    plat::Window* view = nullptr;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        switch (message) {
        case OBM_SELECTITEM:
        case OBM_DESELECTITEM:
        case OBM_SYNCSELECTION:
        case OBM_REMOVEITEM:
        case OBM_UPDATEITEM:
        case OBM_ADDITEM:
        case OBM_RESORT: return bar ? bar->SendMessage(message, wParam, lParam) : 0;
        case FVM_SELECTOBJECT:
        case FVM_DESELECTOBJECT: return view ? view->SendMessage(message, wParam, lParam) : 0;
        default: return DefWindowProc(message, wParam, lParam);
        }
    }
};

// A form of n objects beside its view, listed by the bar (height pixels high).
struct BarScene {
    explicit BarScene(int n, int height = 800)
    {
        Check(doc.OnNewDocument());
        IFileComponent* form = doc.Component();
        Check(frame.Create("frame", 0, plat::Rect(0, 0, 1100, 800), nullptr));
        view = std::make_unique<CVellumixView>(doc);
        Check(view->CreateView(frame.GetWidget(), nullptr));
        view->OnInitialUpdate();
        VlxLayerList* layers = nullptr;
        form->GetLayerList(&layers, -1);
        while (static_cast<int>(layers->size()) < kLayers) {
            CVlxLayerBase* layer = nullptr;
            form->CreateLayer(&layer);
            layers->push_back(layer);
        }
        for (int i = 0; i < n; ++i) {
            CVlxObjectBase* object = nullptr;
            Check(SUCCEEDED(form->CreateObjectWithId(&object, KindOf(i))) && object);
            CVlxLayerBase* layer = (*layers)[static_cast<size_t>(LayerOf(i))];
            object->Core()->SetLayer(layer);
            layer->GetObjectList()->push_back(object);
        }
        Check(bar.Create("Objects", plat::WS_CHILD, plat::Rect(800, 0, 1060, height), frame.GetSafeHwnd(), 1003));
        bar.SetLayers(layers, form->GetCurrentPageObject()->GetCurrentLayerIndexPtr());
        Check(bar.ObjectList().List()->topLevelItemCount() == n);
        frame.bar = &bar;
        frame.view = view.get();
    }
    ~BarScene()
    {
        bar.DestroyWindow();
        view.reset();
        frame.DestroyWindow();
    }

    CVellumixDoc doc;
    RelayFrame frame;
    std::unique_ptr<CVellumixView> view;
    CFormObjectBar bar;
};

} // namespace objectbarbench
