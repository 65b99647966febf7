// Raising and lowering the selected objects in their layers, and deleting them.
#include "designer/view/CSelection.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "platform/gdi/Region.h"
#include "platform/ui/WindowApi.h"

#include <QRect>
#include <QRegion>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

// Changes the stacking order by moving objects inside the list of the layer each belongs to, where
// the back of the list is the top and the front is the bottom. The two Can queries compare an
// object with those ends, and BringForward and SendBackward then move the objects, tell the view
// to sort again and repaint the regions of what moved. Deletion takes the objects out of their
// layers before it frees them, so that no layer list is left with a pointer to a freed object.
// None of this records an undo step: the view's commands do so before they call in.
VlxObjectList* LayerListOf(CVlxObjectBase* object)
{
    auto* layer = static_cast<CVlxLayerBase*>(object->Core()->GetLayer());
    // An object on no layer gives null, which counts as unable to move; DeleteSelected still frees
    // such an object.
    return layer ? layer->GetObjectList() : nullptr;
}

// Moves object within list: to the end or start (all), or one place past its neighbour.
// False when it is not in the list or has no neighbour on that side.
bool Restack(VlxObjectList& list, CVlxObjectBase* object, bool forward, bool all)
{
    const auto found = std::find(list.begin(), list.end(), object);
    if (found == list.end()) return false;
    if (all) {
        // Rotating keeps the order of the other objects. With A B C D, raising B gives A C D B,
        // and lowering C gives C A B D.
        if (forward) std::rotate(found, found + 1, list.end());
        else std::rotate(list.begin(), found, found + 1);
        return true;
    }
    if (forward) {
        if (found + 1 == list.end()) return false;
        std::iter_swap(found, found + 1);
    } else {
        if (found == list.begin()) return false;
        std::iter_swap(found, found - 1);
    }
    return true;
}

// Invalidates the part of area (client pixels) inside the view's client rectangle.
void InvalidateInClient(CVellumixView* view, const QRegion& area)
{
    if (!view || !view->GetSafeHwnd()) return;
    const plat::Rect client = view->GetClientRect();
    // QRect takes a width and a height, not a right and bottom edge. An empty area yields no
    // rectangles, so nothing is invalidated.
    const plat::Region inside(area.intersected(QRect(client.left, client.top, client.Width(), client.Height())));
    for (const plat::Rect& r : inside.Rectangles()) plat::InvalidateRect(view->GetSafeHwnd(), &r, TRUE);
}

// Grows the handles' reach around a repaint area (client pixels).
constexpr LONG kHandleReach = 4;

} // namespace

bool CSelection::CanBringForward() const
{
    // One object that can move is enough: with C and D selected in A B C D, D is already on top
    // but C still makes this true.
    return std::any_of(m_objects.begin(), m_objects.end(), [](CVlxObjectBase* object) {
        const VlxObjectList* list = LayerListOf(object);
        return list && !list->empty() && list->back() != object;
    });
}

bool CSelection::CanSendBackward() const
{
    return std::any_of(m_objects.begin(), m_objects.end(), [](CVlxObjectBase* object) {
        const VlxObjectList* list = LayerListOf(object);
        return list && !list->empty() && list->front() != object;
    });
}

void CSelection::BringForward(BOOL toTop)
{
    if (m_objects.empty()) return;
    plat::Region area;
    // Oldest added first, so the newest ends highest.
    for (auto it = m_objects.rbegin(); it != m_objects.rend(); ++it) {
        VlxObjectList* list = LayerListOf(*it);
        if (!list || !Restack(*list, *it, true, toTop)) break;
        plat::Region region;
        (*it)->GetRegion(&region);
        // Only objects that did move add to the area, because a failed Restack has already left
        // the loop.
        area.SetPixels(area.Pixels().united(region.Pixels()));
    }
    SendToView(OBM_RESORT, 0, 0);
    InvalidateInClient(m_pView, area.Pixels());
}

void CSelection::SendBackward(BOOL toBottom)
{
    if (m_objects.empty()) return;
    plat::Region area;
    // Front to back is newest to oldest here, so the oldest ends lowest. In A B C D with D added
    // after C, D goes first to give D A B C, then C gives C D A B, and the newer one stays above.
    for (CVlxObjectBase* object : m_objects) {
        VlxObjectList* list = LayerListOf(object);
        if (!list || !Restack(*list, object, false, toBottom)) break;
        plat::Region region;
        object->GetRegion(&region);
        area.SetPixels(area.Pixels().united(region.Pixels()));
    }
    SendToView(OBM_RESORT, 0, 0);
    InvalidateInClient(m_pView, area.Pixels());
}

bool CSelection::CanDeleteSelected() const
{
    // An empty selection passes this test, so EditCut and EditDelete ask for emptiness themselves.
    if (m_tracking) return false;
    // The one object open in an in-place editor stays.
    return !(m_objects.size() == 1 && m_pView && m_pView->GetEditingWindow() &&
             m_pView->EditedObject() == m_objects.front());
}

BOOL CSelection::DeleteSelected()
{
    if (!CanDeleteSelected()) return FALSE;
    DrawMultiFrame();
    // Each layer's list loses all its deleted objects in one pass.
    std::unordered_map<VlxObjectList*, std::unordered_set<CVlxObjectBase*>> byLayer;
    // m_objects is cleared before the objects are freed, so this copy is what the last loop works
    // through.
    std::vector<CVlxObjectBase*> doomed(m_objects.begin(), m_objects.end());
    for (CVlxObjectBase* object : doomed) {
        // The identifier is read and sent while the object still exists.
        SendToView(OBM_REMOVEITEM, static_cast<plat::WPARAM>(object->Core()->GetId()), 0);
        if (VlxObjectList* list = LayerListOf(object)) byLayer[list].insert(object);
    }
    for (auto& [list, goneFromList] : byLayer) {
        // A lambda cannot capture a structured binding before C++20, hence the plain name for the
        // set.
        const auto& gone = goneFromList;
        list->erase(
            std::remove_if(list->begin(), list->end(), [&gone](CVlxObjectBase* o) { return gone.count(o) != 0; }),
            list->end());
    }
    m_objects.clear();
    m_members.clear();
    const bool inView = m_pView && m_pView->GetSafeHwnd();
    if (inView) m_pView->BeginInvalidationBatch();
    for (CVlxObjectBase* object : doomed) {
        object->SelectedCells().clear();
        if (inView) {
            plat::Region region;
            // The region has to be taken before the delete below. A box from 10,10 to 50,30 grows
            // to 6,6 to 54,34, which covers handles standing on its edge.
            object->GetRegion(&region);
            plat::Rect box;
            region.GetRgnBox(&box);
            box.Inflate(kHandleReach, kHandleReach);
            m_pView->InvalidateArea(box);
        }
        delete object;
    }
    if (inView) m_pView->EndInvalidationBatch();
    if (m_document) m_document->SelectPaletteImage();
    return TRUE;
}
