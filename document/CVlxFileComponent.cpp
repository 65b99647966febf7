// The component's life, its factories and creation slots, and the small accessors of
// the current page, the lists and the process-wide print values.

#include "document/CVlxFileComponent.h"

#include "common/ComponentCreation.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/CreateObjectBase.h"
#include "document/TableColumnHeader.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/IObjComponent.h"
#include "services/image/api/IQorImage.h"

#include <algorithm>

namespace {

// Declared ahead because Factories takes both as its starting values.
CVlxPageBase* DefaultPageFactory(IUnknown** document);
CVlxLayerBase* DefaultLayerFactory(IUnknown** document);
CYmrCntrItem* DefaultOleItemFactory(COleDocument*) { return nullptr; }

// Registered by any document for every document of the process: the last one holds.
struct Factories {
    VlxPageFactory page = &DefaultPageFactory;
    VlxLayerFactory layer = &DefaultLayerFactory;
    VlxObjectFactory object = &CreateObjectBase;
    VlxOleItemFactory oleItem = &DefaultOleItemFactory;
};

// The Create methods look here at each call, so a newly registered factory also serves documents
// that exist already.
Factories& ProcessFactories()
{
    static Factories factories;
    return factories;
}

// Print-tune offsets and zoom and the shrink-to-fit option, shared by every document.
struct PrintTune {
    LONG x = 0;
    LONG y = 0;
    // Per mille; 1000 is the middle of the 900 to 1100 that SetPrintTune lets through.
    LONG zoom = 1000;
    BOOL shrinkToFit = FALSE;
};

PrintTune& ProcessPrintTune()
{
    static PrintTune tune;
    return tune;
}

// Gives an empty pointer for a null argument, a null document or an object that is no
// IFileComponent. The default factories then still build their page or layer, but with a null
// owner.
plat::ComPtr<IFileComponent> DocumentOf(IUnknown** document)
{
    if (!document || !*document) return {};
    return plat::ComPtr<IUnknown>(*document).As<IFileComponent>(IID_IFileComponent);
}

CVlxPageBase* DefaultPageFactory(IUnknown** document)
{
    auto owner = DocumentOf(document);
    auto* page = new CVlxPageBase();
    page->SetOwner(owner.Get());
    CVlxLayerBase* layer = nullptr;
    // The layer comes from the document and not from new, so a registered layer factory decides
    // its class. A page left without a layer makes GetNextObjectId and GetCurrentLayer fail.
    if (owner && SUCCEEDED(owner->CreateLayer(&layer)) && layer) page->GetLayerList()->push_back(layer);
    return page;
}

CVlxLayerBase* DefaultLayerFactory(IUnknown** document)
{
    auto* layer = new CVlxLayerBase();
    layer->SetOwner(DocumentOf(document).Get());
    return layer;
}

} // namespace

CVlxFileComponent::CVlxFileComponent() = default;

CVlxFileComponent::~CVlxFileComponent()
{
    // Pages and missing add-in records are deleted by ClearDocument, which hosts call
    // before the last release; anything still listed is deleted here so that nothing
    // leaks when a host forgets.
    m_state.DeletePagesAndAutoFills();
    // A host may still hold the formula component: it must not reach this form any more.
    if (m_formula) m_formula.Call(DISPID_FML_SETFORMDOCUMENT, {plat::Variant::Unknown(nullptr)});
    // Released by hand so that the formula component goes before the notepad, whatever the order
    // of the members.
    m_formula.Release();
    m_notepad.Release();
}

HRESULT CVlxFileComponent::GetColumnHeader(LONG table, LONG field, std::string* text)
{
    return ReadTableColumnHeader(*this, table, field, text);
}

void* CVlxFileComponent::FindInterface(REFIID iid)
{
    // Each cast picks the base whose address the caller will use; a plain this in a void pointer
    // could point at the wrong base. IUnknown is answered through IFileComponent each time, so
    // comparing two IUnknown pointers tells whether they are the same object.
    if (iid == IID_IUnknown || iid == IID_IFileComponent) return static_cast<IFileComponent*>(this);
    if (iid == IID_IErrorSource) return static_cast<IErrorSource*>(this);
    if (iid == IID_ITableColumnHeaders) return static_cast<ITableColumnHeaders*>(this);
    return nullptr;
}

