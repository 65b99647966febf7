// The data format and field data pages on real edit fields, check boxes and tables.
#include "common/AutoFillBase.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "database/api/DatabaseClasses.h"
#include "database/api/IDBStructure.h"
#include "designer/pages/CFieldDataPage.h"
#include "designer/pages/tests/FieldPageTestFixture.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/Object.h"
#include "platform/com/Runtime.h"
#include "platform/ui/WindowApi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

namespace {

// Reads the format through the object's ITextObject interface, so a test checks what the object
// holds and not what the page shows. The result is a copy: changing it has no effect on the object
// until it goes back through SetTextFormat.
TextFormat FormatOfField(CVlxObjectBase* object)
{
    TextFormat format;
    QueryObjectInterface<ITextObject>(object, IID_ITextObject)->GetTextFormat(&format);
    return format;
}

// Reads the whole text format, lets the callback change its number part and writes everything
// back. The callback therefore starts from the values already stored, and the rest of the text
// format goes back as it was read.
void SetNumberFormat(CVlxObjectBase* object, const std::function<void(NumberFormat&)>& change)
{
    TextFormat format = FormatOfField(object);
    change(format.number);
    QueryObjectInterface<ITextObject>(object, IID_ITextObject)->SetTextFormat(&format);
}

// The hooks are declared first, so they are built before the shared fixture and the document and
// destroyed after both. Keep that order when adding members.
class DataFormatPageTest : public ::testing::Test {
protected:
    static constexpr UINT kTemplate = 173;
    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    SheetTestDocument document;
};

TEST_F(DataFormatPageTest, NumberAndMaskFormatExcludeEachOther)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    // All three start at the opposite of the expected result, so the test also fails if the page
    // callback never runs.
    bool maskAfterNumber = true, numberAfterMask = true, decimalsEnabledAfterMask = true;
    const FieldPageRun run = RunFieldPage({field}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        // The mask goes on first, then the number format, which has to clear the mask. Clicking
        // the mask again has to clear the number format in turn. The sequence ends with the mask
        // on, and that is the state the stored flags are checked for.
        FieldControl<QCheckBox>(page, 1088)->click();
        FieldControl<QCheckBox>(page, 1085)->click();
        maskAfterNumber = FieldControl<QCheckBox>(page, 1088)->isChecked();
        FieldControl<QCheckBox>(page, 1088)->click();
        numberAfterMask = FieldControl<QCheckBox>(page, 1085)->isChecked();
        decimalsEnabledAfterMask = FieldControl<QLineEdit>(page, 1057)->isEnabled();
        // The letters name positions in the value. With "abcd", XX takes "ab" and YY takes "cd",
        // so the display mask "YY-XX" gives "cd-ab".
        FieldControl<QLineEdit>(page, 1058)->setText("XXYY");
        FieldControl<QLineEdit>(page, 1059)->setText("YY-XX");
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_FALSE(maskAfterNumber);
    EXPECT_FALSE(numberAfterMask);
    EXPECT_FALSE(decimalsEnabledAfterMask);
    const NumberFormat stored = FormatOfField(field).number;
    EXPECT_EQ(stored.numericFlag, 0);
    EXPECT_EQ(stored.pictureFlag, 1);

    // The form document shows a value through the stored masks.
    plat::ComPtr<IFileComponent> binderly;
    // The stored format is run through the file component as well, which proves that the page
    // saved masks that can be used and not just the flag.
    ASSERT_TRUE(
        SUCCEEDED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, binderly.PutVoid())));
    std::string text = "abcd";
    ASSERT_TRUE(SUCCEEDED(binderly->FormatNumberText(&text, &stored)));
    EXPECT_EQ(text, "cd-ab");
}

