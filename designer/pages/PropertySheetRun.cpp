/*
 * Runs the property sheet for a selection, from choosing its pages to remembering the last one
 * used. ShowPropertySheet leads: it filters the known page sets down to those the whole selection
 * uses, fills the pages, sends the undo step, sets the caption and runs the sheet modally. The
 * undo step goes out before the sheet runs, so that it captures the objects as they were before
 * the user's edits. Between sheets only the remembered page is kept, in a static pointer.
 */
#include "designer/pages/PropertySheetRun.h"

#include "addins/annexlib/api/IAnnexlib.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/ShownTitle.h"
#include "designer/model/ViewMessaging.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/pages/CFormObjectAttrPage.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageInitialisers.h"
#include "designer/pages/SheetKeyboard.h"
#include "designer/model/ModelMessages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/TaskMemory.h"

#include <map>

namespace {

constexpr UINT kCaptionSeveral = 40077;
constexpr UINT kCaptionOne = 40078;

CVlxObjBaseEx* ExtensionOf(CVlxObjectBase* object)
{
    return object ? dynamic_cast<CVlxObjBaseEx*>(object->GetExtension()) : nullptr;
}

bool IsExternalKind(LONG kind) { return kind >= kKindExternal && kind <= kKindExternalText; }

// Built-in kinds take their name from the string table; add-in kinds ask the add-in library, using
// the identity the object reports. Any failure on the way gives an empty string, which
// SheetCaption takes as "no name". The object must have a core.
std::string KindName(CVlxObjectBase* object)
{
    static const std::map<LONG, UINT> kNames = {
        {1, 40021}, {2, 40023},  {3, 40022},  {4, 40024},  {5, 40025},  {7, 40029},  {8, 40030},
        {9, 40026}, {10, 40027}, {11, 40028}, {12, 40031}, {14, 40033}, {15, 40032},
    };
    const LONG kind = object->Core()->GetKind();
    if (const auto found = kNames.find(kind); found != kNames.end()) return DesignerString(found->second);
    if (!IsExternalKind(kind)) return {};
    IAnnexlib* annex = AnnexLibrary();
    auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    AddInIdentityBlock identity;
    if (!annex || !external || FAILED(external->GetAddInIdentity(&identity))) return {};
    char* name = nullptr;
    if (FAILED(annex->GetObjectTypeName(identity.server, identity.kind, &name)) || !name) return {};
    std::string text = name;
    // The library hands over the name in task memory, so it is copied first and then freed here.
    plat::TaskMemFree(name);
    return text;
}

// The kind interfaces of the selection's add-in objects, gathered once per sheet. The host
// lends them without a reference, so none is taken or given back here: releasing one would
// destroy the add-in under its host.
VlxPtrList GatherAddIns(const VlxObjectList& objects)
{
    VlxPtrList addIns;
    for (CVlxObjectBase* object : objects) {
        auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        IUnknown* addIn = nullptr;
        if (external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn) addIns.push_back(addIn);
    }
    return addIns;
}

void RecordUndo(const VlxObjectList& objects, bool tableCell, IFileComponent* document)
{
    if (!document) return;
    if (!tableCell) {
        // SendUndo takes a pointer to a list it may change, so it gets a copy and the selection
        // stays as it is.
        UndoObjectList list = objects;
        SendUndo(document, kUndoModifyProperty, &list, true);
        return;
    }
    // A table-cell field is recorded through its table; with no table found nothing is
    // recorded, since an empty capture would empty the undo and redo lists.
    CVlxObjectBase* table = document->FindObject(objects.front()->Core()->GetParentTableId(), 0);
    if (!table) return;
    UndoObjectList list{table};
    SendUndo(document, kUndoModifyProperty, &list, true);
}

} // namespace

// Handed out by reference so that callers can set it as well as read it. RunPropertySheet looks
// the page up in the new sheet before using it, because that sheet may not hold it.
plat::CPropertyPage*& LastPropertyPage()
{
    static plat::CPropertyPage* page = nullptr;
    return page;
}