CVlxPageBase* CVlxFileComponent::PageOrCurrent(LONG page) const
{
    const auto& pages = m_state.pages;
    if (pages.empty()) return nullptr;
    const auto count = static_cast<LONG>(pages.size());
    // An index outside the list means the current page. That index is stored unchecked, so it gets
    // the same test: with 3 pages, -1 and a current page of 1 give the second page, while a
    // current page of 5 gives null.
    if (page < 0 || page >= count) page = m_state.currentPage;
    if (page < 0 || page >= count) return nullptr;
    return pages[static_cast<size_t>(page)];
}

// ---- factories and creation -----------------------------------------------------------

VlxPageFactory CVlxFileComponent::StandardPageFactory() { return &DefaultPageFactory; }

// A null factory leaves the registered one in place and still returns S_OK. To go back to the
// default, pass StandardPageFactory().
HRESULT CVlxFileComponent::SetPageFactory(VlxPageFactory factory)
{
    if (factory) ProcessFactories().page = factory;
    return S_OK;
}

HRESULT CVlxFileComponent::SetLayerFactory(VlxLayerFactory factory)
{
    if (factory) ProcessFactories().layer = factory;
    return S_OK;
}

HRESULT CVlxFileComponent::SetObjectFactory(VlxObjectFactory factory)
{
    if (factory) ProcessFactories().object = factory;
    return S_OK;
}

HRESULT CVlxFileComponent::SetOleItemFactory(VlxOleItemFactory factory)
{
    if (factory) ProcessFactories().oleItem = factory;
    return S_OK;
}

HRESULT CVlxFileComponent::CreatePage(CVlxPageBase** out)
{
    if (!out) return E_FAIL;
    // Holds a reference while the factory runs, so that one taken and dropped inside it is not the
    // last. The factory gets the address of a local variable and must not keep it after returning.
    plat::ComPtr<IFileComponent> self(this);
    IUnknown* document = SelfUnknown();
    *out = ProcessFactories().page(&document);
    return S_OK;
}

HRESULT CVlxFileComponent::CreateLayer(CVlxLayerBase** out)
{
    if (!out) return E_FAIL;
    plat::ComPtr<IFileComponent> self(this);
    IUnknown* document = SelfUnknown();
    *out = ProcessFactories().layer(&document);
    return S_OK;
}

// The proxy belongs to the unique_ptr until its component is attached, so a failure on the way
// deletes it and leaves *out null. The caller owns the object that is returned.
HRESULT CVlxFileComponent::CreateObject(CVlxObjectBase** out, LONG kind)
{
    if (!out) return E_FAIL;
    *out = nullptr;
    plat::ComPtr<IFileComponent> self(this);
    IUnknown* document = SelfUnknown();
    std::unique_ptr<CVlxObjectBase> proxy(ProcessFactories().object(&document, kind));
    if (!proxy) return E_FAIL;
    // Has to come before CreateObjectComponent, which passes the proxy's owner on to the component
    // as its document.
    proxy->SetOwner(this);
    if (!CreateObjectComponent(proxy.get(), kind)) return E_FAIL;
    *out = proxy.release();
    return S_OK;
}

HRESULT CVlxFileComponent::CreateObjectWithId(CVlxObjectBase** out, LONG kind)
{
    if (!out) return E_FAIL;
    *out = nullptr;
    // The id is found first, so a document without pages fails before there is an object to
    // delete.
    LONG id = 0;
    if (FAILED(GetNextObjectId(&id))) return E_FAIL;
    CVlxObjectBase* object = nullptr;
    if (FAILED(CreateObject(&object, kind)) || !object) return E_FAIL;
    // The object is not put into a layer here, and GetNextObjectId counts what the layers hold.
    // Insert it before asking for another, or both get the same id.
    if (object->Core()) object->Core()->SetId(id);
    *out = object;
    return S_OK;
}

