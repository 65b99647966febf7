// The add-in object bar's library switch over a component that offers a library with two
// types and one without any, and the bar without any library.
#include "designer/shell/tests/ImportObjectBarFixture.h"

#include "addins/annexlib/api/testing/AnnexlibDouble.h"
#include "platform/com/TaskMemory.h"

#include <QAction>
#include <QComboBox>

#include <string>
#include <vector>

namespace {

// One object type of a fake library; its place in the library's vector is the index the component
// interface uses.
struct FakeAddInType {
    GUID id;
    std::string name;
};
struct FakeAddInLibrary {
    GUID id;
    std::string name;
    std::vector<FakeAddInType> types;
};

// Libraries, types and names; no variants or icons.
class SwitchingAddIns : public AnnexlibDouble {
public:
    // The libraries are fixed from here on: no method changes the vector, so the pointers that
    // Find returns stay valid as long as the double.
    explicit SwitchingAddIns(std::vector<FakeAddInLibrary> libraries) : m_libraries(std::move(libraries)) {}
    LONG GetLibraryCount() override { return static_cast<LONG>(m_libraries.size()); }
    HRESULT GetLibraryId(LONG index, GUID* id, char** name) override
    {
        // The index is checked before either output is written, so a failing call leaves both
        // untouched. A null id or name just skips that output.
        if (index < 0 || index >= GetLibraryCount()) return E_INVALIDARG;
        if (id) *id = m_libraries[static_cast<size_t>(index)].id;
        if (name) *name = plat::TaskStrDup(m_libraries[static_cast<size_t>(index)].name);
        return S_OK;
    }
    // An unknown library answers 0, the same as a known library without types.
    LONG GetObjectTypeCount(GUID library) override
    {
        const FakeAddInLibrary* found = Find(library);
        return found ? static_cast<LONG>(found->types.size()) : 0;
    }
    HRESULT GetObjectTypeId(GUID library, LONG index, GUID* kind) override
    {
        const FakeAddInLibrary* found = Find(library);
        // An unknown library and an index outside 0 to size - 1 fail alike, and kind is then not
        // written. In a library with two types, index 2 is the first refused at the upper end.
        if (!found || index < 0 || index >= static_cast<LONG>(found->types.size())) return E_INVALIDARG;
        *kind = found->types[static_cast<size_t>(index)].id;
        return S_OK;
    }
    // Answers S_OK even when the library or kind is unknown; name is then left as the caller set
    // it, so the caller must initialise it.
    HRESULT GetObjectTypeName(GUID library, GUID kind, char** name) override
    {
        if (const FakeAddInLibrary* found = Find(library))
            for (const FakeAddInType& type : found->types)
                if (type.id == kind) *name = plat::TaskStrDup(type.name);
        return S_OK;
    }
    HRESULT GetVariantName(GUID, GUID, LONG, char**) override { return S_OK; }
    HRESULT SetCurrentVariant(GUID, GUID, LONG) override { return S_OK; }
    HRESULT DrawObjectIcon(GUID, GUID, plat::DeviceContext*, const plat::Rect*, LONG, COLORREF) override
    {
        return S_OK;
    }

private:
    // Null when no library has the id; callers test for this before they use the types.
    const FakeAddInLibrary* Find(const GUID& id) const
    {
        for (const FakeAddInLibrary& library : m_libraries)
            if (library.id == id) return &library;
        return nullptr;
    }
    std::vector<FakeAddInLibrary> m_libraries;
};

// The ids only have to differ from one another, since the double compares them for equality.
const GUID kGauges = {0x11, 0, 0, {1}};
const GUID kEmpty = {0x22, 0, 0, {2}};
const GUID kDial = {0x33, 0, 0, {3}};
const GUID kNeedle = {0x44, 0, 0, {4}};

class ImportBarLibrarySwitch : public ImportObjectBarFixture {
protected:
    // addIns belongs to this class and is destroyed before the base's bar, so the bar's window is
    // taken down here, while addIns still exists.
    void TearDown() override { bar.DestroyWindow(); }

    // Selects the combo's item that shows name, as a user's choice.
    void Choose(const QString& name)
    {
        // Changing the index from code does not make a QComboBox emit activated, which it keeps
        // for user choices, so the signal is emitted by hand after the index is set.
        QComboBox* combo = bar.Libraries().Combo();
        const int item = combo->findText(name);
        // A missing name gives -1. The assertion leaves only this helper, not the calling test.
        ASSERT_GE(item, 0);
        combo->setCurrentIndex(item);
        Q_EMIT combo->activated(item);
    }

    // Gauges is given first although Blank sorts before it, so the order seen in the combo cannot
    // come from the component's own order.
    SwitchingAddIns addIns{{{kGauges, "Gauges", {{kDial, "Dial"}, {kNeedle, "Needle"}}}, {kEmpty, "Blank", {}}}};
};

TEST_F(ImportBarLibrarySwitch, ALibraryWithoutTypesEmptiesTheTypeWindow)
{
    MakeBar(&addIns);
    // The items are sorted by name: "Blank" before "Gauges"; the first is shown.
    QComboBox* combo = bar.Libraries().Combo();
    ASSERT_EQ(combo->count(), 2);
    EXPECT_EQ(combo->itemText(0), "Blank");
    // The component has this library at index 1, but the bar starts with it because it is the
    // first item after sorting.
    EXPECT_EQ(types().Library(), kEmpty);
    EXPECT_EQ(types().TypeCount(), 0);

    Choose("Gauges");
    // One command comes from showing the first library when the bar is made, the second from the
    // choice of Gauges.
    EXPECT_EQ(commands, (std::vector<unsigned>{32790, 32790}));
    ASSERT_EQ(types().TypeCount(), 2);
    EXPECT_EQ(types().TypeButton(1)->toolTip(), "Needle");
    types().TypeButton(1)->trigger();
    // A triggered button only posts its pick, so the current type is checked after delivery.
    Deliver();
    EXPECT_EQ(types().CurrentType(), 1);

    // Back to the library without types: no button, tool tip or pick of the old one stays.
    Choose("Blank");
    EXPECT_EQ(types().Library(), kEmpty);
    // -1 means no current type; the earlier pick, index 1, would lie outside a library without
    // types.
    EXPECT_EQ(types().CurrentType(), -1);
    EXPECT_EQ(types().TypeButton(0), nullptr);
    EXPECT_TRUE(types().TypeBar()->actions().isEmpty());
    EXPECT_TRUE(types().TypeBar()->isHidden());
    EXPECT_TRUE(types().MoreBar()->isHidden());
    EXPECT_EQ(types().VisibleCount(), 0);
    EXPECT_TRUE(types().MoreMenu().entries.empty());
}

TEST_F(ImportBarLibrarySwitch, WithoutLibrariesTheComboIsDisabledAndNothingIsShown)
{
    SwitchingAddIns none{{}};
    MakeBar(&none);
    EXPECT_FALSE(bar.Libraries().Combo()->isEnabled());
    // A bar with libraries sends 32790 when it shows the first one; here there is none to show, so
    // nothing is sent.
    EXPECT_TRUE(commands.empty());
    EXPECT_EQ(types().TypeCount(), 0);
    EXPECT_TRUE(types().TypeBar()->actions().isEmpty());
}

} // namespace
