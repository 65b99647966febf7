/*
 * Edits the mark, size, numbers, value text, shadow, line and fill of the selected check boxes on
 * one shared property page. InitCheckBoxPage merges the boxes' CheckBoxBlock records into the
 * members, using -1 or a cleared given flag for values that differ, and collects the value texts
 * in use across the document. OnShowPage prepares the controls, and DoDataExchange moves values
 * between them and the members and refuses bad entries. Apply then reads each box's block again
 * and overwrites just the fields that have a common value.
 */
#include "designer/pages/CVlxCheckBoxPage.h"

#include "common/DialogNumber.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/CSpinButton.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/ITableObject.h"
#include "objects/api/RectBlocks.h"
#include "platform/core/CodePage.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/QorUtility.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSet>
#include <QSignalBlocker>

#include <cstring>

namespace {

constexpr int kCheckStyleCombo = 1126;
constexpr int kCheckSizeEdit = 1072;
constexpr int kCheckUnitLabel = 1037;
constexpr int kCheckFirstEdit = 1069;
constexpr int kCheckSecondEdit = 1070;
constexpr int kCheckFirstSpin = 1137;
constexpr int kCheckSecondSpin = 1138;
constexpr int kCheckShadowPosition = 1124;
constexpr int kCheckShadowWidth = 1125;
constexpr int kCheckLineStyle = 1122;
constexpr int kCheckLineWidth = 1123;
constexpr int kCheckLineColor = 1098;
constexpr int kCheckPatternColor = 1099;
constexpr int kCheckFillColor = 1100;
constexpr int kCheckPattern = 1102;
constexpr int kCheckOnValueBox = 1216;
constexpr UINT kNoOnValueString = 40016;
// The names of the mark styles 0 and 1.
constexpr UINT kMarkStyleStrings[2] = {40017, 40018};
constexpr UINT kEqualNumbersString = 42001;
constexpr UINT kCheckNoFillCaption = 40071;
constexpr LONG kBoxSizeLowest = 50;
constexpr LONG kBoxSizeHighest = 5000;
constexpr int kNumberLimit = 32767;

// Passes one object to the shared page, provided that the sheet and the page have the expected
// classes.
void ApplyCheckBoxPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CVlxCheckBoxPage*>(CFormObjectAttrPage::SharedPage(kPageCheckBox));
    if (dialog && page) page->Apply(dialog, object);
}

bool ReadCheckBox(CVlxObjectBase* object, CheckBoxBlock* block)
{
    auto box = QueryObjectInterface<ICheckBoxObject>(object, IID_ICheckBoxObject);
    return box && SUCCEEDED(box->GetCheckBoxData(block));
}

std::string OnValueOf(const CheckBoxBlock& block)
{
    // The field has a fixed size and may be full without a terminating zero; strnlen keeps the
    // read inside it.
    return std::string(block.groupName, strnlen(block.groupName, sizeof(block.groupName)));
}

// Value texts that differ only in case count as the same, here as in CollectOnValues and in the
// combo box searches.
bool SameText(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

// Reads an optional integer edit: empty clears given; other text that is no number is refused.
void ReadOptionalInteger(plat::DataExchange* dx, QLineEdit* edit, int& value, BOOL& given)
{
    // The control is named before any check so that a failure can be tied to this edit.
    dx->PrepareCtrl(plat::HandleFromWidget(edit));
    const QString text = edit->text().trimmed();
    given = text.isEmpty() ? FALSE : TRUE;
    // Empty text leaves value untouched and reports only through given, so the earlier number
    // remains in the member.
    if (!given) return;
    bool ok = false;
    const int number = text.toInt(&ok);
    // The range is symmetrical: -32767 is accepted and -32768 refused. Text that is no integer,
    // such as 1.5, gets the same range message.
    if (!ok || number < -kNumberLimit || number > kNumberLimit) FailIntegerRange(dx, -kNumberLimit, kNumberLimit);
    value = number;
}

} // namespace

CVlxCheckBoxPage::CVlxCheckBoxPage() : CFormObjectAttrPage(kPageCheckBox, 189, "Check Box", &ApplyCheckBoxPageTo) {}