TEST_F(DataFormatPageTest, DecimalsOutsideTheRangeAreRefusedAndNothingIsApplied)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    // 18 is one above the upper limit and -1 one below the lower one; the empty text and the word
    // are not integers at all. Each of them must give the same message.
    for (const char* typed : {"18", "-1", "", "two"}) {
        const FieldPageRun run = RunFieldPage({field}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
            FieldControl<QCheckBox>(page, 1085)->click();
            FieldControl<QCheckBox>(page, 1087)->setCheckState(Qt::Checked);
            FieldControl<QLineEdit>(page, 1057)->setText(typed);
        });
        EXPECT_FALSE(run.accepted) << typed;
        ASSERT_EQ(run.messages.size(), 1u) << typed;
        EXPECT_EQ(run.messages[0].text, "Please enter an integer between 0 and 17.");
        // The number format was switched on in the same visit, yet the flag is still 0: a refused
        // count holds back the page's other changes too. It also means that every round starts
        // from the same untouched field.
        EXPECT_EQ(FormatOfField(field).number.numericFlag, 0) << typed;
    }
    // Typing the count checks "Decimals", so the field formats with it.
    const FieldPageRun run = RunFieldPage({field}, kTemplate, [](QWidget* page, CPropertiesDlg&) {
        FieldControl<QCheckBox>(page, 1085)->click();
        auto* decimals = FieldControl<QLineEdit>(page, 1057);
        decimals->clear();
        // Real key events are needed here. QLineEdit sends textEdited for user input but not for
        // setText, so setting the text directly would not count as typing.
        for (const char* digit : {"1", "7"}) {
            // The digit is added to Qt::Key_0, so "7" becomes Qt::Key_7. The last argument is the
            // text the edit inserts; after both rounds it holds "17", the largest count allowed.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_0 + (digit[0] - '0'), Qt::NoModifier, digit);
            QApplication::sendEvent(decimals, &key);
        }
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(FormatOfField(field).number.decimals, 17);
    EXPECT_EQ(FormatOfField(field).number.fixedDecimalsFlag, 1);
}

TEST_F(DataFormatPageTest, MasksThatCannotBeReadAreRefusedWithTheLetterThatRepeats)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    // Builds the page callback for one pair of masks. The inner lambda copies the two pointers, so
    // it stays usable after this call returns; the texts are literals and outlive it.
    auto typeMasks = [](const char* value, const char* display) {
        return [=](QWidget* page, CPropertiesDlg&) {
            FieldControl<QCheckBox>(page, 1088)->click();
            FieldControl<QLineEdit>(page, 1058)->setText(value);
            FieldControl<QLineEdit>(page, 1059)->setText(display);
        };
    };
    // In the refused value mask the 9 comes back after a slash. In the accepted one below, m, d
    // and y repeat only in neighbouring places, so a repeated letter is no problem in itself.
    const FieldPageRun refused = RunFieldPage({field}, kTemplate, typeMasks("99/99/9999", "99/99/9999"));
    EXPECT_FALSE(refused.accepted);
    ASSERT_EQ(refused.messages.size(), 1u);
    // Only the quoted letter is looked for, so the rest of the message can be reworded without
    // breaking the test.
    EXPECT_NE(refused.messages[0].text.find("\"9\""), std::string::npos) << refused.messages[0].text;
    // The refused visit must leave the mask format off. The next run relies on that too, because
    // its click on the mask box has to switch it on, not off.
    EXPECT_EQ(FormatOfField(field).number.pictureFlag, 0);

    const FieldPageRun accepted = RunFieldPage({field}, kTemplate, typeMasks("mmddyyyy", "mm/dd/yyyy"));
    ASSERT_TRUE(accepted.accepted);
    EXPECT_TRUE(accepted.messages.empty());
    EXPECT_EQ(FormatOfField(field).number.pictureFlag, 1);
    EXPECT_STREQ(FormatOfField(field).number.outputPicture, "mm/dd/yyyy");
}

