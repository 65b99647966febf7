// The form document component: its interface table, defaults, creation slots, object
// identifiers and the small accessors of the current page, lists and print values.
#include "document/tests/ComponentTestSupport.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/Runtime.h"
#include "platform/core/Locale.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using formtest::Document;

namespace {

// The vtable slot of a virtual member function (Itanium C++ ABI).
template <class F>
size_t SlotOf(F member)
{
    ptrdiff_t raw;
    static_assert(sizeof member >= sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    // For a virtual function the first word of the member pointer is one plus the byte offset into
    // the vtable. With 8-byte pointers slot 3 is stored as 25, and (25 - 1) / 8 gives 3 again.
    return static_cast<size_t>(raw - 1) / sizeof(void*);
}

// Appends an object with the identifier to the layer, through the document's own
// creation (so the proxy holds a real object component).
void AddObject(Document& doc, CVlxLayerBase* layer, LONG id)
{
    CVlxObjectBase* object = nullptr;
    ASSERT_EQ(doc->CreateObject(&object, 3), S_OK);
    // The identifier belongs to the object component behind the proxy, not to the proxy.
    // CreateObject puts the object in no layer, so the helper appends it afterwards.
    object->Core()->SetId(id);
    layer->GetObjectList()->push_back(object);
}

} // namespace

TEST(Component, CallersBoundByPositionReachEachMethod)
{
    // Slots 0 to 2 are the three methods of IUnknown, so the interface's own methods start at 3.
    // Adding, removing or moving a virtual method shifts the slots behind it, and callers bound by
    // position would then reach the wrong one.
    EXPECT_EQ(SlotOf(&IFileComponent::GetWorkingMode), 3u);
    EXPECT_EQ(SlotOf(&IFileComponent::RestorePrinterDC), 23u);
    EXPECT_EQ(SlotOf(&IFileComponent::EnsureEditVisible), 156u);
    EXPECT_EQ(SlotOf(&IFileComponent::GetFileDBOffset), 91u);
    EXPECT_EQ(SlotOf(&IFileComponent::GetFileVersion), 92u);
    EXPECT_EQ(SlotOf(&IFileComponent::CreateObject), 102u);
    EXPECT_EQ(SlotOf(&IFileComponent::Serialize), 109u);
    EXPECT_EQ(SlotOf(&IFileComponent::CheckFormFile), 172u);
    EXPECT_EQ(SlotOf(&IFileComponent::SetGuideSnapDistance), 178u);
    EXPECT_EQ(SlotOf(&IFileComponent::CheckPassword), 181u);
    EXPECT_EQ(SlotOf(&IFileComponent::SaveAsVersion25), 190u);
    EXPECT_EQ(SlotOf(&IFileComponent::Reserved192), 192u);
}

TEST(Component, ReservedSlotsFailAndChangeNothing)
{
    Document doc;
    EXPECT_EQ(doc->Reserved179(), E_FAIL);
    EXPECT_EQ(doc->Reserved180(), E_FAIL);
    EXPECT_EQ(doc->Reserved187(), E_FAIL);
    EXPECT_EQ(doc->Reserved188(), E_FAIL);
    EXPECT_EQ(doc->Reserved189(), E_FAIL);
    EXPECT_EQ(doc->Reserved191(), E_FAIL);
    EXPECT_EQ(doc->Reserved192(), E_FAIL);
    // This slot differs from the other reserved ones: it takes five arguments and reports success.
    EXPECT_EQ(doc->Reserved24(1, 2, 3, 4, 5), S_OK);
}

TEST(Component, CreatedByProgIdThroughTheRuntime)
{
    plat::ComPtr<IFileComponent> file;
    // Other tests make the class directly; this one also needs the ProgId to be registered with
    // the runtime and the class to answer for the interface asked for.
    ASSERT_EQ(plat::com::CreateInstanceByProgId("Binderly.VlxFileComponent", IID_IFileComponent, file.PutVoid()), S_OK);
    LONG version = 0;
    EXPECT_EQ(file->GetHeaderVersion(&version), S_OK);
    EXPECT_EQ(version, 0x25000);
}

TEST(Component, DefaultsFollowTheSystemLocale)
{
    struct Case {
        uint32_t locale;
        LONG width, height, paperCode;
        int16_t unit;
        double grid;
    };
    for (const Case& c : {Case{1031, 10500, 14850, 9, 0, 50.0}, Case{1033, 10795, 13970, 1, 1, 63.5}}) {
        SCOPED_TRACE(c.locale);
        // The locale must be in place before the document is made, since the defaults checked
        // below depend on it. Locals end in reverse order, so the document goes before the former
        // locale returns.
        vlxtest::ScopedLocale locale(c.locale);
        Document doc;
        LONG width = 0, height = 0, paperCode = 0;
        doc->GetPageSize(&width, &height);
        doc->GetPaperCode(&paperCode);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(paperCode, c.paperCode);
        // The starting values differ from the expected ones, so a getter that succeeds without
        // writing is caught: unit starts at -1 and must become 0 or 1, fit starts at 0 and must
        // become 2.
        int16_t unit = -1, orientation = 0, fit = 0, mode = -1;
        doc->GetUnit(&unit);
        doc->GetOrientation(&orientation);
        doc->GetWorkingMode(&mode);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(orientation, 1);
        EXPECT_EQ(mode, 0);
        double spacingX = 0, spacingY = 0, zoom = 0;
        BOOL snapX = FALSE, snapY = FALSE, visible = TRUE;
        COLORREF colour = 0;
        doc->GetGridSettings(&spacingX, &spacingY, &snapX, &snapY, &colour, &visible);
        EXPECT_DOUBLE_EQ(spacingX, c.grid);
        EXPECT_DOUBLE_EQ(spacingY, c.grid);
        EXPECT_TRUE(snapX && snapY);
        EXPECT_EQ(colour, 0xC0C0C0u);
        EXPECT_FALSE(visible);
        // The third out pointer may be null: the two others are still filled.
        doc->GetZoom(&fit, &zoom, nullptr);
        EXPECT_EQ(fit, 2);
        EXPECT_DOUBLE_EQ(zoom, 1.0);
        LONG header = 0;
        doc->GetHeaderVersion(&header);
        EXPECT_EQ(header, 0x25000);
        EXPECT_EQ(doc->GetDocVersion(), 0x25000);
        PasswordRecord password;
        // Filled with 'x' first, so the zeros found afterwards can only have been written by
        // GetPassword.
        std::memset(password.text, 'x', sizeof password.text);
        doc->GetPassword(&password, FALSE);
        EXPECT_EQ(std::string(password.text, 14), std::string(14, '\0'));
        VlxPageList* pages = nullptr;
        doc->GetPageList(&pages);
        EXPECT_TRUE(pages->empty());
    }
}

TEST(Component, NullOutPointersFailWithoutTouchingAnything)
{
    Document doc;
    EXPECT_EQ(doc->GetCurrentPage(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetCurrentLayerNo(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetPageList(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetAuxList1(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetAuxList2(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetAuxList3(nullptr), E_FAIL);
    EXPECT_EQ(doc->CreatePage(nullptr), E_FAIL);
    EXPECT_EQ(doc->CreateLayer(nullptr), E_FAIL);
    EXPECT_EQ(doc->CreateObject(nullptr, 3), E_FAIL);
    EXPECT_EQ(doc->CreateObjectWithId(nullptr, 3), E_FAIL);
    EXPECT_EQ(doc->CreateOleItem(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(doc->GetNextObjectId(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetHeaderVersion(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetPassword(nullptr, FALSE), E_FAIL);
    EXPECT_EQ(doc->GetDocBackground(nullptr), E_FAIL);
    EXPECT_EQ(doc->Serialize(nullptr), E_FAIL);
    // The exception among these getters: each value is optional, so even three null pointers
    // succeed.
    EXPECT_EQ(doc->GetPrintTune(nullptr, nullptr, nullptr), S_OK);
}

TEST(Component, CurrentPageAndLayerNumberAreStoredAsGiven)
{
    Document doc;
    // Neither value is checked against the pages: the document has none, yet 7 and -3 are accepted
    // and come back unchanged. Methods that use the numbers have to deal with values out of range.
    EXPECT_EQ(doc->SetCurrentPage(7), S_OK);
    EXPECT_EQ(doc->SetCurrentLayerNo(-3), S_OK);
    LONG page = 0, layer = 0;
    doc->GetCurrentPage(&page);
    doc->GetCurrentLayerNo(&layer);
    EXPECT_EQ(page, 7);
    EXPECT_EQ(layer, -3);
}

TEST(Component, CreatePageGivesOneLayerButLeavesThePageListToTheCaller)
{
    Document doc;
    CVlxPageBase* page = nullptr;
    ASSERT_EQ(doc->CreatePage(&page), S_OK);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetLayerList()->size(), 1u);
    // The factory has already tied the page to its document, although the page is in no list yet.
    EXPECT_EQ(page->GetOwner(), doc.Get());
    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    // Until the caller appends the page, clearing the document does not reach it, and the caller
    // has to delete it.
    EXPECT_TRUE(pages->empty());
    pages->push_back(page); // the document deletes it when cleared
}

TEST(Component, LayerSlotsAddressTheCurrentPageForIndexesOutsideTheList)
{
    Document doc;
    VlxLayerList* layers = nullptr;
    EXPECT_EQ(doc->GetLayerList(&layers, 0), E_FAIL); // no page yet
    CVlxPageBase* first = doc.AddPage();
    CVlxPageBase* second = doc.AddPage();
    CVlxLayerBase* extra = nullptr;
    doc->CreateLayer(&extra);
    // CreateLayer does not attach the layer to a page. Once appended it is the second layer of the
    // second page, which layer index 1 then selects.
    second->GetLayerList()->push_back(extra);
    *second->GetCurrentLayerIndexPtr() = 1;
    doc->SetCurrentPage(1);

    // With two pages the valid indexes are 0 and 1. Both -1 and 2 lie outside and fall back to the
    // current page, which is 1, so all three values reach the second page.
    for (LONG index : {-1, 1, 2}) {
        SCOPED_TRACE(index);
        ASSERT_EQ(doc->GetLayerList(&layers, index), S_OK);
        EXPECT_EQ(layers, second->GetLayerList());
        LONG current = -1;
        ASSERT_EQ(doc->GetCurrentLayerIndex(&current, index), S_OK);
        EXPECT_EQ(current, 1);
        CVlxLayerBase* layer = nullptr;
        ASSERT_EQ(doc->GetCurrentLayer(&layer, index), S_OK);
        EXPECT_EQ(layer, extra);
    }
    // Index 0 is inside the list and names the first page, although the current page is still 1.
    ASSERT_EQ(doc->GetLayerList(&layers, 0), S_OK);
    EXPECT_EQ(layers, first->GetLayerList());
    *first->GetCurrentLayerIndexPtr() = 5;
    CVlxLayerBase* layer = nullptr;
    // The fallback covers page indexes only: layer index 5 on a page with one layer is an error.
    EXPECT_EQ(doc->GetCurrentLayer(&layer, 0), E_FAIL);
}

TEST(Component, NextObjectIdIsOneMoreThanTheLargestUnsigned)
{
    Document doc;
    LONG id = 0;
    EXPECT_EQ(doc->GetNextObjectId(&id), E_FAIL); // no page

    CVlxPageBase* page = doc.AddPage();
    ASSERT_EQ(doc->GetNextObjectId(&id), S_OK);
    // A page without objects counts as a largest identifier of 0, so numbering starts at 1.
    EXPECT_EQ(id, 1);

    CVlxLayerBase* layer = page->GetLayerList()->front();
    AddObject(doc, layer, 3);
    AddObject(doc, layer, 7);
    ASSERT_EQ(doc->GetNextObjectId(&id), S_OK);
    EXPECT_EQ(id, 8);

    // As a signed LONG this identifier is negative, and a signed comparison would keep 7 as the
    // largest and answer 8. Compared unsigned it is the largest, and the next is 0x80000001.
    AddObject(doc, layer, static_cast<LONG>(0x80000000u));
    ASSERT_EQ(doc->GetNextObjectId(&id), S_OK);
    EXPECT_EQ(static_cast<uint32_t>(id), 0x80000001u);

    AddObject(doc, layer, static_cast<LONG>(0xFFFFFFFFu));
    id = 42;
    // One more than 0xFFFFFFFF would wrap to 0, so the call fails instead and leaves the caller's
    // 42 alone.
    EXPECT_EQ(doc->GetNextObjectId(&id), E_FAIL);
    EXPECT_EQ(id, 42);
    CVlxObjectBase* object = nullptr;
    // Creation with an identifier depends on the same number, so it fails too and hands out no
    // object.
    EXPECT_EQ(doc->CreateObjectWithId(&object, 3), E_FAIL);
    EXPECT_EQ(object, nullptr);
}

// Callers change the layers' lists and the objects' identifiers directly (a delete takes
// objects out, its undo puts them back): the next identifier follows what the lists hold now.
TEST(Component, NextObjectIdFollowsTheListsAsCallersChangeThem)
{
    Document doc;
    CVlxLayerBase* first = doc.AddPage()->GetLayerList()->front();
    CVlxLayerBase* second = doc.AddPage()->GetLayerList()->front();
    AddObject(doc, first, 4);
    AddObject(doc, second, 9);
    const auto next = [&doc] {
        LONG id = 0;
        EXPECT_EQ(doc->GetNextObjectId(&id), S_OK);
        return id;
    };
    // Pages are searched together: the larger of 4 and 9 is on the second page, which gives 10.
    EXPECT_EQ(next(), 10);

    VlxObjectList& onSecond = *second->GetObjectList();
    CVlxObjectBase* largest = onSecond.back();
    onSecond.pop_back(); // deleted, its undo record keeps it
    // Only the object with 4 is still in a list, so the answer falls back to 5; a remembered
    // maximum would still say 10.
    EXPECT_EQ(next(), 5);
    first->GetObjectList()->push_back(largest); // undone onto another page
    EXPECT_EQ(next(), 10);

    largest->Core()->SetId(2);
    // The identifiers are now 4 and 2. The change was made on the object itself, with no call to
    // the document, and still counts.
    EXPECT_EQ(next(), 5);
    first->GetObjectList()->front()->Core()->SetId(20);
    EXPECT_EQ(next(), 21);
}

TEST(Component, NextObjectIdFailsWhenAPageHasNoLayer)
{
    Document doc;
    doc.AddPage();
    doc.AddPage()->RemoveAllLayers();
    LONG id = 0;
    // One page with a layer does not make up for another without: the search fails as a whole
    // instead of skipping the bare page.
    EXPECT_EQ(doc->GetNextObjectId(&id), E_FAIL);
}

TEST(Component, ClearDocumentDeletesPagesAndKeepsSetup)
{
    Document doc;
    doc.AddPage();
    doc->SetPageSize(20000, 30000);
    PasswordRecord password = {"secret"};
    doc->SetPassword(&password, FALSE);
    doc->AddMissingAddIn(GuidFromString("{7CA0B0C0-7CCE-11D4-923B-0080C846FE20}"), "Bar codes");
    // Clearing removes content, meaning the pages and the list of missing add-ins. The page size
    // and the password belong to the setup and must survive.
    EXPECT_EQ(doc->ClearDocument(), S_OK);

    VlxPageList* pages = nullptr;
    doc->GetPageList(&pages);
    EXPECT_TRUE(pages->empty());
    EXPECT_TRUE(doc.Impl().MissingAddIns().empty());
    LONG width = 0, height = 0;
    doc->GetPageSize(&width, &height);
    EXPECT_EQ(width, 20000);
    EXPECT_EQ(height, 30000);
    PasswordRecord kept = {};
    doc->GetPassword(&kept, FALSE);
    EXPECT_STREQ(kept.text, "secret");
}

namespace {

// Shows that the registered factory ran: it is reset after registration and must be exactly 1
// after one page.
int g_pageFactoryCalls = 0;

CVlxPageBase* CountingPageFactory(IUnknown** document)
{
    ++g_pageFactoryCalls;
    auto* page = new CVlxPageBase();
    // The factory receives the document as a plain IUnknown, so it must query for the interface
    // that SetOwner takes.
    plat::ComPtr<IFileComponent> owner = plat::ComPtr<IUnknown>(*document).As<IFileComponent>(IID_IFileComponent);
    page->SetOwner(owner.Get());
    return page;
}

} // namespace

TEST(Component, AFactoryRegisteredByOneDocumentServesEveryDocument)
{
    Document first;
    Document second;
    EXPECT_EQ(first->SetPageFactory(nullptr), S_OK); // ignored
    ASSERT_EQ(first->SetPageFactory(&CountingPageFactory), S_OK);
    g_pageFactoryCalls = 0;
    CVlxPageBase* page = nullptr;
    ASSERT_EQ(second->CreatePage(&page), S_OK);
    EXPECT_EQ(g_pageFactoryCalls, 1);
    // The page has no layer because this factory adds none: CreatePage does not supply one, so a
    // page's first layer is the factory's task.
    EXPECT_TRUE(page->GetLayerList()->empty());
    EXPECT_EQ(page->GetOwner(), second.Get());
    // The page was put in no page list, so no document will delete it. It goes while its owner
    // still exists.
    delete page;
    // The registration outlives both documents. Without this line later tests would get pages
    // without a layer from the counting factory.
    first->SetPageFactory(CVlxFileComponent::StandardPageFactory());
}

TEST(Component, PrintTuneIsClampedAndSharedByTheProcess)
{
    Document first;
    Document second;
    // Values out of range are moved to the nearest limit, not refused: 600 becomes 500, -700
    // becomes -500 and 1200 becomes 1100. Below, 850 is raised to 900.
    first->SetPrintTune(600, -700, 1200);
    LONG x = 0, y = 0, zoom = 0;
    second->GetPrintTune(&x, &y, &zoom);
    EXPECT_EQ(x, 500);
    EXPECT_EQ(y, -500);
    EXPECT_EQ(zoom, 1100);
    first->SetPrintTune(0, 0, 850);
    // Null pointers are skipped one by one, so a caller can ask for the zoom alone.
    second->GetPrintTune(nullptr, nullptr, &zoom);
    EXPECT_EQ(zoom, 900);
    // The values belong to the process and not to a document, so neutral ones are put back for the
    // tests that follow; the same holds for the shrink setting at the end.
    first->SetPrintTune(0, 0, 1000);

    EXPECT_FALSE(second->GetShrinkToFit());
    first->SetShrinkToFit(TRUE);
    EXPECT_TRUE(second->GetShrinkToFit());
    first->SetShrinkToFit(FALSE);
}

TEST(Component, UtilityComponentIsCreatedOnceAndCanBeReplaced)
{
    Document doc;
    IUnknown* first = doc->GetImageComponent();
    ASSERT_NE(first, nullptr);
    // The second call must return the same pointer: the component is kept after the first request
    // and not made anew.
    EXPECT_EQ(doc->GetImageComponent(), first);

    Document other;
    IUnknown* replacement = other->GetImageComponent();
    // Null does not clear the component: the call succeeds and the one already held stays in use.
    EXPECT_EQ(doc->SetImageComponent(nullptr), S_OK);
    EXPECT_EQ(doc->GetImageComponent(), first);
    EXPECT_EQ(doc->SetImageComponent(replacement), S_OK);
    EXPECT_EQ(doc->GetImageComponent(), replacement);
}
