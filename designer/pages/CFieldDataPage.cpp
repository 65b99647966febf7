/*
 * Edits how one form field gets its value, using a single shared property page. InitFieldDataPage
 * copies the object's binding block into the page's members, the controls change those members,
 * and Apply writes them back and attaches or detaches the formula. The mode and the two chosen ids
 * are stored as the user clicks, while the two check boxes reach their members only through
 * DoDataExchange, so that has to run before Apply. The two list dialogs bypass Apply: the page
 * compares a snapshot taken before the dialog with one taken after it, reports a difference to the
 * view and refills its combo.
 */
#include "designer/pages/CFieldDataPage.h"

#include "common/AutoFillBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/StoredFormulas.h"
#include "designer/model/ViewMessaging.h"
#include "designer/pages/CAutoFillListDlg.h"
#include "designer/pages/CFormulaListDlg.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "designer/pages/PageMessages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// The binding modes' radio buttons, in mode order.
constexpr int kModeRadios[3] = {1154, 1151, 1153};
// These numbers are set as the controls' object names and passed to Item to find them again. The
// two list button ids also come back in the low word of WM_COMMAND.
constexpr int kFormulaCombo = 1131;
constexpr int kFormulaListButton = 1109;
constexpr int kAutoFillCombo = 1132;
constexpr int kAutoFillListButton = 1110;
constexpr int kDatabaseLinkCheck = 1097;
constexpr int kAttachedValueCheck = 1217;
constexpr UINT kFormulaListBitmap = 413;
constexpr UINT kAutoFillListBitmap = 414;

// Handed to the base class as the page's apply callback. It works on the shared page rather than
// one taken from the sheet, and does nothing if either cast fails.
void ApplyFieldDataPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CFieldDataPage*>(CFormObjectAttrPage::SharedPage(kPageFieldData));
    if (dialog && page) page->Apply(dialog, object);
}

// Index 0 is a valid position, so only a negative result means that the definition lacks the
// field.
bool HoldsField(const CAutoFillBase& definition, std::pair<LONG, LONG> key)
{
    return definition.FindFieldIndex(key.first, key.second) >= 0;
}

// What the form stores of its auto-fill definitions.
std::vector<uint8_t> StoredAutoFills(IFileComponent* document)
{
    VlxAutoFillList* definitions = nullptr;
    // A missing document, a failed call and a null list all give an empty snapshot, so two such
    // snapshots compare equal and the form is not marked as modified.
    if (!document || FAILED(document->GetAutoFillList(&definitions)) || !definitions) return {};
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    for (CAutoFillBase* definition : *definitions) definition->Serialize(archive);
    // The flush comes before TakeBytes so that the snapshot holds everything the definitions
    // stored through the archive.
    archive.Flush();
    return stream.TakeBytes();
}

} // namespace

CFieldDataPage::CFieldDataPage() : CFormObjectAttrPage(kPageFieldData, 179, "Field Data", &ApplyFieldDataPageTo) {}

// An object with id 3 under parent table 7 gives (7, 3), and the same object without a parent
// table gives (3, 0). A null object or one without a core gives (0, 0).
std::pair<LONG, LONG> CFieldDataPage::FieldKey(CVlxObjectBase* object)
{
    IObjComponent* core = object ? object->Core() : nullptr;
    if (!core) return {0, 0};
    if (const LONG table = core->GetParentTableId()) return {table, core->GetId()};
    return {core->GetId(), 0};
}

// Offers the page only for a selection of exactly one object that has a core. Since the page is
// shared, every value left from an earlier selection is overwritten here before the page joins the
// sheet.
void InitFieldDataPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CFieldDataPage*>(CFormObjectAttrPage::SharedPage(kPageFieldData));
    if (!page || objects.size() != 1 || !objects.front()->Core()) return;
    IObjComponent* core = objects.front()->Core();
    page->m_object = objects.front();
    page->m_document = sheet->Document();
    page->m_formula = page->m_document ? page->m_document->GetFormulaDispatch() : nullptr;
    DataBindingBlock binding;
    // Without a stored block the defaults of DataBindingBlock stay in place and become the page's
    // starting values.
    if (const void* block = core->GetDataBinding()) std::memcpy(&binding, block, sizeof(binding));
    page->m_mode = binding.source;
    page->m_formulaId = binding.formulaId;
    page->m_autoFillId = binding.autoFillId;
    page->m_databaseLink = binding.fillIn ? 1 : 0;
    page->m_attachedValue = core->HasAttachedValue() ? 1 : 0;
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