TEST_F(DataFormatPageTest, DecimalsCheckBoxShowsAndSetsTheDecimalsGivenWord)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    // The field starts with the number format on and two decimals given, so the page has something
    // to show as checked and the single click below switches it off.
    SetNumberFormat(field, [](NumberFormat& n) {
        n.numericFlag = 1;
        n.decimals = 2;
        n.fixedDecimalsFlag = 1;
    });
    Qt::CheckState shown = Qt::Unchecked;
    bool editEnabled = false, editEnabledWithoutNumber = true, checkEnabledWithoutNumber = true;
    const FieldPageRun run = RunFieldPage({field}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* given = FieldControl<QCheckBox>(page, 1087);
        shown = given->checkState();
        given->click();
        // With "Decimals" unchecked the count can still be edited, since typing a count is one way
        // to check it again. It is the number format box that disables both controls, as the next
        // click shows.
        editEnabled = FieldControl<QLineEdit>(page, 1057)->isEnabled();
        FieldControl<QCheckBox>(page, 1085)->click();
        editEnabledWithoutNumber = FieldControl<QLineEdit>(page, 1057)->isEnabled();
        checkEnabledWithoutNumber = given->isEnabled();
        // The number format is switched back on before OK, so the visit leaves just one lasting
        // change: the unchecked "Decimals".
        FieldControl<QCheckBox>(page, 1085)->click();
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(shown, Qt::Checked);
    EXPECT_TRUE(editEnabled);
    EXPECT_FALSE(editEnabledWithoutNumber);
    EXPECT_FALSE(checkEnabledWithoutNumber);
    const NumberFormat stored = FormatOfField(field).number;
    // Unchecking clears the flag and leaves the count of 2 in place. Code that reads the count
    // must therefore look at the flag first.
    EXPECT_EQ(stored.fixedDecimalsFlag, 0);
    EXPECT_EQ(stored.decimals, 2);

    // Without the word the document writes no decimals.
    plat::ComPtr<IFileComponent> binderly;
    ASSERT_TRUE(
        SUCCEEDED(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, binderly.PutVoid())));
    std::string text = "12.75";
    ASSERT_TRUE(SUCCEEDED(binderly->FormatNumberText(&text, &stored)));
    // The stored count of 2 is ignored because its flag is 0, and the value is rounded, not cut:
    // 12.75 becomes 13 and not 12.
    EXPECT_EQ(text, "13");
}

TEST_F(DataFormatPageTest, ValuesTheFieldsDoNotShareStayEachFieldsOwn)
{
    CVlxObjectBase* first = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    CVlxObjectBase* second = document.MakeRect(kKindEdit, {10, 400, 900, 700});
    // Both fields have a prefix switched on but differ in its text, in the number of decimals and
    // in the decimals flag. The page has no common value to show for any of these.
    SetNumberFormat(first, [](NumberFormat& n) {
        std::strcpy(n.prefix, "EUR ");
        n.prefixFlag = 1;
        n.decimals = 2;
        n.fixedDecimalsFlag = 1;
    });
    SetNumberFormat(second, [](NumberFormat& n) {
        std::strcpy(n.prefix, "USD ");
        n.prefixFlag = 1;
        n.decimals = 4;
        n.fixedDecimalsFlag = 0;
    });
    QString shownPrefix = "?", shownDecimals = "?";
    const FieldPageRun run = RunFieldPage({first, second}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        shownPrefix = FieldControl<QLineEdit>(page, 1055)->text();
        shownDecimals = FieldControl<QLineEdit>(page, 1057)->text();
        // The only change made on the page. It must reach both fields, while the values that
        // differ must not be carried from one to the other.
        FieldControl<QCheckBox>(page, 1086)->setCheckState(Qt::Checked);
    });
    ASSERT_TRUE(run.accepted);
    // An empty edit stands for "the fields differ". The page must not take it for a typed value,
    // or OK would erase both prefixes. The empty count is also accepted here, although it is
    // refused for a single field.
    EXPECT_TRUE(shownPrefix.isEmpty());
    EXPECT_TRUE(shownDecimals.isEmpty());
    const NumberFormat a = FormatOfField(first).number;
    const NumberFormat b = FormatOfField(second).number;
    EXPECT_STREQ(a.prefix, "EUR ");
    EXPECT_STREQ(b.prefix, "USD ");
    EXPECT_EQ(a.thousandsFlag, 1);
    EXPECT_EQ(b.thousandsFlag, 1);
    // Each field keeps formatting with its own decimals.
    EXPECT_EQ(a.decimals, 2);
    EXPECT_EQ(a.fixedDecimalsFlag, 1);
    EXPECT_EQ(b.decimals, 4);
    EXPECT_EQ(b.fixedDecimalsFlag, 0);

    // Switching the addition off is what clears it; the text stays for later.
    const FieldPageRun off = RunFieldPage(
        {first}, kTemplate, [](QWidget* page, CPropertiesDlg&) { FieldControl<QCheckBox>(page, 1083)->click(); });
    ASSERT_TRUE(off.accepted);
    // Only the flag goes to 0 and "EUR " stays stored, so an empty prefix is not the sign of a
    // prefix that is off.
    EXPECT_EQ(FormatOfField(first).number.prefixFlag, 0);
    EXPECT_STREQ(FormatOfField(first).number.prefix, "EUR ");
}

