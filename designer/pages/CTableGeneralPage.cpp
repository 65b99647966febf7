/*
 * Edits the format of the selected tables: label row, label height, row count and two line styles.
 * InitTableGeneralPage merges the tables' formats into one shared page, marking values that
 * differ; DoDataExchange moves them to and from the controls; Apply puts the marked-as-given ones
 * into each table's own format. The sheet must already have its objects and document when the page
 * is initialised.
 */
#include "designer/pages/CTableGeneralPage.h"

#include "common/DialogNumber.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/CSpinButton.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/ITableObject.h"
#include "platform/ui/WindowApi.h"
#include "services/utility/api/QorUtility.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kNoLabelsCheck = 1095;
constexpr int kLabelLengthEdit = 1075;
constexpr int kLabelUnitLabel = 1037;
constexpr int kRowCountEdit = 1077;
constexpr int kRowCountSpin = 1139;
constexpr int kLabelStyleCombo = 1127;
constexpr int kLabelWidthCombo = 1129;
constexpr int kLabelColorButton = 1106;
constexpr int kFieldStyleCombo = 1128;
constexpr int kFieldWidthCombo = 1123;
constexpr int kFieldColorButton = 1098;
// The height limits are in internal units and are converted for the page at initialisation; the
// row limits are plain counts.
constexpr LONG kLabelLengthLowest = 50;
constexpr LONG kLabelLengthHighest = 40000;
constexpr int kFewestRows = 1;
constexpr int kMostRows = 1000;

void ApplyTableGeneralPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CTableGeneralPage*>(CFormObjectAttrPage::SharedPage(kPageTable));
    if (dialog && page) page->Apply(dialog, object);
}

bool ReadTableFormat(CVlxObjectBase* object, TableFormatBlock* format)
{
    auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
    return table && SUCCEEDED(table->GetTableFormat(format));
}

// LineValues reads and writes a line as a run of LONGs, so the layout of LineStyleBlock must stay
// in step with it.
LONG* RecordOf(LineStyleBlock& line) { return reinterpret_cast<LONG*>(&line); }

} // namespace

CTableGeneralPage::CTableGeneralPage() : CFormObjectAttrPage(kPageTable, 177, "Table", &ApplyTableGeneralPageTo) {}

// The first table decides whether the page is shown: if its format cannot be read, the page is not
// added and Apply ignores it.
void InitTableGeneralPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CTableGeneralPage*>(CFormObjectAttrPage::SharedPage(kPageTable));
    TableFormatBlock format;
    if (!page || objects.empty() || !ReadTableFormat(objects.front(), &format)) return;
    IFileComponent* document = sheet->Document();
    page->m_unit = DocumentUnit(document);
    page->m_lengthMax = ToDisplay(document, kLabelLengthHighest);
    page->m_lengthMin = ToDisplay(document, kLabelLengthLowest);
    page->m_labelLength = ToDisplay(document, format.labelHeight);
    page->m_labelLengthGiven = TRUE;
    page->m_labelLine = LineValues::FromRecord(RecordOf(format.labelLine));
    page->m_fieldLine = LineValues::FromRecord(RecordOf(format.rowLine));
    // The check box says the opposite of labelRowShown: 0 means the row is shown, 1 that it is
    // hidden, and 2 that the tables differ.
    page->m_noLabels = format.labelRowShown ? 0 : 1;
    page->m_count = format.rows;
    page->m_countGiven = TRUE;
    // The first table's values stay as the reference and later tables only clear the flags. Row
    // counts 5, 5 and 8 leave m_count at 5 with m_countGiven FALSE, so the edit starts empty.
    // Tables whose format cannot be read are skipped.
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!ReadTableFormat(objects[i], &format)) continue;
        if (ToDisplay(document, format.labelHeight) != page->m_labelLength) page->m_labelLengthGiven = FALSE;
        if (format.rows != page->m_count) page->m_countGiven = FALSE;
        page->m_labelLine.Merge(RecordOf(format.labelLine));
        page->m_fieldLine.Merge(RecordOf(format.rowLine));
        // Once it is 2 it stays 2, since neither 0 nor 1 can equal it.
        if ((format.labelRowShown ? 0 : 1) != page->m_noLabels) page->m_noLabels = 2;
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