HRESULT CVlxFileComponent::CreateOleItem(CYmrCntrItem** out, COleDocument* hostDocument)
{
    if (!out) return E_FAIL;
    *out = ProcessFactories().oleItem(hostDocument);
    // Without a host factory there is no OLE item class on this platform.
    return *out ? S_OK : E_FAIL;
}

// Creates the component for kind and ties it to the proxy. On FALSE the proxy may already have the
// component attached, so the caller should drop it, as CreateObject does.
BOOL CVlxFileComponent::CreateObjectComponent(CVlxObjectBase* proxy, LONG kind)
{
    if (!proxy) return FALSE;
    plat::ComPtr<IUnknown> component;
    if (FAILED(m_objectFactories.CreateInstance(ObjectComponentProgId(kind), IID_IUnknown, component.PutVoid())) ||
        !component)
        return FALSE;
    proxy->AttachComObject(component.Get());
    IObjComponent* core = proxy->Core();
    if (!core) return FALSE;
    core->SetKind(kind);
    core->SetDocument(proxy->GetOwner());
    return TRUE;
}

// ---- the document -----------------------------------------------------------------------

HRESULT CVlxFileComponent::ClearDocument()
{
    // The destructor makes this call again, so it has to work on lists that are already empty.
    m_state.DeletePagesAndAutoFills();
    m_missingAddIns.Clear();
    return S_OK;
}

// One more than the largest id in the document: 3, 7 and 5 give 8, and pages without objects give
// 1. Gaps are not filled. Fails without pages or when a page has no layers.
HRESULT CVlxFileComponent::GetNextObjectId(LONG* out)
{
    if (!out || m_state.pages.empty()) return E_FAIL;
    uint32_t largest = 0;
    for (CVlxPageBase* page : m_state.pages) {
        const VlxLayerList* layers = page->GetLayerList();
        if (layers->empty()) return E_FAIL;
        for (CVlxLayerBase* layer : *layers) {
            for (CVlxObjectBase* object : *layer->GetObjectList()) {
                // Compared unsigned, so a negative LONG counts as a very large id: -1 is
                // 0xFFFFFFFF, after which no larger id exists and the method fails.
                if (object && object->Core())
                    largest = std::max(largest, static_cast<uint32_t>(object->Core()->GetId()));
            }
        }
    }
    if (largest == 0xFFFFFFFFu) return E_FAIL;
    *out = static_cast<LONG>(largest + 1);
    return S_OK;
}

// ---- current page and lists ----------------------------------------------------------------

HRESULT CVlxFileComponent::GetCurrentPage(LONG* index)
{
    if (!index) return E_FAIL;
    *index = m_state.currentPage;
    return S_OK;
}

HRESULT CVlxFileComponent::SetCurrentPage(LONG index)
{
    // Stored without a range check; PageOrCurrent tests it when it is used.
    m_state.currentPage = index;
    return S_OK;
}

HRESULT CVlxFileComponent::GetCurrentLayerNo(LONG* out)
{
    if (!out) return E_FAIL;
    *out = m_state.currentLayerNo;
    return S_OK;
}

HRESULT CVlxFileComponent::SetCurrentLayerNo(LONG number)
{
    m_state.currentLayerNo = number;
    return S_OK;
}

// Hands out the document's own list, not a copy, so what the caller changes in it changes the
// document.
HRESULT CVlxFileComponent::GetPageList(VlxPageList** out)
{
    if (!out) return E_FAIL;
    *out = &m_state.pages;
    return S_OK;
}

HRESULT CVlxFileComponent::GetAuxList1(VlxPtrList** out)
{
    if (!out) return E_FAIL;
    *out = &m_state.auxLists[0];
    return S_OK;
}

HRESULT CVlxFileComponent::GetAuxList2(VlxPtrList** out)
{
    if (!out) return E_FAIL;
    *out = &m_state.auxLists[1];
    return S_OK;
}

HRESULT CVlxFileComponent::GetAuxList3(VlxPtrList** out)
{
    if (!out) return E_FAIL;
    *out = &m_state.auxLists[2];
    return S_OK;
}