// A formula component that records the calls it gets and knows two formulas.
class FormulaRecorder : public plat::com::ObjectBase, public IDispatch {
public:
    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DispParams* params, plat::Variant* result, ExcepInfo*,
                   UINT*) override
    {
        std::vector<LONG> args;
        // InitFormula's argument is the database, not a number.
        if (id != 2)
            for (const plat::Variant& arg : params->args) args.push_back(arg.AsI4());
        // Every call is noted here by its id, before the result is looked at, so calls made
        // without a result pointer are recorded as well.
        invoked.push_back(id);
        if (id == 18) running = args.at(0);
        // Only detach (16) and attach (17) are kept with their arguments. Tests can then compare
        // the whole list, however many listing calls the page makes in between.
        if (id == 16 || id == 17) calls.push_back({id, args});
        if (!result) return S_OK;
        switch (id) {
        // The name comes from the last call of 13, so a caller has to select a formula with 13
        // before it asks for the name.
        case 1: *result = plat::Variant::Str(m_lastName); break;
        case 10: *result = plat::Variant::I4(2); break;
        // Maps a list position to a formula id: position 0 is formula 7 and any other position is
        // formula 9. The ids differ from the positions, so mixing up the two shows in the tests.
        case 11: *result = plat::Variant::I4(args.at(0) == 0 ? 7 : 9); break;
        case 13:
            // Goes by position like the case for 11, which pairs "Total" with formula 7 and "Tax"
            // with formula 9.
            m_lastName = args.at(0) == 0 ? "Total" : "Tax";
            *result = plat::Variant::Bool(true);
            break;
        // The call itself succeeds either way. A refusal is told only by the 0 in the result, so
        // checking the HRESULT is not enough.
        case 17: *result = plat::Variant::I4(refuseAttach ? 0 : 1); break;
        default: *result = plat::Variant::I4(0);
        }
        return S_OK;
    }

    struct Call {
        // For attach the arguments are the two field keys and the formula id, for detach just the
        // two keys.
        DISPID id;
        std::vector<LONG> args;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::vector<DISPID> invoked;
    // Holds the last value passed with id 18. The -1 means that no such call has come yet, which
    // keeps it apart from a real 0.
    LONG running = -1;
    // Answers AttachFormula as for a circular reference.
    bool refuseAttach = false;

protected:
    void* FindInterface(REFIID iid) override
    {
        // The class has more than one base, so the pointer must be cast to IDispatch before it
        // turns into void*. IUnknown is answered with the same pointer.
        return iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }

private:
    std::string m_lastName;
};