// Writes the page into the object. The HasPage test matters because the shared page outlives a
// sheet and could still hold the values of another selection.
void CFieldDataPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    if (!sheet->HasPage(this) || !object || !object->Core()) return;
    IObjComponent* core = object->Core();
    DataBindingBlock binding;
    if (const void* block = core->GetDataBinding()) std::memcpy(&binding, block, sizeof(binding));
    // Kept for the case that the formula component refuses the attachment further down.
    const DataBindingBlock before = binding;
    // Only these four members are replaced; the rest of the block goes back as it was read.
    binding.source = m_mode;
    binding.formulaId = m_formulaId;
    binding.autoFillId = m_autoFillId;
    binding.fillIn = m_databaseLink;
    core->SetDataBinding(&binding);
    core->SetAttachedValue(m_attachedValue);
    const auto [key1, key2] = FieldKey(object);
    CFormulaDriver formula(m_formula);
    formula.ResetFieldList();
    LONG result = 0;
    // Formula mode with no formula chosen is handled like the other modes: whatever formula was
    // attached to the key is detached.
    if (m_mode != kBindFormula || m_formulaId == 0) {
        formula.DetachFormula(key1, key2, &result);
        return;
    }
    formula.AttachFormula(key1, key2, m_formulaId, &result);
    if (result != 0) return;
    // Refused (the component said why): the field keeps the binding it had, as the
    // component keeps its attachment, and the page shows it again.
    binding.source = before.source;
    // Only the source and the two ids are rolled back. The fillIn option and the attached value
    // set above stay applied even when the formula is refused.
    binding.formulaId = before.formulaId;
    binding.autoFillId = before.autoFillId;
    core->SetDataBinding(&binding);
    m_mode = before.source;
    m_formulaId = before.formulaId;
    m_autoFillId = before.autoFillId;
    // The controls exist only while the page has a window. UpdateData(false) sets the radio
    // buttons and check boxes from the restored members, then OnShowPage refills the combos and
    // selects the restored ids.
    if (GetSafeHwnd()) {
        UpdateData(false);
        OnShowPage();
    }
}

// Radio buttons take grid rows 0, 2 and 4, which leaves row 3 for the formula combo and row 5 for
// the auto-fill combo, each directly below its own mode.
void CFieldDataPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* modes = new QButtonGroup(page);
    const char* modeNames[3] = {"&Typed value", "&Formula", "A&uto-fill"};
    for (int mode = 0; mode < 3; ++mode) {
        auto* radio = new QRadioButton(QObject::tr(modeNames[mode]), page);
        radio->setObjectName(QString::number(kModeRadios[mode]));
        modes->addButton(radio, mode);
        grid->addWidget(radio, mode * 2, 0, 1, 3);
    }
    // idClicked follows a user's click and not setChecked, so loading the radio buttons in
    // DoDataExchange does not come back through here.
    QObject::connect(modes, &QButtonGroup::idClicked, page, [this](int mode) {
        m_mode = mode;
        EnableByMode();
        Changed();
    });
    // Builds one combo with its picture button and returns the combo for the caller to connect.
    // The button gets no Qt connection here; its click is handled as WM_COMMAND in WindowProc.
    auto addList = [&](int comboId, CPictureButton& button, int buttonId, UINT bitmap, int row) {
        auto* combo = new QComboBox(page);
        combo->setObjectName(QString::number(comboId));
        grid->addWidget(combo, row, 1);
        button.m_bitmapId = bitmap;
        button.m_pictureWidth = 17;
        button.m_pictureHeight = 16;
        button.CreateButton(page, buttonId);
        grid->addWidget(button.GetWidget(), row, 2);
        return combo;
    };
    QComboBox* formulas = addList(kFormulaCombo, m_formulaButton, kFormulaListButton, kFormulaListBitmap, 3);
    // activated is emitted for a user's choice only, so the selections made while the list is
    // being filled leave m_formulaId alone. The id comes from the item's data, not from its
    // position.
    QObject::connect(formulas, &QComboBox::activated, page, [this, formulas](int index) {
        m_formulaId = 0;
        if (index >= 0) m_formulaId = formulas->itemData(index).toInt();
        CFormulaDriver(m_formula).ResetFieldList();
        Changed();
    });
    QComboBox* autoFills = addList(kAutoFillCombo, m_autoFillButton, kAutoFillListButton, kAutoFillListBitmap, 5);
    QObject::connect(autoFills, &QComboBox::activated, page, [this, autoFills](int index) {
        m_autoFillId = 0;
        if (index >= 0) m_autoFillId = autoFills->itemData(index).toInt();
        Changed();
    });
    auto* link = new QCheckBox(QObject::tr("&Keep the value in the database"), page);
    link->setObjectName(QString::number(kDatabaseLinkCheck));
    grid->addWidget(link, 6, 0, 1, 3);
    auto* attached = new QCheckBox(QObject::tr("Attach the &value to the column"), page);
    attached->setObjectName(QString::number(kAttachedValueCheck));
    grid->addWidget(attached, 7, 1, 1, 2);
    // Only the dependent box is enabled or disabled here; m_databaseLink itself changes at the
    // next saving exchange.
    QObject::connect(link, &QCheckBox::clicked, page, [this, attached](bool checked) {
        attached->setEnabled(checked);
        Changed();
    });
    QObject::connect(attached, &QCheckBox::clicked, page, [this] { Changed(); });
    // The narrow first column indents the combos below their radio buttons, and the empty row 8
    // takes up any spare height.
    grid->setColumnMinimumWidth(0, 16);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(8, 1);
}

void CFieldDataPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeCheck(dx, Item<QCheckBox>(kDatabaseLinkCheck), m_databaseLink);
    ExchangeCheck(dx, Item<QCheckBox>(kAttachedValueCheck), m_attachedValue);
    // The radio buttons are only loaded, never read back, because the click handler has already
    // stored m_mode. With m_mode 1, for example, the button 1151 is checked.
    if (dx->m_bSaveAndValidate) return;
    for (int mode = 0; mode < 3; ++mode) Item<QRadioButton>(kModeRadios[mode])->setChecked(mode == m_mode);
}

// Refills both combos each time, as the document's formulas and definitions can change between two
// showings. Filling can also replace an id that is no longer in its list, so it may change what
// Apply will store.
void CFieldDataPage::OnShowPage()
{
    FillFormulaList();
    FillAutoFillList();
    EnableByMode();
    Item<QCheckBox>(kAttachedValueCheck)->setEnabled(m_databaseLink != 0);
    Changed();
}

void CFieldDataPage::FillFormulaList()
{
    CFormulaDriver formula(m_formula);
    formula.ResetFieldList();
    auto* combo = Item<QComboBox>(kFormulaCombo);
    combo->clear();
    LONG count = 0;
    formula.GetFormulaCount(&count);
    bool matched = false;
    for (LONG index = 0; index < count; ++index) {
        LONG id = 0;
        BOOL named = FALSE;
        std::string name;
        // A formula whose id can't be read is skipped, so combo positions can differ from formula
        // indexes; the id kept as item data is what ties them together.
        if (FAILED(formula.GetFormulaIDbyIndex(index, &id))) continue;
        // The name takes two calls in this order: the first asks for it by index, the second
        // fetches the returned text.
        formula.GetFormulaNameByIndex(index, &named);
        formula.GetReturnData(&name);
        combo->addItem(QString::fromStdString(name), static_cast<int>(id));
        if (id == m_formulaId) {
            combo->setCurrentIndex(combo->count() - 1);
            matched = true;
        }
    }
    // Qt selects the first item added to an empty combo by itself, so an unmatched id needs an
    // explicit -1. With formulas 4 and 9, m_formulaId 9 selects position 1, while 7 is reset to 0
    // and shows no selection.
    if (!matched) {
        m_formulaId = 0;
        combo->setCurrentIndex(-1);
    }
}

