// The library interface: kinds, names, defaults, tools, icons and interactive creation.
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/oddments/AddInIcons.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/PropertySheet.h"

#include <QImage>

#include <array>

namespace {

// Flattens the record in a fixed field order, which the expected rows in the tests follow. Fields
// that the library does not write keep the values that a new AddInObjectDefaults starts with.
std::array<int32_t, 8> DefaultsOf(IAddInLibrary* library, const IID& kind)
{
    AddInObjectDefaults d;
    EXPECT_EQ(library->GetObjectDefaults(kind, &d), S_OK);
    return {d.hostKind,    d.reserved, d.subTypeCount,   d.fillInCapable,
            d.isDataField, d.pageSets, d.pageSetsSingle, d.isLineShape};
}

std::string TakeName(char* name)
{
    std::string text = name ? name : "<none>";
    if (name) plat::TaskMemFree(name);
    return text;
}

} // namespace

TEST(OddmentsLibrary, ListsItsTenKindsInLibraryOrder)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    EXPECT_EQ(library->GetObjectTypeCount(), 10);
    // The position in this list is the index that callers pass to GetObjectTypeIID and
    // GetToolNumber, so a new or moved kind changes both this list and the tool numbers below.
    const IID* order[] = {&IID_IBarCodeAddIn,    &IID_IReelTextAddIn,  &IID_IArrowLineAddIn, &IID_IAnnotationLineAddIn,
                          &IID_IDBTextAddIn,     &IID_IComboTextAddIn, &IID_IDateAddIn,      &IID_IFormInfoAddIn,
                          &IID_ICircleLineAddIn, &IID_IArchLineAddIn};
    for (LONG i = 0; i < 10; ++i) {
        IID iid{};
        EXPECT_EQ(library->GetObjectTypeIID(i, &iid), S_OK);
        EXPECT_EQ(iid, *order[i]) << i;
    }
    // An index of no kind is refused and writes nothing.
    for (LONG index : {10, -1}) {
        // Preset to an interface that is none of the ten kinds, so that any write by the refused
        // call would show.
        IID untouched = IID_IObjComponent;
        EXPECT_EQ(library->GetObjectTypeIID(index, &untouched), E_INVALIDARG);
        EXPECT_EQ(untouched, IID_IObjComponent);
    }
    // The circle's and the curve's tools are their own kind numbers, so their pages are found.
    EXPECT_EQ(library->GetToolCount(), 10);
    // Tool numbers do not follow the library order: index 5, the comb, has tool 3, and the circle
    // and curve at indexes 8 and 9 have 7 and 8. An index out of range gives 0, which is no tool.
    const LONG tools[] = {1, 2, 5, 6, 9, 3, 10, 11, 7, 8};
    for (LONG i = 0; i < 10; ++i) EXPECT_EQ(library->GetToolNumber(i), tools[i]);
    EXPECT_EQ(library->GetToolNumber(10), 0);
    EXPECT_EQ(library->GetToolNumber(-1), 0);
}

TEST(OddmentsLibrary, DefaultsWriteOnlyTheFieldsOfTheKind)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    using D = std::array<int32_t, 8>;
    EXPECT_EQ(DefaultsOf(library.Get(), IID_IBarCodeAddIn), (D{1, 0, 1, 1, 1, 98, 98, 0}));
    EXPECT_EQ(DefaultsOf(library.Get(), IID_IComboTextAddIn), (D{0, 0, 1, 1, 1, 59, 123, 0}));
    EXPECT_EQ(DefaultsOf(library.Get(), IID_IArrowLineAddIn), (D{0, 0, 1, 0, 0, 0, 128, 1}));
    // The circle is the one kind here with four sub types, matching the four names Circle, Arc,
    // Pie and Chord checked in the names test. The last field marks it as a line shape, like the
    // arrow.
    EXPECT_EQ(DefaultsOf(library.Get(), IID_ICircleLineAddIn), (D{0, 0, 4, 0, 0, 16, 16, 1}));
    EXPECT_EQ(DefaultsOf(library.Get(), IID_IFormInfoAddIn), (D{1, 0, 1, 0, 0, 119, 119, 0}));
    // No kind: the record stays as the caller filled it.
    AddInObjectDefaults preset;
    preset.pageSets = 77;
    // An unknown kind is not an error: the call succeeds and writes nothing, so the caller has to
    // fill the record with usable values beforehand.
    EXPECT_EQ(library->GetObjectDefaults(IID_IObjComponent, &preset), S_OK);
    EXPECT_EQ(preset.pageSets, 77);
    EXPECT_EQ(preset.hostKind, 0);
}