class FieldDataDocument : public SheetTestDocument {
public:
    IDispatch* GetFormulaDispatch() override { return formula; }
    // Hands out the address of the document's own list, not a copy. A definition added while a
    // page is open is therefore seen through the same pointer.
    HRESULT GetAutoFillList(VlxAutoFillList** out) override { return out ? (*out = &autoFills, S_OK) : E_FAIL; }

    // Counted by reference and created here, but released by the test fixture and not by this
    // class.
    FormulaRecorder* formula = new FormulaRecorder;
    VlxAutoFillList autoFills;
};

class FieldDataPageTest : public ::testing::Test {
protected:
    static constexpr UINT kTemplate = 179;
    // The body runs before the members are destroyed, so the document can still be used here. The
    // list holds plain pointers, so each definition has to be deleted by hand.
    ~FieldDataPageTest() override
    {
        document.formula->Release();
        for (CAutoFillBase* definition : document.autoFills) delete definition;
    }
    // Adds a definition that covers the given fields, each named by its pair of keys. The
    // fixture's destructor deletes it.
    void AddDefinition(int id, const char* name, std::vector<std::pair<int, int>> keys)
    {
        auto* definition = new CAutoFillBase;
        definition->Header().id = id;
        std::strcpy(definition->Header().name, name);
        for (auto [key1, key2] : keys) definition->Fields().push_back({1, key1, key2, 0, 0, 0});
        document.autoFills.push_back(definition);
    }
    // Sets the mode and the auto-fill id and leaves the formula id at 0. With kBindFormula this
    // gives formula mode with no formula chosen.
    static void SetBinding(CVlxObjectBase* object, int32_t source, int32_t autoFillId)
    {
        const DataBindingBlock block{source, 0, autoFillId, 0, 0};
        object->Core()->SetDataBinding(&block);
    }
    // Copies the block out of the object, so the result stays as it was when the binding changes
    // later.
    static DataBindingBlock BindingOf(CVlxObjectBase* object)
    {
        DataBindingBlock block;
        std::memcpy(&block, object->Core()->GetDataBinding(), sizeof(block));
        return block;
    }

    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    FieldDataDocument document;
};

TEST_F(FieldDataPageTest, FormulaModeAttachesTheChosenFormulaAndDetachesWithoutOne)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    const LONG id = field->Core()->GetId();
    QStringList offered;
    FieldPageRun run = RunFieldPage({field}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* formulas = FieldControl<QComboBox>(page, 1131);
        for (int i = 0; i < formulas->count(); ++i) offered << formulas->itemText(i);
        FieldControl<QRadioButton>(page, 1151)->click();
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand. Position 1 is "Tax", formula 9.
        formulas->setCurrentIndex(1);
        Q_EMIT formulas->activated(1);
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(offered, (QStringList{"Total", "Tax"}));
    EXPECT_EQ(BindingOf(field).source, kBindFormula);
    EXPECT_EQ(BindingOf(field).formulaId, 9);
    ASSERT_FALSE(document.formula->calls.empty());
    // A plain field is keyed by its own id and 0, so attaching "Tax" arrives as {id, 0, 9}. Only
    // the last call is compared, as others may come before it.
    EXPECT_EQ(document.formula->calls.back(), (FormulaRecorder::Call{17, {id, 0, 9}}));

    // Formula mode without a formula, and auto-fill mode, both detach.
    SetBinding(field, kBindFormula, 0);
    for (const int radio : {1151, 1153}) {
        // Cleared in each round, so the comparison below demands exactly one detach and no attach.
        document.formula->calls.clear();
        run = RunFieldPage({field}, kTemplate,
                           [&](QWidget* page, CPropertiesDlg&) { FieldControl<QRadioButton>(page, radio)->click(); });
        ASSERT_TRUE(run.accepted);
        EXPECT_EQ(document.formula->calls, (std::vector<FormulaRecorder::Call>{{16, {id, 0}}})) << radio;
    }
}

