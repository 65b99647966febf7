// Document options and state accessors: values every document of the process shares,
// per-document values, the fill-in focus, the setup block and the document strings.
#include "document/tests/ComponentTestSupport.h"

#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ColorDialog.h"

#include <gtest/gtest.h>

#include <cstring>

using formtest::Document;

// Shows the sharing by changing values through one document and reading them through another. The
// defaults are checked before the first setter runs, because an earlier change anywhere in the
// process would show here.
TEST(Options, ProcessWideOptionsHaveTheirDefaultsAndReachEveryDocument)
{
    Document first;
    Document second;
    EXPECT_FALSE(first->GetQuickView());
    EXPECT_TRUE(first->GetMeasureLine());
    EXPECT_TRUE(first->GetQuickEdit());
    EXPECT_TRUE(first->GetShowBackground());
    EXPECT_TRUE(first->GetHighlightFillAreas());
    COLORREF colour = 0;
    EXPECT_EQ(first->GetHighlightColor(&colour), S_OK);
    EXPECT_EQ(colour, 0x0080FFFFu);
    EXPECT_EQ(first->GetHighlightColor(nullptr), E_FAIL);
    EXPECT_STREQ(first->GetTemplateLocation(), "");

    first->SetQuickView(TRUE);
    first->SetMeasureLine(FALSE);
    first->SetQuickEdit(FALSE);
    first->SetShowBackground(FALSE);
    first->SetHighlightFillAreas(FALSE);
    first->SetHighlightColor(0x123456);
    first->SetTemplateLocation("/forms/templates");
    EXPECT_TRUE(second->GetQuickView());
    EXPECT_FALSE(second->GetMeasureLine());
    EXPECT_FALSE(second->GetQuickEdit());
    EXPECT_FALSE(second->GetShowBackground());
    EXPECT_FALSE(second->GetHighlightFillAreas());
    second->GetHighlightColor(&colour);
    EXPECT_EQ(colour, 0x123456u);
    EXPECT_STREQ(second->GetTemplateLocation(), "/forms/templates");
}

// Both documents are alive at once and only the first is changed, so a value that landed in shared
// storage would show up in the second.
TEST(Options, PerDocumentValuesStayWithTheirDocument)
{
    Document first;
    Document second;
    EXPECT_TRUE(first->GetShowMargins());
    EXPECT_FALSE(first->GetFillOutMode());
    first->SetShowMargins(FALSE);
    first->SetFillOutMode(TRUE);
    first->SetWorkingMode(1);
    EXPECT_TRUE(second->GetShowMargins());
    EXPECT_FALSE(second->GetFillOutMode());
    // Starts at -1, a value neither document holds, so the reads below prove that the getter
    // wrote. The null call shows that GetWorkingMode accepts a missing target with S_OK, where
    // GetHighlightColor answers E_FAIL.
    int16_t mode = -1;
    EXPECT_EQ(second->GetWorkingMode(nullptr), S_OK);
    first->GetWorkingMode(&mode);
    EXPECT_EQ(mode, 1);
    second->GetWorkingMode(&mode);
    EXPECT_EQ(mode, 0);
}

// Either target may be null and is then skipped. Only when both are null is there nothing to fill,
// and the call fails.
TEST(Options, FocusFieldFillsWhatItIsGiven)
{
    Document doc;
    doc->SetFocusField(12, 4);
    LONG id = 0, second = 0;
    EXPECT_EQ(doc->GetFocusField(&id, nullptr), S_OK);
    EXPECT_EQ(id, 12);
    EXPECT_EQ(doc->GetFocusField(nullptr, &second), S_OK);
    EXPECT_EQ(second, 4);
    EXPECT_EQ(doc->GetFocusField(nullptr, nullptr), E_FAIL);
}

TEST(Options, WindowsListsAndPaletteAreKeptWithoutOwnership)
{
    Document doc;
    plat::HWND window = nullptr;
    EXPECT_EQ(doc->GetEditWindow(nullptr), E_FAIL);
    // An invented handle that refers to no window: the document may store it and give it back, but
    // must not use it in these calls.
    doc->SetEditWindow(reinterpret_cast<plat::HWND>(0x1234));
    doc->GetEditWindow(&window);
    EXPECT_EQ(window, reinterpret_cast<plat::HWND>(0x1234));

    VlxOleItemList items;
    // Starts non-null, so the first read proves that the getter writes null when no list has been
    // set.
    VlxOleItemList* list = &items;
    EXPECT_EQ(doc->GetOleItemList(nullptr), E_FAIL);
    doc->GetOleItemList(&list);
    EXPECT_EQ(list, nullptr);
    doc->SetOleItemList(&items);
    doc->GetOleItemList(&list);
    EXPECT_EQ(list, &items);

    // Declared after doc and therefore destroyed before it, so doc must not touch its palette
    // image while it is torn down.
    Document other;
    doc->SetPaletteImage(other.Get());
    EXPECT_EQ(doc->GetPaletteImage(), other.Get());
    EXPECT_EQ(doc->GetPalette(), nullptr);

    VlxPtrList* aux3 = nullptr;
    ASSERT_EQ(doc->GetAuxList3(&aux3), S_OK);
    // A stack variable: clearing the document must neither delete what the entry points to nor
    // drop the entry.
    int element = 0;
    aux3->push_back(&element);
    doc->ClearDocument();
    doc->GetAuxList3(&aux3);
    EXPECT_EQ(aux3->size(), 1u); // the host's elements are never touched
}