// Walks the objects of all layers and the cells of tables, and gathers the non-empty value texts
// in the order they are met. Texts are compared case-folded and the first spelling wins, so Yes,
// YES, No gives Yes, No. A missing document or layer list gives an empty result.
std::vector<std::string> CVlxCheckBoxPage::CollectOnValues(IFileComponent* document)
{
    std::vector<std::string> values;
    VlxLayerList* layers = nullptr;
    if (!document || FAILED(document->GetLayerList(&layers, -1)) || !layers) return values;
    QSet<QString> seen;
    auto take = [&](CVlxObjectBase* object) {
        CheckBoxBlock block;
        if (!ReadCheckBox(object, &block)) return;
        std::string value = OnValueOf(block);
        if (value.empty()) return;
        const QString folded = QString::fromStdString(value).toCaseFolded();
        if (seen.contains(folded)) return;
        seen.insert(folded);
        values.push_back(std::move(value));
    };
    for (CVlxLayerBase* layer : *layers) {
        const VlxObjectList* objects = layer ? layer->GetObjectList() : nullptr;
        if (!objects) continue;
        for (CVlxObjectBase* object : *objects) {
            take(object);
            // Cells are reached through their table. The table itself has already gone to take,
            // which ignores objects that are not check boxes.
            auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
            if (const VlxObjectList* cells = table ? table->GetCellObjectList() : nullptr)
                for (CVlxObjectBase* cell : *cells) take(cell);
        }
    }
    return values;
}

void InitCheckBoxPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CVlxCheckBoxPage*>(CFormObjectAttrPage::SharedPage(kPageCheckBox));
    CheckBoxBlock block;
    // The first box sets the starting values; if it cannot be read, the page is not added.
    if (!page || objects.empty() || !ReadCheckBox(objects.front(), &block)) return;
    IFileComponent* document = sheet->Document();
    page->m_unit = DocumentUnit(document);
    page->m_sizeMin = ToDisplay(document, kBoxSizeLowest);
    page->m_sizeMax = ToDisplay(document, kBoxSizeHighest);
    page->m_style = block.markStyle;
    page->m_size = ToDisplay(document, block.boxSize);
    page->m_firstNumber = block.onValue;
    page->m_secondNumber = block.offValue;
    page->m_shadowPosition = block.shadowStyle;
    page->m_shadowWidth = block.shadowWidthIndex;
    // Points into block rather than at a copy, so after each later read it shows the next box's
    // line. The Merge call in the loop depends on this, and on block staying the same variable.
    const LONG* line = reinterpret_cast<const LONG*>(&block.line);
    page->m_line = LineValues::FromRecord(line);
    page->m_patternColor = static_cast<LONG>(block.fill.foreground);
    page->m_fillColor = block.fill.background;
    page->m_patternKey = block.fill.pattern;
    page->m_onValue = OnValueOf(block);
    // A single box has a definite value for everything, so all four flags start set; the loop can
    // only clear them.
    page->m_sizeGiven = page->m_firstGiven = page->m_secondGiven = page->m_onValueGiven = TRUE;
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!ReadCheckBox(objects[i], &block)) continue;
        // -1 marks a mixed value. It suits the combo boxes, where index -1 means no selection, and
        // Apply skips it.
        auto merge = [](int& value, int next) {
            if (value != next) value = -1;
        };
        merge(page->m_style, block.markStyle);
        merge(page->m_shadowPosition, block.shadowStyle);
        merge(page->m_shadowWidth, block.shadowWidthIndex);
        page->m_line.Merge(line);
        MergeValue(page->m_patternColor, static_cast<LONG>(block.fill.foreground));
        MergeValue(page->m_fillColor, block.fill.background);
        MergeValue(page->m_patternKey, block.fill.pattern);
        // Sizes are compared as displayed, so boxes whose sizes round to the same number share one
        // value.
        if (ToDisplay(document, block.boxSize) != page->m_size) page->m_sizeGiven = FALSE;
        if (block.onValue != page->m_firstNumber) page->m_firstGiven = FALSE;
        if (block.offValue != page->m_secondNumber) page->m_secondGiven = FALSE;
        // Two boxes without a text agree: the flag stays set with an empty m_onValue, and
        // FillOnValueBox then selects its first entry.
        if (!SameText(OnValueOf(block), page->m_onValue)) {
            page->m_onValueGiven = FALSE;
            page->m_onValue.clear();
        }
    }
    // Taken from the whole document rather than the selection, so that a text used elsewhere can
    // be picked.
    page->m_onValues = CVlxCheckBoxPage::CollectOnValues(document);
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CVlxCheckBoxPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // The shared page may hold values from another selection; they count only if this sheet has
    // the page.
    if (!sheet->HasPage(this)) return;
    auto box = QueryObjectInterface<ICheckBoxObject>(object, IID_ICheckBoxObject);
    CheckBoxBlock block;
    if (!box || FAILED(box->GetCheckBoxData(&block))) return;
    // A cleared flag means that the boxes differ or the edit was left empty, and the box keeps its
    // own number.
    if (m_firstGiven) block.onValue = m_firstNumber;
    if (m_secondGiven) block.offValue = m_secondNumber;
    if (m_style >= 0) block.markStyle = m_style;
    // The size shows rounded to three decimals: left as shown, it keeps the box's own units.
    if (m_sizeGiven && m_size != ToDisplay(sheet->Document(), block.boxSize))
        block.boxSize = FromDisplay(sheet->Document(), m_size);
    m_line.WriteTo(reinterpret_cast<LONG*>(&block.line));
    if (m_patternColor != -1) block.fill.foreground = static_cast<uint32_t>(m_patternColor);
    if (m_fillColor != -1) block.fill.background = m_fillColor;
    if (m_patternKey != -1) block.fill.pattern = m_patternKey;
    if (m_shadowPosition != -1) block.shadowStyle = static_cast<int16_t>(m_shadowPosition);
    if (m_shadowWidth != -1) block.shadowWidthIndex = static_cast<int16_t>(m_shadowWidth);
    // Empty text changes nothing. To remove a text, the first entry has to be chosen, which leaves
    // the field all zeros.
    if (m_onValueGiven && !m_onValue.empty()) {
        std::memset(block.groupName, 0, sizeof(block.groupName));
        // The first entry of the box stands for no value at all.
        if (!SameText(m_onValue, DesignerString(kNoOnValueString))) {
            // Cutting to one byte less than the field keeps the last zero from memset as the
            // terminator.
            const std::string cut = plat::TruncateUtf8(m_onValue, sizeof(block.groupName) - 1);
            std::memcpy(block.groupName, cut.data(), cut.size());
        }
    }
    box->SetCheckBoxData(&block);
}

void CVlxCheckBoxPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    int row = 0;
    // The buddy link makes the letter marked with & in the caption move the focus to the control.
    // The captured row goes up with each call, so the order of calls is the order on the page.
    auto addRow = [&](const char* label, QWidget* control, QWidget* extra = nullptr) {
        auto* caption = new QLabel(QObject::tr(label), page);
        caption->setBuddy(control);
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
        if (extra) grid->addWidget(extra, row, 2);
        ++row;
    };
    auto* style = new QComboBox(page);
    style->setObjectName(QString::number(kCheckStyleCombo));
    addRow("&Mark:", style);
    auto* size = new QLineEdit(page);
    size->setObjectName(QString::number(kCheckSizeEdit));
    auto* unit = new QLabel(page);
    unit->setObjectName(QString::number(kCheckUnitLabel));
    addRow("&Size:", size, unit);
    // Builds an edit with its spin button. Typing and stepping report through different signals,
    // so both are connected to Changed.
    auto addNumber = [&](const char* label, int editId, int spinId) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::number(editId));
        auto* spin = new CSpinButton(page, spinId);
        spin->SetBuddy(edit);
        spin->SetRange(-kNumberLimit, kNumberLimit);
        spin->m_onChanged = [this](int) { Changed(); };
        QObject::connect(edit, &QLineEdit::textEdited, page, [this] { Changed(); });
        addRow(label, edit, spin);
        return spin;
    };
    m_firstSpin = addNumber("&Checked number:", kCheckFirstEdit, kCheckFirstSpin);
    m_secondSpin = addNumber("&Unchecked number:", kCheckSecondEdit, kCheckSecondSpin);
    auto* onValue = new QComboBox(page);
    onValue->setObjectName(QString::number(kCheckOnValueBox));
    onValue->setEditable(true);
    onValue->setInsertPolicy(QComboBox::NoInsert);
    addRow("&Value when checked:", onValue);
    addRow("S&hadow:", m_shadowCombo.CreateCombo(page, kCheckShadowPosition));
    addRow("Shadow &width:", m_shadowWidthCombo.CreateCombo(page, kCheckShadowWidth));
    addRow("Line s&tyle:", m_styleCombo.CreateCombo(page, kCheckLineStyle));
    addRow("&Line width:", m_widthCombo.CreateCombo(page, kCheckLineWidth));
    m_lineColorButton.CreateButton(page, kCheckLineColor);
    addRow("Line c&olour:", m_lineColorButton.GetWidget());
    m_fillColorButton.CreateButton(page, kCheckFillColor);
    addRow("&Fill colour:", m_fillColorButton.GetWidget());
    m_patternButton.CreateButton(page, kCheckPattern);
    addRow("&Pattern:", m_patternButton.GetWidget());
    m_patternColorButton.CreateButton(page, kCheckPatternColor);
    addRow("Pattern colou&r:", m_patternColorButton.GetWidget());
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);

    // The combo boxes are filled before their signals are connected, so filling them does not
    // count as a change by the user.
    for (UINT id : kMarkStyleStrings) style->addItem(QString::fromStdString(DesignerString(id)));
    m_styleCombo.Fill(TRUE);
    m_widthCombo.Fill();
    m_shadowCombo.Fill();
    m_shadowWidthCombo.Fill();
    ConnectStyleAndWidth(m_styleCombo, m_widthCombo, [this] { Changed(); });
    // currentIndexChanged also fires when code sets the index, so the width box follows the
    // position when values are loaded as well as when the user picks one.
    QObject::connect(m_shadowCombo.Combo(), &QComboBox::currentIndexChanged, page, [this] {
        UpdateShadowWidth();
        Changed();
    });
    for (QComboBox* combo : {m_shadowWidthCombo.Combo(), style})
        QObject::connect(combo, &QComboBox::currentIndexChanged, page, [this] { Changed(); });
    // The first signal covers typing and the second covers picking an entry, even one that is
    // already current.
    QObject::connect(onValue, &QComboBox::editTextChanged, page, [this] { Changed(); });
    QObject::connect(onValue, &QComboBox::activated, page, [this] { Changed(); });
    QObject::connect(size, &QLineEdit::textEdited, page, [this] { Changed(); });
}