TEST_F(FieldDataPageTest, ARefusedFormulaLeavesTheFieldBoundAsItWas)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    document.formula->refuseAttach = true;
    // One field starts with typed data and no formula, the other with formula 7 attached. Both
    // then try to change to formula 9, which the recorder refuses.
    const struct {
        DataBindingBlock before;
        int radio; // the mode the page shows again
    } cases[] = {{{kBindTyped, 0, 0, 0, 0}, 1154}, {{kBindFormula, 7, 0, 0, 0}, 1151}};
    for (const auto& c : cases) {
        field->Core()->SetDataBinding(&c.before);
        bool shownAgain = false;
        const FieldPageRun run = RunFieldPage({field}, kTemplate, [&](QWidget* page, CPropertiesDlg& sheet) {
            FieldControl<QRadioButton>(page, 1151)->click();
            auto* formulas = FieldControl<QComboBox>(page, 1131);
            formulas->setCurrentIndex(1);
            Q_EMIT formulas->activated(1);
            // Apply keeps the sheet open, so the test can see the page go back to the old binding
            // after the refusal. With OK there would be no page left to look at.
            sheet.PressButton(plat::PSBTN_APPLYNOW);
            // Formula 7 stands at position 0 of the list. A field that had no formula must show no
            // selection, which is -1.
            shownAgain = FieldControl<QRadioButton>(page, c.radio)->isChecked() &&
                         formulas->currentIndex() == (c.before.formulaId == 7 ? 0 : -1);
        });
        ASSERT_TRUE(run.accepted);
        EXPECT_TRUE(shownAgain) << c.radio;
        EXPECT_EQ(BindingOf(field).source, c.before.source);
        EXPECT_EQ(BindingOf(field).formulaId, c.before.formulaId);
    }
}

TEST_F(FieldDataPageTest, ATableCellFieldIsKeyedByItsTable)
{
    CVlxTableObject* table = MakeModelTable(&document);
    ITableObject* cells = table->TableObject();
    CVlxObjectBase* cellField = cells->GetCellObject(cells->GetFieldRoot());
    ASSERT_TRUE(cellField);
    // A cell field is keyed by the table's id first and its own id second. A plain field puts its
    // own id first and 0 second, so the two kinds cannot be keyed the same way.
    EXPECT_EQ(CFieldDataPage::FieldKey(cellField),
              (std::pair<LONG, LONG>{table->Core()->GetId(), cellField->Core()->GetId()}));
    CVlxObjectBase* plain = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    EXPECT_EQ(CFieldDataPage::FieldKey(plain), (std::pair<LONG, LONG>{plain->Core()->GetId(), 0}));
}