HRESULT CVlxFileComponent::GetLayerList(VlxLayerList** out, LONG page)
{
    if (!out) return E_FAIL;
    CVlxPageBase* target = PageOrCurrent(page);
    if (!target) return E_FAIL;
    *out = target->GetLayerList();
    return S_OK;
}

HRESULT CVlxFileComponent::GetCurrentLayerIndex(LONG* out, LONG page)
{
    if (!out) return E_FAIL;
    CVlxPageBase* target = PageOrCurrent(page);
    if (!target) return E_FAIL;
    *out = target->GetCurrentLayerIndex();
    return S_OK;
}

HRESULT CVlxFileComponent::GetCurrentLayer(CVlxLayerBase** out, LONG page)
{
    if (!out) return E_FAIL;
    CVlxPageBase* target = PageOrCurrent(page);
    if (!target) return E_FAIL;
    const LONG index = target->GetCurrentLayerIndex();
    const VlxLayerList* layers = target->GetLayerList();
    // The page's index may not fit its list, for example when the list is empty, so it is tested
    // before use.
    if (index < 0 || index >= static_cast<LONG>(layers->size())) return E_FAIL;
    *out = (*layers)[static_cast<size_t>(index)];
    return S_OK;
}

// ---- utility component --------------------------------------------------------------------

HRESULT CVlxFileComponent::SetImageComponent(IUnknown* component)
{
    // Null, or an object that refuses IUnknown, keeps the present component. The result is S_OK in
    // these cases too, so it does not tell whether the component was taken.
    if (!component) return S_OK;
    plat::ComPtr<IUnknown> unknown;
    if (FAILED(component->QueryInterface(IID_IUnknown, unknown.PutVoid()))) return S_OK;
    m_utilityComponent = std::move(unknown);
    return S_OK;
}

IUnknown* CVlxFileComponent::GetImageComponent()
{
    // Created when first asked for, unless SetImageComponent has supplied one. The pointer
    // returned is borrowed: m_utilityComponent keeps the reference, and a caller that stores it
    // must add its own.
    if (!m_utilityComponent) CreateUtilityComponent(m_utilityComponent.Put());
    return m_utilityComponent.Get();
}

// ---- process-wide print values -------------------------------------------------------------

HRESULT CVlxFileComponent::GetPrintTune(LONG* x, LONG* y, LONG* zoom)
{
    const PrintTune& tune = ProcessPrintTune();
    // Null pointers are skipped, so a caller can ask for one value alone.
    if (x) *x = tune.x;
    if (y) *y = tune.y;
    if (zoom) *zoom = tune.zoom;
    return S_OK;
}

// Values out of range are moved to the nearer limit without an error: 600, -20 and 1200 are stored
// as 500, -20 and 1100. They apply to every document of the process.
HRESULT CVlxFileComponent::SetPrintTune(LONG x, LONG y, LONG zoom)
{
    PrintTune& tune = ProcessPrintTune();
    tune.x = std::clamp<LONG>(x, -500, 500);
    tune.y = std::clamp<LONG>(y, -500, 500);
    tune.zoom = std::clamp<LONG>(zoom, 900, 1100);
    return S_OK;
}

HRESULT CVlxFileComponent::SetShrinkToFit(BOOL on)
{
    ProcessPrintTune().shrinkToFit = on;
    return S_OK;
}

BOOL CVlxFileComponent::GetShrinkToFit() { return ProcessPrintTune().shrinkToFit; }

// ---- reserved places ------------------------------------------------------------------------

HRESULT CVlxFileComponent::Reserved179() { return E_FAIL; }
HRESULT CVlxFileComponent::Reserved180() { return E_FAIL; }
HRESULT CVlxFileComponent::Reserved187() { return E_FAIL; }
HRESULT CVlxFileComponent::Reserved188() { return E_FAIL; }
HRESULT CVlxFileComponent::Reserved189() { return E_FAIL; }
HRESULT CVlxFileComponent::Reserved191() { return E_FAIL; }
HRESULT CVlxFileComponent::Reserved192() { return E_FAIL; }
