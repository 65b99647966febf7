// The object type dialog: the kinds it offers in order (built-in, then every add-in
// library's kinds with their host kind codes), the filters, and the chosen record.
#include "addins/annexlib/api/testing/AnnexlibDouble.h"
#include "designer/pages/CObjectTypeDlg.h"
#include "designer/pages/tests/DialogWork.h"
#include "platform/com/Object.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The number goes into Data1 and the other fields stay zero, so a test can read an id back as a
// plain integer: TypeTestGuid(21).Data1 is 21.
GUID TypeTestGuid(uint32_t n) { return {n, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}}; }

// Gives out text as a block from TaskMemAlloc. The extra byte holds the terminating zero, which
// the memcpy takes along from c_str(). Nothing here frees the block, so ownership leaves with the
// pointer.
char* TypeTestString(const std::string& text)
{
    auto* copy = static_cast<char*>(plat::TaskMemAlloc(text.size() + 1));
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Two add-in libraries: library 1 with a rectangle kind (11) and a plain kind (12), library
// 2 with a text kind (21). The host kind of kind k is k % 10 == 1 ? 1 (or 2 in library 2).
class TypeTestLibraries : public plat::com::ObjectBase, public AnnexlibDouble {
public:
    VLX_IUNKNOWN_METHODS
    LONG GetLibraryCount() override { return 2; }
    // Indexes start at 0 and library ids at 1, so index 0 answers id 1. Either out pointer may be
    // null, and a null name still counts as success.
    HRESULT GetLibraryId(LONG index, GUID* id, char** name) override
    {
        if (id) *id = TypeTestGuid(index + 1);
        if (name) *name = nullptr;
        return S_OK;
    }
    // Id 1 has two kinds and any other id has one, in step with the numbers GetObjectTypeId makes.
    LONG GetObjectTypeCount(GUID library) override { return library.Data1 == 1 ? 2 : 1; }
    // The tens digit is the library and the units digit the index plus one: library 1 at index 1
    // gives 12, library 2 at index 0 gives 21. The tests recognise a kind by this number alone.
    HRESULT GetObjectTypeId(GUID library, LONG index, GUID* kind) override
    {
        *kind = TypeTestGuid(library.Data1 * 10 + index + 1);
        return S_OK;
    }
    // Kind 12 matches neither test, so hostKind keeps the value the caller put there. The code
    // 0x80000000 expected for that kind needs this to be 0.
    HRESULT GetObjectDefaults(GUID, GUID kind, AddInObjectDefaults* out) override
    {
        if (kind.Data1 == 11) out->hostKind = 1;
        if (kind.Data1 == 21) out->hostKind = 2;
        return S_OK;
    }
    HRESULT GetObjectTypeName(GUID, GUID kind, char** name) override
    {
        *name = TypeTestString("Kind " + std::to_string(kind.Data1));
        return S_OK;
    }
    // Reports success without drawing, because the tests look at texts and records and not at
    // icons.
    HRESULT DrawObjectIcon(GUID, GUID, plat::DeviceContext*, const plat::Rect*, LONG, COLORREF) override
    {
        return S_OK;
    }

protected:
    // Both ids answer with the IAnnexlib base. The cast matters because the result is a void
    // pointer: a bare this could be the address of a different base.
    void* FindInterface(REFIID iid) override
    {
        return iid == IID_IUnknown || iid == IID_IAnnexlib ? static_cast<IAnnexlib*>(this) : nullptr;
    }
};

// One list row joined with the record behind it. The defaulted comparison lets a test check the
// whole list, order included, in one expectation.
struct OfferedType {
    LONG kind;
    uint32_t kindId;
    std::string name;
    bool operator==(const OfferedType&) const = default;
};

// Pairs row i of the list with entry i of Candidates(), so it holds only while both have the same
// order and the list is not the longer one. The dialog passed in must really be a CObjectTypeDlg,
// as the static_cast does not check it.
std::vector<OfferedType> Offered(CQorDialog& d)
{
    auto& dialog = static_cast<CObjectTypeDlg&>(d);
    auto* list = dialog.Item<QListWidget>(CObjectTypeDlg::kTypeList);
    const std::vector<ObjectTypeRecord> types = dialog.Candidates();
    std::vector<OfferedType> offered;
    for (int i = 0; i < list->count(); ++i)
        offered.push_back({types[i].kind, types[i].kindId.Data1, list->item(i)->text().toStdString()});
    return offered;
}

// Add-in kinds have the top bit set and are therefore negative as a LONG. The last condition lets
// all of them through, whatever their host kind, so the rectangle kind 11 passes too.
BOOL TextKindsOnly(const ObjectTypeRecord* type) { return type->kind == 9 || type->kind == 10 || type->kind < 0; }

class ObjectTypeDialog : public ::testing::Test {
protected:
    vlxtest::HookGuard hooks;
    // The dialogs keep a plain pointer to this object. As a fixture member it outlives the dialog,
    // which is a local of the test body.
    TypeTestLibraries libraries;
};

TEST_F(ObjectTypeDialog, OffersBuiltInKindsThenEachLibrarysKindsButNeverTablesOrOleObjects)
{
    std::vector<OfferedType> offered;
    int selected = -1;
    // The handler runs inside DoModal below and fills the two locals by reference, so they have to
    // be declared before it and are read after it.
    dlgtest::WorkDialogs({{"CObjectTypeDlg", [&](CQorDialog& d) {
                               offered = Offered(d);
                               selected = d.Item<QListWidget>(CObjectTypeDlg::kTypeList)->currentRow();
                               return plat::IDCANCEL;
                           }}});
    CObjectTypeDlg dialog;
    dialog.m_libraries = &libraries;
    EXPECT_EQ(dialog.DoModal(), plat::IDCANCEL);
    // An add-in kind code is the top bit plus the host kind: kind 11 with host kind 1 gives
    // 0x80000001, kind 21 with host kind 2 gives 0x80000002, and kind 12 without one gives
    // 0x80000000.
    const auto rect = static_cast<LONG>(0x80000001u), text = static_cast<LONG>(0x80000002u),
               plain = static_cast<LONG>(0x80000000u);
    // The built-in kinds are not in numeric order (4 comes before 3, and 15 before 7), so a sorted
    // list would fail here. Their kindId is 0, which tells them from add-in kinds.
    EXPECT_EQ(offered, (std::vector<OfferedType>{{1, 0, "Line"},
                                                 {2, 0, "Polyline"},
                                                 {4, 0, "Polygon"},
                                                 {3, 0, "Rectangle"},
                                                 {5, 0, "Ellipse"},
                                                 {9, 0, "Static Text"},
                                                 {10, 0, "Edit Field"},
                                                 {11, 0, "Image"},
                                                 {8, 0, "Check Box"},
                                                 {15, 0, "Combo Box"},
                                                 {7, 0, "Image Field"},
                                                 {rect, 11, "Kind 11"},
                                                 {plain, 12, "Kind 12"},
                                                 {text, 21, "Kind 21"}}));
    EXPECT_EQ(selected, 0);
}

TEST_F(ObjectTypeDialog, TheFilterNarrowsTheListAndOkGivesTheSelectedRecord)
{
    ObjectTypeRecord chosen{};
    std::vector<LONG> kinds;
    dlgtest::WorkDialogs({{"CObjectTypeDlg", [&](CQorDialog& d) {
                               for (const OfferedType& type : Offered(d)) kinds.push_back(type.kind);
                               auto* list = d.Item<QListWidget>(CObjectTypeDlg::kTypeList);
                               // In Qt this drops the selection but leaves the current row, so the
                               // refusal that follows shows that OK asks for a selected row and
                               // not merely a current one.
                               list->clearSelection();
                               EXPECT_EQ(dlgtest::PressOkAndAnswer(d), plat::IDCANCEL); // nothing chosen
                               // Rows count within the filtered list 9, 10, 11, 12, 21, where the
                               // last three are add-in kind ids. Row 4 is therefore kind 21 of
                               // library 2.
                               list->setCurrentRow(4);
                               return dlgtest::PressOkAndAnswer(d);
                           }}});
    CObjectTypeDlg dialog;
    dialog.m_libraries = &libraries;
    dialog.m_filter = TextKindsOnly;
    EXPECT_EQ(dialog.DoModal(), plat::IDOK);
    chosen = dialog.m_chosen;
    EXPECT_EQ(kinds, (std::vector<LONG>{9, 10, static_cast<LONG>(0x80000001u), static_cast<LONG>(0x80000000u),
                                        static_cast<LONG>(0x80000002u)}));
    EXPECT_EQ(chosen.kind, static_cast<LONG>(0x80000002u));
    EXPECT_EQ(chosen.library.Data1, 2u);
    EXPECT_EQ(chosen.kindId.Data1, 21u);
}

TEST_F(ObjectTypeDialog, ChooseObjectTypeCopiesTheRecordOnlyOnOk)
{
    // The cancelled round comes with the same row chosen as the accepted one, so the answer is all
    // that differs between them.
    for (const bool ok : {false, true}) {
        dlgtest::WorkDialogs({{"CObjectTypeDlg", [ok](CQorDialog& d) {
                                   // Row 1 is Polyline, whose kind is 2.
                                   d.Item<QListWidget>(CObjectTypeDlg::kTypeList)->setCurrentRow(1);
                                   return ok ? dlgtest::PressOkAndAnswer(d) : plat::IDCANCEL;
                               }}});
        // 77 is none of the kinds offered, so finding it afterwards proves that the cancelled
        // dialog left the record alone.
        ObjectTypeRecord type{77, {}, {}};
        EXPECT_EQ(ChooseObjectType(&type, nullptr), ok ? TRUE : FALSE);
        EXPECT_EQ(type.kind, ok ? 2 : 77);
    }
}

} // namespace