TEST(OddmentsLibrary, NamesComeInTaskMemory)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    // The library name is compared in place and not freed, unlike the type names below, which the
    // caller owns.
    EXPECT_STREQ(library->GetLibraryName(), "Miscellaneous Objects");
    const std::pair<const IID*, const char*> names[] = {
        {&IID_IBarCodeAddIn, "Bar Code"},   {&IID_IReelTextAddIn, "Rotate Text"}, {&IID_IComboTextAddIn, "Comb"},
        {&IID_ICircleLineAddIn, "Circle"},  {&IID_IArchLineAddIn, "Curve"},       {&IID_IDateAddIn, "Date"},
        {&IID_IFormInfoAddIn, "Form Info"}, {&IID_IDBTextAddIn, "Circle Text"}};
    for (const auto& [iid, text] : names) {
        char* name = nullptr;
        EXPECT_EQ(library->GetObjectTypeName(*iid, &name), S_OK);
        EXPECT_EQ(TakeName(name), text);
    }
    char* none = nullptr;
    // Success with a null name means that there is no such kind, so callers must test the pointer
    // and not just the result.
    EXPECT_EQ(library->GetObjectTypeName(IID_IObjComponent, &none), S_OK);
    EXPECT_EQ(none, nullptr);
    const char* subTypes[] = {"Circle", "Arc", "Pie", "Chord"};
    for (LONG i = 0; i < 4; ++i) {
        char* name = nullptr;
        library->GetSubTypeName(IID_ICircleLineAddIn, i, &name);
        EXPECT_EQ(TakeName(name), subTypes[i]);
    }
    // Sub type 4 is one past the circle's last, 3, and the bar code has no sub type names even for
    // 0. Both calls succeed and leave the name null.
    for (const auto& [iid, subType] : {std::pair{&IID_ICircleLineAddIn, 4L}, {&IID_IBarCodeAddIn, 0L}}) {
        char* name = nullptr;
        EXPECT_EQ(library->GetSubTypeName(*iid, subType, &name), S_OK);
        EXPECT_EQ(name, nullptr);
    }
    EXPECT_EQ(library->GetSubTypeName(IID_ICircleLineAddIn, 0, nullptr), S_OK);
}

TEST(OddmentsLibrary, IconsCopyTheKindsCellWithTheFaceColourReplaced)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    // Draws one icon on a fresh magenta picture, so that each pixel the library does not paint can
    // be recognised. The inner block lets go of the context before the picture is returned.
    auto iconAt = [&](const IID& kind, LONG subType, COLORREF background) {
        QImage target(40, 30, QImage::Format_RGB32);
        target.fill(Qt::magenta);
        {
            auto dc = plat::DeviceContext::ForImage(&target);
            const plat::Rect rect{10, 5, 12, 6}; // right and bottom are ignored
            library->DrawObjectTypeIconState(kind, dc.get(), &rect, subType, background);
        }
        return target;
    };
    // Pure green has the same value in a COLORREF, which keeps red in the low byte, and in a QRgb,
    // which keeps blue there. The comparison below therefore needs no swapping of channels.
    const COLORREF face = 0x00FF00;
    const QImage circles = AddInIconBitmap(406);
    // Pairs a sub type with the column of its cell in the bitmap. Sub type 7 does not exist and
    // falls back to column 0.
    for (const auto& [subType, column] : {std::pair{2L, 2}, {7L, 0}, {1L, 1}}) {
        const QImage drawn = iconAt(IID_ICircleLineAddIn, subType, face);
        for (int y = 0; y < kIconCellHeight; ++y)
            for (int x = 0; x < kIconCellWidth; ++x) {
                // The mask drops the alpha byte, which says nothing about the colour. Grey C0C0C0
                // is the face colour in the bitmap and must come out as the background passed in.
                QRgb expected = circles.pixel(column * kIconCellWidth + x, y) & 0xFFFFFF;
                if (expected == 0xC0C0C0) expected = 0x00FF00;
                ASSERT_EQ(drawn.pixel(10 + x, 5 + y) & 0xFFFFFF, expected) << subType << " " << x << "," << y;
            }
        // The first pixel to the right of the cell must still be magenta: the icon covers its own
        // cell and no more.
        EXPECT_EQ(drawn.pixel(10 + kIconCellWidth, 5) & 0xFFFFFF, 0xFF00FFu);
    }
    // Background -1 is the plain icon.
    QImage plain(40, 30, QImage::Format_RGB32);
    plain.fill(Qt::magenta);
    {
        auto dc = plat::DeviceContext::ForImage(&plain);
        const plat::Rect rect{10, 5, 12, 6};
        library->DrawObjectTypeIcon(IID_IBarCodeAddIn, dc.get(), &rect, 0);
    }
    // 0xFFFFFFFF is -1 as a COLORREF. Comparing whole pictures also shows that both calls leave
    // the surroundings alone.
    EXPECT_EQ(iconAt(IID_IBarCodeAddIn, 0, 0xFFFFFFFF), plain);
    // No kind draws nothing.
    const QImage nothing = iconAt(IID_IObjComponent, 0, face);
    EXPECT_EQ(nothing.pixel(12, 7) & 0xFFFFFF, 0xFF00FFu);
}