TEST(Options, SetupBlockIsCopiedWhole)
{
    Document doc;
    uint8_t block[64];
    // The bytes run from 1 to 64, all different and none zero, so a byte left out or moved differs
    // from the zeroed output block.
    for (int i = 0; i < 64; ++i) block[i] = static_cast<uint8_t>(i + 1);
    EXPECT_EQ(doc->SetDocSetup(block), S_OK);
    uint8_t out[64] = {};
    EXPECT_EQ(doc->GetDocSetup(out), S_OK);
    EXPECT_EQ(std::memcmp(block, out, 64), 0);
    EXPECT_EQ(doc->GetDocSetup(nullptr), E_FAIL);
    EXPECT_EQ(doc->SetDocSetup(nullptr), E_FAIL);
}

TEST(Options, DocumentStringsRecordTheirLength)
{
    Document doc;
    using Getter = const char* (IFileComponent::*)();
    using Setter = HRESULT (IFileComponent::*)(const char*);
    const std::pair<Getter, Setter> strings[] = {
        {&IFileComponent::GetDocString1, &IFileComponent::SetDocString1},
        {&IFileComponent::GetDocString2, &IFileComponent::SetDocString2},
        {&IFileComponent::GetDocString3, &IFileComponent::SetDocString3},
        {&IFileComponent::GetDocString4, &IFileComponent::SetDocString4},
        {&IFileComponent::GetDocString5, &IFileComponent::SetDocString5},
    };
    int index = 0;
    for (const auto& [get, set] : strings) {
        // The two bytes at the end are one character in UTF-8, which tells bytes from characters:
        // "text 1 " is 7 bytes, so the first string has a length of 9, not 8. The index is raised
        // here, so the slot checked below is index - 1.
        const std::string text = "text " + std::to_string(++index) + " \xC3\xA4";
        EXPECT_STREQ((doc.Get()->*get)(), "");
        EXPECT_EQ((doc.Get()->*set)(text.c_str()), S_OK);
        EXPECT_EQ((doc.Get()->*get)(), text);
        EXPECT_EQ(doc.Impl().State().docStringLengths[static_cast<size_t>(index - 1)],
                  static_cast<int32_t>(text.size()));
    }
    doc->SetDocString3("");
    EXPECT_STREQ(doc->GetDocString3(), "");
    EXPECT_EQ(doc.Impl().State().docStringLengths[2], 0);
    // Null acts as the empty string, and the getter still returns a string rather than null.
    doc->SetDocString4(nullptr);
    EXPECT_STREQ(doc->GetDocString4(), "");
}

TEST(Options, HighlightColourDialogTakesTheChoiceOnlyWhenConfirmed)
{
    Document doc;
    // The colour is shared by the process, so it is set here instead of relying on the default
    // that another test may have changed.
    doc->SetHighlightColor(0x0080FFFF);
    plat::SetModalHook([](const plat::ModalRequest& request) {
        auto* dialog = static_cast<plat::ColorDialog*>(request.dialog);
        EXPECT_EQ(dialog->color, 0x0080FFFFu);
        EXPECT_EQ(dialog->customColors[5], 0xC0C0C0u);
        // The hook changes the dialog's colour and then cancels, so the check below fails if the
        // document takes over the colour without looking at the answer.
        dialog->color = 0x00FF0000;
        return plat::IDCANCEL;
    });
    EXPECT_EQ(doc->ChooseHighlightColor(), E_FAIL);
    COLORREF colour = 0;
    doc->GetHighlightColor(&colour);
    EXPECT_EQ(colour, 0x0080FFFFu);

    plat::SetModalHook([](const plat::ModalRequest& request) {
        auto* dialog = static_cast<plat::ColorDialog*>(request.dialog);
        dialog->color = 0x00112233;
        dialog->customColors[0] = 0x00445566;
        return plat::IDOK;
    });
    EXPECT_EQ(doc->ChooseHighlightColor(), S_OK);
    doc->GetHighlightColor(&colour);
    EXPECT_EQ(colour, 0x00112233u);

    // A third dialog is opened only to look at its custom colours: the one edited in the confirmed
    // dialog must be offered again.
    plat::SetModalHook([](const plat::ModalRequest& request) {
        EXPECT_EQ(static_cast<plat::ColorDialog*>(request.dialog)->customColors[0], 0x00445566u);
        return plat::IDCANCEL;
    });
    doc->ChooseHighlightColor();
    // The hook is not tied to the document, so the usual answers are put back before other tests
    // open dialogs.
    vlxtest::InstallDefaultAnswers();
}

TEST(Options, ColoursForFillOutAndFillInAreas)
{
    Document doc;
    struct Case {
        COLORREF in, lightened;
    };
    // Each channel moves three quarters of the way to 0xFF: 0x00 becomes 0xC0 and 0xFF stays. A
    // COLORREF keeps red in its lowest byte, so pure red 0x0000FF turns into 0xC0C0FF.
    for (const Case& c : {Case{0x000000, 0xC0C0C0}, Case{0xFFFFFF, 0xFFFFFF}, Case{0x0000FF, 0xC0C0FF}}) {
        COLORREF colour = c.in;
        ASSERT_EQ(doc->LightenColor(&colour), S_OK);
        EXPECT_EQ(colour, c.lightened);
    }
    // Both colours are derived from the value passed in and replace it: white gives a black fill
    // area, and black gives a dark grey shadow.
    COLORREF white = 0xFFFFFF;
    ASSERT_EQ(doc->GetFillAreaColor(&white), S_OK);
    EXPECT_EQ(white, 0u);
    COLORREF shadow = 0;
    ASSERT_EQ(doc->GetShadowColor(&shadow), S_OK);
    EXPECT_EQ(shadow, 0x404040u);
    EXPECT_EQ(doc->LightenColor(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetFillAreaColor(nullptr), E_FAIL);
    EXPECT_EQ(doc->GetShadowColor(nullptr), E_FAIL);
}