// Unlike the formula list, this combo is not cleared: missing definitions are added, stale ones
// removed, and then a selection is made.
void CFieldDataPage::FillAutoFillList()
{
    auto* combo = Item<QComboBox>(kAutoFillCombo);
    VlxAutoFillList* definitions = nullptr;
    // Any failure is reduced to a null list, which makes the loop below remove every item.
    if (!m_document || FAILED(m_document->GetAutoFillList(&definitions)) || !definitions) definitions = nullptr;
    const auto key = FieldKey(m_object);
    if (definitions) {
        for (const CAutoFillBase* definition : *definitions) {
            const int id = definition->Header().id;
            // The id test prevents duplicates on a refill, and only definitions that contain this
            // field are offered.
            if (combo->findData(id) < 0 && HoldsField(*definition, key))
                combo->addItem(QString::fromStdString(definition->Header().name), id);
        }
    }
    // Definitions deleted in the meantime leave the list.
    for (int item = combo->count() - 1; item >= 0; --item) {
        // The loop runs from the last item down, so removing one does not shift those still to be
        // checked.
        const int id = combo->itemData(item).toInt();
        const bool kept = definitions && std::any_of(definitions->begin(), definitions->end(),
                                                     [id](const CAutoFillBase* d) { return d->Header().id == id; });
        if (!kept) combo->removeItem(item);
    }
    // A vanished choice falls back to the first definition, not to none. With items 5 and 8,
    // m_autoFillId 6 becomes 5; it becomes 0 only when the combo is empty.
    const int chosen = combo->findData(static_cast<int>(m_autoFillId));
    if (chosen >= 0) {
        combo->setCurrentIndex(chosen);
    } else if (combo->count() > 0) {
        combo->setCurrentIndex(0);
        m_autoFillId = combo->itemData(0).toInt();
    } else {
        combo->setCurrentIndex(-1);
        m_autoFillId = 0;
    }
}

// At most one combo and its button are enabled; with a typed value or no mode, both pairs are
// disabled.
void CFieldDataPage::EnableByMode()
{
    Item<QWidget>(kFormulaCombo)->setEnabled(m_mode == kBindFormula);
    m_formulaButton.GetWidget()->setEnabled(m_mode == kBindFormula);
    Item<QWidget>(kAutoFillCombo)->setEnabled(m_mode == kBindAutoFill);
    m_autoFillButton.GetWidget()->setEnabled(m_mode == kBindAutoFill);
}

void CFieldDataPage::OnFormulaList()
{
    CFormulaDriver formula(m_formula);
    IDBRecordSet* records = nullptr;
    if (m_document) m_document->GetDBRecordSet(&records);
    BOOL initialised = FALSE;
    formula.InitFormula(static_cast<IUnknown*>(records), &initialised);
    formula.EnableRunning(FALSE);
    // This snapshot has to be taken before the dialog runs, since the comparison afterwards is the
    // only sign of a change: the fallback below returns IDOK in every case.
    const auto before = StoredFormulas(formula);
    FormulaListRequest request{this, m_formula};
    plat::RunModal("CFormulaListDlg", &request, [this] {
        ShowFormulaListDialog(this, m_formula);
        return static_cast<int>(plat::IDOK);
    });
    // The list, like the auto-fill list, writes into the form at once.
    if (FormulasChanged(before, StoredFormulas(formula))) SendToView(m_document, kViewSetModified, TRUE, 0);
    // Formulas may have been added, renamed or deleted, so the combo is rebuilt and a deleted
    // choice is dropped.
    FillFormulaList();
    EnableByMode();
    Changed();
}

// Works like OnFormulaList, but detects a change by comparing the serialized bytes of all
// definitions, so an edit inside a definition counts as well as an added or removed one.
void CFieldDataPage::OnAutoFillList()
{
    const auto [key1, key2] = FieldKey(m_object);
    const std::vector<uint8_t> before = StoredAutoFills(m_document);
    AutoFillListRequest request{m_document, key1, key2};
    plat::RunModal("CAutoFillListDlg", &request, [&request] {
        CAutoFillListDlg dialog;
        dialog.m_document = request.document;
        dialog.m_sourceKey = {request.key1, request.key2};
        return dialog.DoModal();
    });
    // The list writes its definitions into the form at once: a cancelled sheet keeps them,
    // so the form is marked here rather than by the sheet's apply.
    if (StoredAutoFills(m_document) != before) SendToView(m_document, kViewSetModified, TRUE, 0);
    FillAutoFillList();
    EnableByMode();
    Changed();
}

// A high word of 0 is a button click. Both list buttons are handled completely here; everything
// else goes to the base page.
plat::LRESULT CFieldDataPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == 0) {
        if (plat::LOWORD(wParam) == kFormulaListButton) {
            OnFormulaList();
            return 0;
        }
        if (plat::LOWORD(wParam) == kAutoFillListButton) {
            OnAutoFillList();
            return 0;
        }
    }
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