std::vector<VlxPageEntry> FilterPageSets(const VlxObjectList& objects, std::vector<VlxPageEntry> candidates)
{
    const BOOL single = objects.size() == 1 ? TRUE : FALSE;
    for (CVlxObjectBase* object : objects) {
        CVlxObjBaseEx* extension = ExtensionOf(object);
        // Each object strikes out what it does not use, which leaves the intersection: if one
        // object uses sets A and B and another B and C, only B remains. An object without an
        // extension strikes out everything.
        std::erase_if(candidates,
                      [&](const VlxPageEntry& entry) { return !extension || !extension->UsesPageSet(&entry, single); });
    }
    return candidates;
}

void InitSheetPages(const VlxObjectList& objects, const std::vector<VlxPageEntry>& entries, CPropertiesDlg* sheet)
{
    if (entries.empty()) return;
    for (CVlxObjectBase* object : objects)
        if (CVlxObjBaseEx* extension = ExtensionOf(object)) extension->Refresh();
    VlxPtrList addIns;
    bool gathered = false;
    // Walking backwards puts the first entry's page last on the sheet.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->group == 0) {
            // The background page is left out once the border pattern page is on the sheet. This
            // relies on the walk's order: the border pattern entry must stand after the background
            // entry in the list to be added first.
            if (entry->page == kPageBackground && sheet->HasPage(CFormObjectAttrPage::SharedPage(kPageBorderPattern)))
                continue;
            if (const PageInitialiser init = InitialiserOf(entry->page)) init(objects, sheet);
            continue;
        }
        // The add-ins are gathered at the first add-in entry, so a sheet of built-in pages never
        // queries for them.
        if (!gathered) {
            addIns = GatherAddIns(objects);
            gathered = true;
        }
        if (addIns.empty()) return;
        if (IAnnexlib* annex = AnnexLibrary()) annex->AddPageSet(entry->library, entry->page, sheet, &addIns);
    }
}

std::string SheetCaption(const VlxObjectList& objects)
{
    // The core is tested here because KindName uses it without a check.
    if (objects.size() != 1 || !objects.front()->Core()) return DesignerString(kCaptionSeveral);
    CVlxObjectBase* object = objects.front();
    std::string caption = DesignerString(kCaptionOne) + " \"" + ShownTitle(object) + "\"";
    // A kind nobody names (an add-in whose library is missing) shows no empty parentheses.
    if (const std::string kind = KindName(object); !kind.empty()) caption += " (" + kind + ")";
    return caption;
}

int RunPropertySheet(CPropertiesDlg* sheet)
{
    if (const int start = sheet->GetPageIndex(LastPropertyPage()); start >= 0) sheet->SetActivePage(start);
    // The keyboard helper must be alive before DoModal shows the sheet, since it waits for the
    // show event.
    const SheetKeyboard keyboard(*sheet);
    const int result = sheet->DoModal();
    // A LastTab below zero or past the pages leaves the remembered page as it was.
    if (const int last = sheet->LastTab(); last >= 0 && last < sheet->GetPageCount())
        LastPropertyPage() = sheet->GetPage(last);
    return result;
}

void ShowPropertySheet(VlxObjectList& objects)
{
    // RecordUndo reads the first object, so an empty selection has to stop here.
    if (objects.empty()) return;
    CPropertiesDlg sheet(kCaptionSeveral);
    sheet.SetObjects(&objects);
    const std::vector<VlxPageEntry> entries = FilterPageSets(objects, PropSetList());
    // Leaving before RecordUndo means that a selection with no page in common records no undo
    // step.
    if (entries.empty()) return;
    InitSheetPages(objects, entries, &sheet);
    RecordUndo(objects, sheet.IsTableCell(), sheet.Document());
    sheet.SetTitle(SheetCaption(objects));
    RunPropertySheet(&sheet);
}
