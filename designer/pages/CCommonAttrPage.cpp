/*
 * Edits the general attributes of the selected form objects: texts, flags, shadow and the pages
 * they show on. Fill reads the selection into members and folds differing values into a mixed
 * mark, 2 for checks and -1 for numbers and combo rows. DoDataExchange moves the members to and
 * from the controls, and Apply writes them to one object at a time, skipping mixed marks so that
 * each object keeps its own value. Name, description and prompt are written for a single object
 * only. The fillable state goes through helpers, because a data field keeps it in its binding.
 */
#include "designer/pages/CCommonAttrPage.h"

#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ViewMessaging.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "designer/pages/PageMessages.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace {

enum : int {
    kTitleEdit = 1053,
    kDescriptionEdit = 1054,
    kPromptEdit = 1064,
    kPrintableCheck = 1080,
    kVisibleCheck = 1081,
    kFillableCheck = 1082,
    kShowPromptCheck = 1094,
    kLockedCheck = 1096,
    kShadowPositionCombo = 1124,
    kShadowWidthCombo = 1125,
    kRepeatCombo = 1212,
};

void ApplyCommonAttrPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CCommonAttrPage*>(CFormObjectAttrPage::SharedPage(kPageCommon));
    if (dialog && page) page->Apply(dialog, object);
}

// A null pointer counts as empty text, so an object without a name does not seem changed when the
// box is empty.
bool SameText(const char* current, const std::string& text) { return (current ? current : "") == text; }

// A check value read from several objects: the shared one, or 2 where they differ.
void Merge(int& value, BOOL next)
{
    // Once mixed, the value stays mixed: reading 1, 0, 1 gives 1, then 2, then 2.
    if (value != 2 && value != (next ? 1 : 0)) value = 2;
}
void MergeNumber(int& value, LONG next)
{
    // No separate test for -1 is needed, as it differs from the next real value and is set again:
    // 3, 5, 3 gives 3, -1, -1.
    if (value != next) value = -1;
}

// A data field takes input at fill-in time by its binding's fill-in flag; the box shows
// and sets that flag, so that what it says is what filling in does.
IDrawObject* DataField(CVlxObjectBase& object)
{
    IDrawObject* draw = object.DrawObject();
    return draw && draw->IsDataField() ? draw : nullptr;
}

BOOL FillableOf(CVlxObjectBase& object)
{
    // For a data field the binding's flag decides; other objects answer from their core.
    if (IDrawObject* field = DataField(object)) return field->GetFillWindow() != 0;
    return object.Core()->GetFillable();
}

// The core's flag follows too: the two never tell different stories.
void SetFillable(CVlxObjectBase& object, BOOL on)
{
    IObjComponent* core = object.Core();
    core->SetFillable(on);
    const void* stored = core->GetDataBinding();
    // The core flag is already set here, so an object that is no data field, or has no binding
    // yet, is finished.
    if (!DataField(object) || !stored) return;
    DataBindingBlock binding;
    // The stored block is read-only, so it is copied, changed in one field and handed back whole.
    std::memcpy(&binding, stored, sizeof binding);
    binding.fillIn = on ? 1 : 0;
    core->SetDataBinding(&binding);
}

} // namespace

CCommonAttrPage::CCommonAttrPage() : CFormObjectAttrPage(kPageCommon, 174, "General", &ApplyCommonAttrPageTo) {}

// Turns a stored rule into its row in the combo, which is its index in kRepeatRules. A rule not in
// the table gives -1, no selection, and Apply then leaves the object's rule alone.
int CCommonAttrPage::RepeatItemOf(LONG rule)
{
    const auto found = std::find(std::begin(kRepeatRules), std::end(kRepeatRules), rule);
    return found == std::end(kRepeatRules) ? -1 : static_cast<int>(found - std::begin(kRepeatRules));
}

void InitCommonAttrPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CCommonAttrPage*>(CFormObjectAttrPage::SharedPage(kPageCommon));
    if (!page || objects.empty()) return;
    page->Fill(objects);
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CCommonAttrPage::Fill(const VlxObjectList& objects)
{
    IObjComponent* first = objects.front()->Core();
    IFileComponent* document = objects.front()->GetOwner();
    CVlxPageBase* current = document ? document->GetCurrentPageObject() : nullptr;
    // Stays 0 without a document, a current page or a page record. A zero flag switches the repeat
    // rule off throughout: Fill does not read it, Apply does not write it and the combo is
    // disabled.
    m_pageFlag = current && current->GetRecord() ? current->GetRecord()->repeatFlag : 0;
    if (!first) return;
    m_printable = first->GetPrintable() ? 1 : 0;
    m_visible = first->GetVisible() ? 1 : 0;
    m_fillable = FillableOf(*objects.front());
    m_showPrompt = first->GetShowPrompt() ? 1 : 0;
    m_locked = first->GetLocked() ? 1 : 0;
    m_shadowPosition = first->GetShadowStyle();
    m_shadowWidth = first->GetShadowOffset();
    LONG rule = m_pageFlag ? first->GetRepeatRule() : -1;
    // Texts are read only for a single object, as differing texts have no mixed mark; several
    // objects are merged against the first one's values instead.
    if (objects.size() == 1) {
        m_title = first->GetTitle() ? first->GetTitle() : "";
        m_description = first->GetDescription() ? first->GetDescription() : "";
        m_prompt = first->GetPrompt() ? first->GetPrompt() : "";
        m_dataField = objects.front()->DrawObject() && objects.front()->DrawObject()->IsDataField();
    } else {
        m_dataField = FALSE;
        for (size_t i = 1; i < objects.size(); ++i) {
            IObjComponent* core = objects[i]->Core();
            // An object without a core is passed over and does not count as a difference.
            if (!core) continue;
            Merge(m_printable, core->GetPrintable());
            Merge(m_visible, core->GetVisible());
            Merge(m_fillable, FillableOf(*objects[i]));
            Merge(m_showPrompt, core->GetShowPrompt());
            Merge(m_locked, core->GetLocked());
            MergeNumber(m_shadowPosition, core->GetShadowStyle());
            MergeNumber(m_shadowWidth, core->GetShadowOffset());
            // Differing rules collapse to -1 in the same way as the shadow numbers, before the
            // rule is turned into a combo row.
            if (m_pageFlag && rule != core->GetRepeatRule()) rule = -1;
        }
    }
    if (m_pageFlag) m_repeatItem = RepeatItemOf(rule);
}

void CCommonAttrPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    IObjComponent* core = object ? object->Core() : nullptr;
    if (!core) return;
    bool changed = false;
    if (m_single) {
        // Only a new name or a written lock state sets changed; a new description does not cause
        // the message below.
        if (!SameText(core->GetTitle(), m_title)) {
            core->SetTitle(m_title.c_str());
            changed = true;
        }
        if (!SameText(core->GetDescription(), m_description)) core->SetDescription(m_description.c_str());
        if (object->DrawObject() && object->DrawObject()->IsDataField()) {
            core->SetShowPrompt(m_showPrompt == 1);
            // The prompt text is written only while showing it is on, so switching it off leaves
            // the stored text in place.
            if (core->GetShowPrompt()) core->SetPrompt(m_prompt.c_str());
        }
    }
    // A value of 2 means the objects differ and the user has not settled it, so the object's own
    // flag stands.
    if (m_printable != 2) core->SetPrintable(m_printable);
    if (m_visible != 2) core->SetVisible(m_visible);
    // Written only when it changes: a field whose core flag lags its binding keeps both.
    if (m_fillable != 2 && m_fillable != FillableOf(*object)) SetFillable(*object, m_fillable);
    if (m_shadowPosition != -1) core->SetShadowStyle(static_cast<int16_t>(m_shadowPosition));
    if (m_shadowWidth != -1) core->SetShadowOffset(static_cast<int16_t>(m_shadowWidth));
    if (m_locked != 2) {
        core->SetLocked(m_locked);
        changed = true;
    }
    // Sent after the setters, so the receiver can read the new values, and at most once per
    // object. Writing the lock state triggers it even if the state is the same. The last argument
    // is 1 for an object that lies in a table.
    if (changed)
        SendToViewParent(sheet->Document(), kObjectBarUpdateItem, static_cast<plat::WPARAM>(core->GetId()),
                         core->GetParentTableId() != 0 ? 1 : 0);
    // Row -1, for mixed or unknown rules, fails the range test, which also keeps the index within
    // the seven rows of the combo.
    if (m_pageFlag && m_repeatItem >= 0 && m_repeatItem < 7) core->SetRepeatRule(kRepeatRules[m_repeatItem]);
}

void CCommonAttrPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto addEdit = [&](int id, const char* label, int row) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::number(id));
        grid->addWidget(new QLabel(QObject::tr(label), page), row, 0);
        grid->addWidget(edit, row, 1, 1, 3);
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] { Changed(); });
    };
    addEdit(kTitleEdit, "&Name:", 0);
    addEdit(kDescriptionEdit, "&Description:", 1);
    addEdit(kPromptEdit, "Status-bar &prompt:", 2);
    // The optional handler runs before Changed, so dependent controls are up to date by then. Qt
    // sends clicked for user actions but not for setChecked, which is why OnShowPage calls the
    // handlers itself.
    auto addCheck = [&](int id, const char* label, int row, int column, void (CCommonAttrPage::*handler)()) {
        auto* box = new QCheckBox(QObject::tr(label), page);
        box->setObjectName(QString::number(id));
        grid->addWidget(box, row, column, 1, 2);
        QObject::connect(box, &QCheckBox::clicked, page, [this, handler] {
            if (handler) (this->*handler)();
            Changed();
        });
    };
    addCheck(kPrintableCheck, "P&rintable", 3, 0, nullptr);
    addCheck(kVisibleCheck, "&Visible", 3, 2, &CCommonAttrPage::OnVisibleClicked);
    addCheck(kFillableCheck, "&Fillable", 4, 0, &CCommonAttrPage::OnFillableClicked);
    addCheck(kShowPromptCheck, "&Show prompt", 4, 2, &CCommonAttrPage::OnShowPromptClicked);
    addCheck(kLockedCheck, "&Locked", 5, 0, nullptr);

    grid->addWidget(new QLabel(QObject::tr("S&hadow:"), page), 6, 0);
    QComboBox* position = m_shadowPositionCombo.CreateCombo(page, kShadowPositionCombo);
    grid->addWidget(position, 6, 1);
    grid->addWidget(new QLabel(QObject::tr("&Width:"), page), 6, 2);
    QComboBox* width = m_shadowWidthCombo.CreateCombo(page, kShadowWidthCombo);
    grid->addWidget(width, 6, 3);
    // Both shadow combos are filled before their signals are connected, so filling them does not
    // mark the page as changed.
    m_shadowWidthCombo.Fill();
    m_shadowPositionCombo.Fill();
    QObject::connect(position, &QComboBox::currentIndexChanged, page, [this] {
        OnShadowPositionChanged();
        Changed();
    });
    QObject::connect(width, &QComboBox::currentIndexChanged, page, [this] { Changed(); });

    auto* repeat = new QComboBox(page);
    repeat->setObjectName(QString::number(kRepeatCombo));
    // The order of these texts must match kRepeatRules, because the row number is used directly as
    // the index into that table.
    for (const char* text : {"All repeated pages", "First page", "Last page", "First and last pages",
                             "Last and middle pages", "First and middle pages", "Middle pages"})
        repeat->addItem(QObject::tr(text));
    grid->addWidget(new QLabel(QObject::tr("Show &on:"), page), 7, 0);
    grid->addWidget(repeat, 7, 1, 1, 3);
    QObject::connect(repeat, &QComboBox::currentIndexChanged, page, [this] { Changed(); });
    grid->setRowStretch(8, 1);
}

void CCommonAttrPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeText(dx, Item<QLineEdit>(kTitleEdit), m_title);
    ExchangeText(dx, Item<QLineEdit>(kDescriptionEdit), m_description);
    ExchangeText(dx, Item<QLineEdit>(kPromptEdit), m_prompt);
    ExchangeCheck(dx, Item<QCheckBox>(kPrintableCheck), m_printable);
    ExchangeCheck(dx, Item<QCheckBox>(kVisibleCheck), m_visible);
    ExchangeCheck(dx, Item<QCheckBox>(kFillableCheck), m_fillable);
    ExchangeCheck(dx, Item<QCheckBox>(kShowPromptCheck), m_showPrompt);
    ExchangeCheck(dx, Item<QCheckBox>(kLockedCheck), m_locked);
    ExchangeComboIndex(dx, Item<QComboBox>(kShadowPositionCombo), m_shadowPosition);
    ExchangeComboIndex(dx, Item<QComboBox>(kShadowWidthCombo), m_shadowWidth);
    ExchangeComboIndex(dx, Item<QComboBox>(kRepeatCombo), m_repeatItem);
}

// Brings the enabled state of the controls in line with the members. The order matters: the
// general rules come first, then the limits for several objects, for objects that are no data
// field and for table cells, so that the later ones win.
void CCommonAttrPage::OnShowPage()
{
    auto* title = Item<QLineEdit>(kTitleEdit);
    auto* description = Item<QLineEdit>(kDescriptionEdit);
    auto* prompt = Item<QLineEdit>(kPromptEdit);
    Item<QComboBox>(kRepeatCombo)->setEnabled(m_pageFlag != 0);
    title->setMaxLength(32);
    description->setMaxLength(64);
    prompt->setMaxLength(64);
    // A first setting only: a single object gets it again from the check box, and several objects
    // have the description disabled below.
    description->setEnabled(m_fillable != 0);
    if (m_single) {
        OnFillableClicked();
    } else {
        m_title.clear();
        m_description.clear();
        m_prompt.clear();
        for (QLineEdit* edit : {title, description}) {
            edit->clear();
            edit->setEnabled(false);
        }
        Item<QCheckBox>(kFillableCheck)->setEnabled(false);
        // With several objects these boxes need a third state to show that the values differ.
        for (int id : {kPrintableCheck, kVisibleCheck, kLockedCheck}) Item<QCheckBox>(id)->setTristate(true);
    }
    OnShadowPositionChanged();
    if (m_single && m_dataField) {
        OnShowPromptClicked();
    } else {
        // The prompt applies to a single data field only, matching the condition under which Apply
        // writes it.
        Item<QCheckBox>(kShowPromptCheck)->setEnabled(false);
        prompt->clear();
        prompt->setEnabled(false);
    }
    // Lock and shadow cannot be edited here for a table cell. The call to OnShadowPositionChanged
    // above does not interfere, as it returns at once for cells.
    if (m_tableCell) {
        Item<QCheckBox>(kLockedCheck)->setEnabled(false);
        Item<QComboBox>(kShadowPositionCombo)->setEnabled(false);
        Item<QComboBox>(kShadowWidthCombo)->setEnabled(false);
    }
    OnVisibleClicked();
    Changed();
}

void CCommonAttrPage::OnVisibleClicked()
{
    // Without the page flag the combo keeps the disabled state from OnShowPage. With it, a partly
    // checked box counts as not visible and disables the combo.
    if (m_pageFlag)
        Item<QComboBox>(kRepeatCombo)->setEnabled(Item<QCheckBox>(kVisibleCheck)->checkState() == Qt::Checked);
}

void CCommonAttrPage::OnFillableClicked()
{
    Item<QLineEdit>(kDescriptionEdit)->setEnabled(Item<QCheckBox>(kFillableCheck)->checkState() == Qt::Checked);
}

void CCommonAttrPage::OnShowPromptClicked()
{
    // Only a full check enables the prompt box; the partial state does not.
    Item<QLineEdit>(kPromptEdit)->setEnabled(Item<QCheckBox>(kShowPromptCheck)->checkState() == Qt::Checked);
}

void CCommonAttrPage::OnShadowPositionChanged()
{
    // Without this return, changing the position would enable the width box that OnShowPage
    // disabled for a cell.
    if (m_tableCell) return;
    // Row 0 switches the width box off. A mixed position has index -1 and leaves it on, so one
    // width can still be given to all the objects.
    Item<QComboBox>(kShadowWidthCombo)->setEnabled(Item<QComboBox>(kShadowPositionCombo)->currentIndex() != 0);
}