TEST_F(FieldDataPageTest, TheAutoFillListOffersTheFieldsDefinitionsAndFallsBackToTheFirst)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    const LONG id = field->Core()->GetId();
    // "Customers" and "Cities" contain this field and "Products" does not. In "Cities" it comes
    // second, so a search that looks only at the first field of a definition would miss it.
    AddDefinition(3, "Customers", {{id, 0}});
    AddDefinition(4, "Products", {{id + 100, 0}});
    AddDefinition(5, "Cities", {{77, 1}, {id, 0}});
    // The definition chosen earlier is gone.
    SetBinding(field, kBindAutoFill, 8);
    QStringList offered;
    bool formulaEnabled = true;
    const FieldPageRun run = RunFieldPage({field}, kTemplate, [&](QWidget* page, CPropertiesDlg&) {
        auto* list = FieldControl<QComboBox>(page, 1132);
        for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
        formulaEnabled = FieldControl<QComboBox>(page, 1131)->isEnabled();
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(offered, (QStringList{"Customers", "Cities"}));
    EXPECT_FALSE(formulaEnabled);
    // No definition has id 8, so the page falls back to the first one offered, and OK stores its
    // id 3 without any choice by the user.
    EXPECT_EQ(BindingOf(field).autoFillId, 3);
}

TEST_F(FieldDataPageTest, TheListButtonsOpenTheirDialogsAndRefillTheLists)
{
    CVlxObjectBase* field = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    const LONG id = field->Core()->GetId();
    SetBinding(field, kBindAutoFill, 0);
    std::vector<std::string> opened;
    AutoFillListRequest seen;
    QStringList offered;
    // One hook answers every modal dialog. It is entered again while the sheet is still being
    // handled, because the buttons pressed inside it open their own dialogs.
    plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
        if (request.kind == "CPropertiesDlg") {
            // The pointer is cast to the base sheet class first and then down to CPropertiesDlg.
            // The base step should stay, since it names the type the pointer is passed as.
            auto& sheet = *static_cast<CPropertiesDlg*>(static_cast<plat::CPropertySheet*>(request.dialog));
            for (int i = 0; i < sheet.GetPageCount(); ++i)
                if (sheet.GetPage(i)->GetTemplateId() == kTemplate) sheet.SetActivePage(i);
            const plat::HWND page = sheet.GetActivePage()->GetSafeHwnd();
            // A WM_COMMAND with the control id in the low word and 0 in the high word is what a
            // button click sends.
            for (const int button : {1109, 1110})
                plat::SendMessage(page, plat::WM_COMMAND, plat::MAKEWPARAM(button, 0), 0);
            // Read only after both dialogs have closed, so it shows the refilled list and not the
            // one the page opened with.
            auto* list = FieldControl<QComboBox>(sheet.GetActivePage()->GetWidget(), 1132);
            for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
            return sheet.PressButton(plat::PSBTN_OK) ? plat::IDOK : plat::IDCANCEL;
        }
        opened.push_back(request.kind);
        if (request.kind == "CFormulaListDlg") {
            EXPECT_EQ(static_cast<FormulaListRequest*>(request.dialog)->formula, document.formula);
        }
        if (request.kind != "CAutoFillListDlg") return plat::IDCANCEL;
        seen = *static_cast<AutoFillListRequest*>(request.dialog);
        // Acts as a user who makes a definition in the dialog and confirms it. The list was empty
        // until now, so this is the one entry the page can offer and store.
        AddDefinition(6, "Made in the list", {{id, 0}});
        return plat::IDOK;
    });
    VlxObjectList objects{field};
    ShowPropertySheet(objects);
    EXPECT_EQ(opened, (std::vector<std::string>{"CFormulaListDlg", "CAutoFillListDlg"}));
    // The formula component works on the form's records with formulas not running.
    EXPECT_NE(std::find(document.formula->invoked.begin(), document.formula->invoked.end(), 2),
              document.formula->invoked.end());
    EXPECT_EQ(document.formula->running, 0);
    EXPECT_EQ(seen.document, static_cast<IFileComponent*>(&document));
    EXPECT_EQ(seen.key1, id);
    EXPECT_EQ(seen.key2, 0);
    EXPECT_EQ(offered, QStringList{"Made in the list"});
    EXPECT_EQ(BindingOf(field).autoFillId, 6);
}

// The form's own formula component, with one formula made through its name and editor steps.
class CalcwiseDocument : public SheetTestDocument {
public:
    IDispatch* GetFormulaDispatch() override { return calcwise.Get(); }
    CFormulaDriver calcwise;
};