// Reads the table's whole format, replaces what the page has a common value for and writes the
// block back. Fields the page does not handle therefore keep the table's own values.
void CTableGeneralPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    if (!sheet->HasPage(this)) return;
    auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
    TableFormatBlock format;
    if (!table || FAILED(table->GetTableFormat(&format))) return;
    if (m_labelLengthGiven) format.labelHeight = FromDisplay(sheet->Document(), m_labelLength);
    // The mixed state 2 leaves each table's label row as it was.
    if (m_noLabels != 2) format.labelRowShown = m_noLabels ? 0 : 1;
    if (m_countGiven) format.rows = m_count;
    m_labelLine.WriteTo(RecordOf(format.labelLine));
    m_fieldLine.WriteTo(RecordOf(format.rowLine));
    table->SetTableFormat(&format);
}

void CTableGeneralPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* noLabels = new QCheckBox(QObject::tr("&No label row"), page);
    noLabels->setObjectName(QString::number(kNoLabelsCheck));
    grid->addWidget(noLabels, 0, 0, 1, 3);
    // clicked comes only from the user and not from a state set in code, so loading the page does
    // not mark it as changed. For the same reason OnShowPage has to call EnableLabelControls
    // itself.
    QObject::connect(noLabels, &QCheckBox::clicked, page, [this] {
        EnableLabelControls();
        Changed();
    });
    auto* length = new QLineEdit(page);
    length->setObjectName(QString::number(kLabelLengthEdit));
    auto* unit = new QLabel(page);
    unit->setObjectName(QString::number(kLabelUnitLabel));
    auto* lengthCaption = new QLabel(QObject::tr("Label &height:"), page);
    lengthCaption->setBuddy(length);
    grid->addWidget(lengthCaption, 1, 0);
    grid->addWidget(length, 1, 1);
    grid->addWidget(unit, 1, 2);
    QObject::connect(length, &QLineEdit::textEdited, page, [this] { Changed(); });
    auto* count = new QLineEdit(page);
    count->setObjectName(QString::number(kRowCountEdit));
    // The page owns the spin button as its Qt parent; the member only points to it.
    m_countSpin = new CSpinButton(page, kRowCountSpin);
    // The arrows write the edit with setText, which does not raise textEdited, so this callback is
    // what reports their changes.
    m_countSpin->m_onChanged = [this](int) { Changed(); };
    auto* countCaption = new QLabel(QObject::tr("&Rows:"), page);
    countCaption->setBuddy(count);
    grid->addWidget(countCaption, 2, 0);
    grid->addWidget(count, 2, 1);
    grid->addWidget(m_countSpin, 2, 2);
    QObject::connect(count, &QLineEdit::textEdited, page, [this] { Changed(); });
    // Builds one line group from the page's own combo and colour members. The references are used
    // only while BuildControls runs; the change callback captures just the page.
    auto addLine = [&](int row, const char* title, CLineStyleCombo& style, int styleId, CLineWidthCombo& width,
                       int widthId, CColorButton& colour, int colourId) {
        auto* box = new QGroupBox(QObject::tr(title), page);
        auto* inner = new QGridLayout(box);
        inner->addWidget(new QLabel(QObject::tr("Style:"), box), 0, 0);
        inner->addWidget(style.CreateCombo(box, styleId), 0, 1);
        inner->addWidget(new QLabel(QObject::tr("Width:"), box), 1, 0);
        inner->addWidget(width.CreateCombo(box, widthId), 1, 1);
        inner->addWidget(new QLabel(QObject::tr("Colour:"), box), 2, 0);
        colour.CreateButton(box, colourId);
        // The page becomes the colour button's owner, as no change callback is connected to the
        // button here; WindowProc handles the PKN_CHANGED command.
        colour.SetOwner(GetSafeHwnd());
        inner->addWidget(colour.GetWidget(), 2, 1);
        grid->addWidget(box, row, 0, 1, 3);
        // Both combos have to be created before they are filled, and they are filled before style
        // and width are connected to each other.
        style.Fill(TRUE);
        width.Fill();
        ConnectStyleAndWidth(style, width, [this] { Changed(); });
    };
    addLine(3, "Line under the labels", m_labelStyleCombo, kLabelStyleCombo, m_labelWidthCombo, kLabelWidthCombo,
            m_labelColorButton, kLabelColorButton);
    addLine(4, "Lines between the rows", m_fieldStyleCombo, kFieldStyleCombo, m_fieldWidthCombo, kFieldWidthCombo,
            m_fieldColorButton, kFieldColorButton);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(5, 1);
}