TEST(OddmentsLibrary, CreationNormalisesTheModeByKind)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto document = NewFormDocument();
    const std::tuple<const IID*, LONG, LONG> cases[] = {{&IID_IComboTextAddIn, 5, 0},  {&IID_IComboTextAddIn, 1, 1},
                                                        {&IID_IArchLineAddIn, 5, 1},   {&IID_IArchLineAddIn, 0, 1},
                                                        {&IID_IDBTextAddIn, 1, 0},     {&IID_IReelTextAddIn, 1, 1},
                                                        {&IID_ICircleLineAddIn, 0, 1}, {&IID_IBarCodeAddIn, -3, 0}};
    for (const auto& [kind, given, expected] : cases) {
        // The mode is read and written back through the pointer, so each case passes a copy. A
        // comb turns 5 into 0 but keeps 1, while a curve makes both 5 and 0 into 1.
        LONG mode = given;
        EXPECT_EQ(library->BeginCreate(*kind, document.Get(), &mode), S_OK);
        EXPECT_EQ(mode, expected) << given;
        CreationFeedback feedback;
        EXPECT_EQ(library->CreateMouseMove(5, 5, &feedback), S_OK);
        // Ends each creation before the next begins. After the last pass no creation document is
        // left, which the calls below the loop depend on.
        EXPECT_EQ(library->EndCreate(), S_OK);
    }
    // Without a creation document the calls end the creation at once.
    CreationFeedback feedback;
    // Button down signals the end of the creation with 1, while mouse move returns E_FAIL and
    // finish a null block.
    EXPECT_EQ(library->CreateButtonDown(1, 1, &feedback), 1);
    EXPECT_EQ(library->CreateMouseMove(1, 1, &feedback), E_FAIL);
    EXPECT_EQ(library->CreateFinish(), nullptr);
}

TEST(OddmentsLibrary, CircleAndArrowKeepTheirCreationSubType)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    library->SetCreateSubType(IID_ICircleLineAddIn, 2);
    library->SetCreateSubType(IID_IArrowLineAddIn, 3);
    library->SetCreateSubType(IID_IBarCodeAddIn, 3);
    // The circle keeps its 2 although sub types were set for other kinds after it. The 3 given for
    // the arrow and the bar code is not reported back; both answer 0.
    EXPECT_EQ(library->GetCreateSubType(IID_ICircleLineAddIn), 2);
    EXPECT_EQ(library->GetCreateSubType(IID_IArrowLineAddIn), 0);
    EXPECT_EQ(library->GetCreateSubType(IID_IBarCodeAddIn), 0);
}

TEST(OddmentsLibrary, TheCreationDocumentIsTheSecondDocumentOfCombDateAndFormInfo)
{
    auto document = NewFormDocument();
    for (const IID* kind : {&IID_IComboTextAddIn, &IID_IDateAddIn, &IID_IFormInfoAddIn, &IID_IArrowLineAddIn}) {
        // A new object for each kind, so that the first mouse move finds no document. The library
        // interface is asked of the same object, which lets SetDocument affect it.
        auto object = NewAddIn<IAddInObject>(*kind);
        auto library = object.As<IAddInLibrary>(IID_IAddInLibrary);
        CreationFeedback feedback;
        EXPECT_EQ(library->CreateMouseMove(0, 0, &feedback), E_FAIL);
        object->SetDocument(document.Get());
        // The arrow is the counter-example: it accepts a document too, but that does not serve as
        // its creation document, so the mouse move still fails.
        const HRESULT expected = *kind == IID_IArrowLineAddIn ? E_FAIL : S_OK;
        EXPECT_EQ(library->CreateMouseMove(0, 0, &feedback), expected);
    }
}

TEST(OddmentsLibrary, KindNumbersWithoutAPageAddNothingAndSucceed)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    plat::CPropertySheet sheet;
    VlxPtrList selection{library.Get()};
    // None of these numbers occurs among the tool numbers that the library lists. The call must
    // still succeed, and the page count after the loop shows that not one of the four added a
    // page.
    for (LONG number : {-1, 0, 4, 12}) {
        EXPECT_EQ(library->AddPropertyPages(number, &sheet, &selection), S_OK) << number;
    }
    EXPECT_EQ(sheet.GetPageCount(), 0);
}