TEST(FieldDataPageOnCalcwise, ATableCellFieldsFormulaIsAttachedUnderTheTablesKeyAndDetachedWithoutOne)
{
    vlxtest::HookGuard hooks;
    FieldPagesFixture shared;
    CalcwiseDocument document;
    ASSERT_TRUE(SUCCEEDED(document.calcwise.CreateDispatch("Karvatek.FormulaComponent")));
    // Confirms the name and editor steps, so NewFormula can finish without a user. Any other
    // dialog is cancelled.
    plat::SetModalHook([](const plat::ModalRequest& request) {
        return request.kind == "formula-name" || request.kind == "formula-editor" ? plat::IDOK : plat::IDCANCEL;
    });
    LONG formula = 0;
    ASSERT_TRUE(SUCCEEDED(document.calcwise.NewFormula(&formula)));
    ASSERT_NE(formula, 0);
    CVlxTableObject* table = MakeModelTable(&document);
    CVlxObjectBase* cell = table->TableObject()->GetCellObject(table->TableObject()->GetFieldRoot());
    const LONG tableId = table->Core()->GetId();
    const LONG cellId = cell->Core()->GetId();
    // Formulas stay attached only to fields that have a database column.
    plat::ComPtr<IUnknown> database;
    ASSERT_TRUE(SUCCEEDED(plat::com::CreateInstanceByProgId(kVlxDBProgId, IID_IUnknown, database.PutVoid())));
    plat::ComPtr<IDBStructure> columns;
    database->QueryInterface(IID_IDBStructure, columns.PutVoid());
    ASSERT_TRUE(columns);
    columns->Open(FALSE);
    // The column carries the table's id and the cell's id, the same pair the page uses as the
    // field's key. It has to exist before InitFormula is given the database.
    ASSERT_EQ(columns->AddColumn(0, tableId, cellId, "Amount"), S_OK);
    columns->Open(TRUE);
    BOOL initialised = FALSE;
    document.calcwise.InitFormula(database.Get(), &initialised);
    ASSERT_TRUE(initialised);

    FieldPageRun run = RunFieldPage({cell}, 179, [](QWidget* page, CPropertiesDlg&) {
        FieldControl<QRadioButton>(page, 1151)->click();
        auto* formulas = FieldControl<QComboBox>(page, 1131);
        formulas->setCurrentIndex(0);
        Q_EMIT formulas->activated(0);
    });
    ASSERT_TRUE(run.accepted);
    EXPECT_TRUE(run.shown);
    LONG detached = 0;
    // Detaching doubles as the check, because it returns the id of the formula it removed, or 0 if
    // there was none. It also leaves the field without a formula, so the next part has to attach
    // it again.
    document.calcwise.DetachFormula(tableId, cellId, &detached);
    EXPECT_EQ(detached, formula);

    // Formula mode with no formula chosen takes the attached one away.
    LONG attached = 0;
    document.calcwise.AttachFormula(tableId, cellId, formula, &attached);
    ASSERT_NE(attached, 0);
    const DataBindingBlock noFormula{kBindFormula, 0, 0, 0, 0};
    cell->Core()->SetDataBinding(&noFormula);
    // Nothing is touched on the page. OK alone must bring the component in line with the stored
    // binding, which names no formula.
    run = RunFieldPage({cell}, 179, [](QWidget*, CPropertiesDlg&) {});
    ASSERT_TRUE(run.accepted);
    document.calcwise.DetachFormula(tableId, cellId, &detached);
    EXPECT_EQ(detached, 0);
}

TEST_F(FieldDataPageTest, SeveralSelectedFieldsGetNoFieldDataPage)
{
    CVlxObjectBase* first = document.MakeRect(kKindEdit, {10, 10, 900, 300});
    CVlxObjectBase* second = document.MakeRect(kKindEdit, {10, 400, 900, 700});
    // The same field does get the page when it is selected alone, so it is the number of fields
    // that counts and not their kind.
    EXPECT_FALSE(RunFieldPage({first, second}, kTemplate, [](QWidget*, CPropertiesDlg&) {}).shown);
    EXPECT_TRUE(RunFieldPage({first}, kTemplate, [](QWidget*, CPropertiesDlg&) {}).shown);
}

} // namespace