// The check box and combos are exchanged in either direction by the helpers. Colours, height and
// row count are handled by hand: loading ends at the early return, and the rest runs only when
// saving.
void CTableGeneralPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeCheck(dx, Item<QCheckBox>(kNoLabelsCheck), m_noLabels);
    ExchangeComboIndex(dx, m_labelStyleCombo.Combo(), m_labelLine.style);
    ExchangeComboIndex(dx, m_labelWidthCombo.Combo(), m_labelLine.widthIndex);
    ExchangeComboIndex(dx, m_fieldStyleCombo.Combo(), m_fieldLine.style);
    ExchangeComboIndex(dx, m_fieldWidthCombo.Combo(), m_fieldLine.widthIndex);
    auto* length = Item<QLineEdit>(kLabelLengthEdit);
    auto* count = Item<QLineEdit>(kRowCountEdit);
    if (!dx->m_bSaveAndValidate) {
        m_labelColorButton.m_color = m_labelLine.color;
        m_fieldColorButton.m_color = m_fieldLine.color;
        length->setText(m_labelLengthGiven ? DialogNumberText(m_labelLength) : QString());
        count->setText(m_countGiven ? QString::number(m_count) : QString());
        return;
    }
    m_labelLine.color = m_labelColorButton.m_color;
    m_fieldLine.color = m_fieldColorButton.m_color;

    // Called before the height is checked so that a failure belongs to this edit; the row count
    // does the same below.
    dx->PrepareCtrl(plat::HandleFromWidget(length));
    const std::string lengthText = length->text().left(32).trimmed().toStdString();
    // Stays 0 for an empty edit, so empty and a typed 0 are treated alike. For a single table both
    // turn into the minimum less 1, which the range check refuses.
    double lengthValue = 0;
    const bool lengthGiven = !lengthText.empty();
    if (lengthGiven && !ParseNumber(lengthText, &lengthValue)) FailNotANumber(dx);
    // One table needs a height; of several, an empty or 0 height leaves each its own.
    if (m_single || lengthValue != 0)
        ValidateLength(dx, lengthGiven && lengthValue != 0 ? lengthValue : m_lengthMin - 1, m_lengthMin, m_lengthMax,
                       m_unit);

    dx->PrepareCtrl(plat::HandleFromWidget(count));
    const QString countText = count->text().trimmed();
    bool countOk = false;
    const int countValue = countText.toInt(&countOk);
    const bool countInRange = countOk && countValue >= kFewestRows && countValue <= kMostRows;
    // An empty count is an error only for a single table. Any other text must be a whole number
    // from 1 to 1000, so "abc", "0" and "1001" are refused for several tables too.
    if (countText.isEmpty() ? m_single : !countInRange) FailIntegerRange(dx, kFewestRows, kMostRows);

    // Height and count are stored only after both checks. One that is not given keeps its old
    // number, which Apply does not read.
    m_labelLengthGiven = lengthGiven && lengthValue != 0 ? TRUE : FALSE;
    if (m_labelLengthGiven) m_labelLength = lengthValue;
    m_countGiven = countText.isEmpty() ? FALSE : TRUE;
    if (m_countGiven) m_count = countValue;
}

void CTableGeneralPage::OnShowPage()
{
    Item<QLabel>(kLabelUnitLabel)->setText(QString::fromStdString(UnitLabel(m_unit)));
    // Only several tables can disagree, so only then may the box show a third state.
    if (!m_single) Item<QCheckBox>(kNoLabelsCheck)->setTristate(true);
    // The order matters: SetPos writes into the buddy and clamps to the range. With the default
    // range of 0 to 100 still set, a table of 250 rows would show 100.
    m_countSpin->SetBuddy(Item<QLineEdit>(kRowCountEdit));
    m_countSpin->SetRange(kFewestRows, kMostRows);
    if (m_countGiven) m_countSpin->SetPos(m_count);
    else Item<QLineEdit>(kRowCountEdit)->clear();
    EnableLabelControls();
}

void CTableGeneralPage::EnableLabelControls()
{
    // Both the checked and the mixed state disable the label controls, so they can be edited only
    // when the box is clear. The row count and the row lines stay available.
    const bool labels = Item<QCheckBox>(kNoLabelsCheck)->checkState() == Qt::Unchecked;
    for (QWidget* control :
         {Item<QWidget>(kLabelLengthEdit), Item<QWidget>(kLabelUnitLabel), m_labelColorButton.GetWidget(),
          static_cast<QWidget*>(m_labelStyleCombo.Combo()), static_cast<QWidget*>(m_labelWidthCombo.Combo())})
        control->setEnabled(labels);
}

plat::LRESULT CTableGeneralPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == PKN_CHANGED) {
        Changed();
        return 0;
    }
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