void CVlxCheckBoxPage::DoDataExchange(plat::DataExchange* dx)
{
    // ExchangeComboIndex serves both directions, so these calls stand ahead of the split between
    // loading and saving.
    ExchangeComboIndex(dx, Item<QComboBox>(kCheckStyleCombo), m_style);
    ExchangeComboIndex(dx, m_styleCombo.Combo(), m_line.style);
    ExchangeComboIndex(dx, m_widthCombo.Combo(), m_line.widthIndex);
    ExchangeComboIndex(dx, m_shadowCombo.Combo(), m_shadowPosition);
    ExchangeComboIndex(dx, m_shadowWidthCombo.Combo(), m_shadowWidth);
    // The two arrays are paired by index: line, pattern, fill. A change in the order of one needs
    // the same change in the other.
    CColorButton* buttons[3] = {&m_lineColorButton, &m_patternColorButton, &m_fillColorButton};
    LONG* colours[3] = {&m_line.color, &m_patternColor, &m_fillColor};
    auto* size = Item<QLineEdit>(kCheckSizeEdit);
    auto* first = Item<QLineEdit>(kCheckFirstEdit);
    auto* second = Item<QLineEdit>(kCheckSecondEdit);
    if (!dx->m_bSaveAndValidate) {
        for (int i = 0; i < 3; ++i) buttons[i]->m_color = *colours[i];
        m_patternButton.m_key = m_patternKey;
        size->setText(m_sizeGiven ? DialogNumberText(m_size) : QString());
        first->setText(m_firstGiven ? QString::number(m_firstNumber) : QString());
        second->setText(m_secondGiven ? QString::number(m_secondNumber) : QString());
        return;
    }
    for (int i = 0; i < 3; ++i) *colours[i] = buttons[i]->m_color;
    m_patternKey = m_patternButton.m_key;

    // From here on entries can be refused. The combo boxes, colours and pattern have been stored
    // by now, so a failure below does not undo them.
    dx->PrepareCtrl(plat::HandleFromWidget(size));
    const std::string sizeText = size->text().left(32).trimmed().toStdString();
    double sizeValue = 0;
    // Empty text leaves sizeValue at 0, so for several boxes an empty edit and a typed 0 take the
    // same path. For one box both are turned into a number just below the minimum, which the range
    // check refuses.
    const BOOL sizeGiven = sizeText.empty() ? FALSE : TRUE;
    if (sizeGiven && !ParseNumber(sizeText, &sizeValue)) FailNotANumber(dx);
    // One box needs a size; of several, an empty or 0 size leaves each box its own.
    if (m_single || sizeValue != 0)
        ValidateLength(dx, sizeGiven && sizeValue != 0 ? sizeValue : m_sizeMin - 1, m_sizeMin, m_sizeMax, m_unit);
    m_sizeGiven = sizeGiven && sizeValue != 0 ? TRUE : FALSE;
    // m_size keeps its earlier number when no size is given; Apply looks at m_sizeGiven before
    // using it.
    if (m_sizeGiven) m_size = sizeValue;

    ReadOptionalInteger(dx, first, m_firstNumber, m_firstGiven);
    ReadOptionalInteger(dx, second, m_secondNumber, m_secondGiven);
    // The two numbers must differ, so 1 and 1 is refused with a warning. The test applies only
    // when both edits are filled, since an empty one says nothing about the boxes' own numbers.
    if (m_firstGiven && m_secondGiven && m_firstNumber == m_secondNumber) {
        plat::MessageBox(plat::HandleFromWidget(GetWidget()), DesignerString(kEqualNumbersString),
                         QCoreApplication::applicationName().toStdString(), plat::MB_OK | plat::MB_ICONWARNING);
        dx->Fail();
    }
    ReadOnValueBox();
}

// Takes the value text from the combo box when the page is saved. A text that is not in the
// drop-down yet is added to it and selected, so it can be picked again while the list lasts.
void CVlxCheckBoxPage::ReadOnValueBox()
{
    auto* box = Item<QComboBox>(kCheckOnValueBox);
    const QString text = box->currentText();
    m_onValue = text.toStdString();
    if (text.isEmpty()) return;
    m_onValueGiven = TRUE;
    // MatchFixedString ignores case, so typing yes when Yes is listed adds no entry, while
    // m_onValue keeps the typed spelling.
    if (box->findText(text, Qt::MatchFixedString) >= 0) return;
    box->addItem(text);
    box->setCurrentIndex(box->count() - 1);
}

void CVlxCheckBoxPage::OnShowPage()
{
    Item<QLabel>(kCheckUnitLabel)->setText(QString::fromStdString(UnitLabel(m_unit)));
    m_secondSpin->SetRange(-kNumberLimit, kNumberLimit);
    m_firstSpin->SetRange(-kNumberLimit, kNumberLimit);
    m_fillColorButton.m_font = GetWidget()->font();
    m_fillColorButton.m_caption = DesignerString(kCheckNoFillCaption);
    m_patternButton.m_font = GetWidget()->font();
    // Both calls set the enabled state from what the controls hold now; later changes arrive
    // through WindowProc for the pattern and the combo box signal for the shadow.
    UpdatePatternColor();
    UpdateShadowWidth();
    FillOnValueBox();
    Changed();
}

void CVlxCheckBoxPage::FillOnValueBox()
{
    auto* box = Item<QComboBox>(kCheckOnValueBox);
    // Clearing and refilling would otherwise send editTextChanged and call Changed for each step.
    const QSignalBlocker quiet(box);
    box->clear();
    // The entry for no value has to come first: index 0 is selected below when m_onValue is empty,
    // and Apply recognises the entry by its text.
    box->addItem(QString::fromStdString(DesignerString(kNoOnValueString)));
    for (const std::string& value : m_onValues) box->addItem(QString::fromStdString(value));
    if (!m_onValueGiven) {
        // Differing texts show as no selection and an empty edit, which ReadOnValueBox reads back
        // without setting the given flag.
        box->setCurrentIndex(-1);
        box->setEditText(QString());
        return;
    }
    if (m_onValue.empty()) {
        box->setCurrentIndex(0);
        return;
    }
    const int found = box->findText(QString::fromStdString(m_onValue), Qt::MatchFixedString);
    box->setCurrentIndex(found);
    if (found < 0) box->setEditText(QString());
}

void CVlxCheckBoxPage::UpdateShadowWidth()
{
    // With several positions (none selected) the width stays open to change.
    m_shadowWidthCombo.Combo()->setEnabled(m_shadowCombo.GetCurSel() != 0);
}

void CVlxCheckBoxPage::UpdatePatternColor()
{
    // The pattern's colour can be changed only while a pattern other than the plain one is chosen.
    m_patternColorButton.GetWidget()->setEnabled(m_patternButton.m_key != kPlainPattern);
}

plat::LRESULT CVlxCheckBoxPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // The picker buttons report through WM_COMMAND, with the notification in the high word and the
    // control id in the low word. Each such change marks the page as changed, but only the pattern
    // button affects whether the pattern colour is enabled. Other messages go on to the base
    // class.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == PKN_CHANGED) {
        if (plat::LOWORD(wParam) == kCheckPattern) UpdatePatternColor();
        Changed();
        return 0;
    }
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
