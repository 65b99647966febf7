/*
 * Edits the alignment, two on/off options and four margins of the selected text objects on one
 * shared property page. InitTextGeneralPage merges the objects' TextFormat records into the page's
 * members, marks the values that differ and adds the page to the sheet. DoDataExchange moves
 * values between the members and the widgets that BuildControls made. Apply then reads an object's
 * format again and overlays the members that hold one common value. Margins stay in the display
 * unit in between, with ToDisplay on the way in and FromDisplay on the way out.
 */
#include "designer/pages/CTextGeneralPage.h"

#include "common/DialogNumber.h"
#include "common/VlxObjectBase.h"
#include "designer/model/DesignerHost.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

constexpr int kAlignPicker = 1104;
constexpr int kFirstOptionCheck = 1093;
constexpr int kSecondOptionCheck = 1208;
// Left, top, right, bottom.
constexpr int kMarginEdits[4] = {1062, 1060, 1063, 1061};
constexpr int kMarginUnitLabels[4] = {1038, 1039, 1040, 1041};
constexpr const char* kMarginNames[4] = {"&Left:", "&Top:", "&Right:", "&Bottom:"};
constexpr LONG kMarginHighest = 3000;

// Hands the sheet and one object on to the shared page. Nothing happens when the sheet is not a
// CPropertiesDlg or the shared page is not of this class.
void ApplyTextGeneralPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CTextGeneralPage*>(CFormObjectAttrPage::SharedPage(kPageTextGeneral));
    if (dialog && page) page->Apply(dialog, object);
}

bool ReadTextFormat(CVlxObjectBase* object, TextFormat* format)
{
    auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    format->lineSpacing = 240;
    return text && SUCCEEDED(text->GetTextFormat(format));
}

// Lets the margins be indexed 0 to 3 in step with kMarginEdits and m_margins. This works only
// while TextFormat keeps its four int32_t margins side by side in the order left, top, right,
// bottom.
int32_t* MarginsOf(TextFormat& format) { return &format.marginLeft; }

// Folds one more object into a check state. Since next is 0 or 1, a value that has become 2 stays
// 2: objects with 1, 1, 0, 1 give 1, 1, 2, 2.
void MergeOption(int& value, int next)
{
    if (value != next) value = 2;
}

} // namespace

CTextGeneralPage::CTextGeneralPage() : CFormObjectAttrPage(kPageTextGeneral, 171, "Text", &ApplyTextGeneralPageTo) {}

void InitTextGeneralPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CTextGeneralPage*>(CFormObjectAttrPage::SharedPage(kPageTextGeneral));
    TextFormat format;
    // The first object supplies the starting values, so the page is not added when that object's
    // format cannot be read.
    if (!page || objects.empty() || !ReadTextFormat(objects.front(), &format)) return;
    IFileComponent* document = sheet->Document();
    page->m_unit = DocumentUnit(document);
    page->m_marginMax = ToDisplay(document, kMarginHighest);
    page->m_marginMin = ToDisplay(document, 0);
    page->m_firstOption = format.multiLine ? 1 : 0;
    page->m_secondOption = format.charFormatting ? 1 : 0;
    page->m_hAlign = static_cast<int16_t>(format.hAlign);
    page->m_vAlign = static_cast<int16_t>(format.vAlign);
    for (int i = 0; i < 4; ++i) {
        page->m_margins[i] = ToDisplay(document, MarginsOf(format)[i]);
        page->m_marginGiven[i] = TRUE;
    }
    for (size_t o = 1; o < objects.size(); ++o) {
        if (!ReadTextFormat(objects[o], &format)) continue;
        MergeOption(page->m_firstOption, format.multiLine ? 1 : 0);
        MergeOption(page->m_secondOption, format.charFormatting ? 1 : 0);
        // -1 stands for differing alignments; Apply then leaves the object's own alignment in
        // place.
        if (page->m_hAlign != static_cast<int16_t>(format.hAlign)) page->m_hAlign = -1;
        if (page->m_vAlign != static_cast<int16_t>(format.vAlign)) page->m_vAlign = -1;
        // Margins are compared after conversion, so two stored values that show as the same number
        // count as equal. A cleared flag is not set again by later objects, and it makes the edit
        // come up empty.
        for (int i = 0; i < 4; ++i)
            if (ToDisplay(document, MarginsOf(format)[i]) != page->m_margins[i]) page->m_marginGiven[i] = FALSE;
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CTextGeneralPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    if (!sheet->HasPage(this)) return;
    auto text = QueryObjectInterface<ITextObject>(object, IID_ITextObject);
    TextFormat format;
    // Starting from the object's own record preserves the fields the page does not show and the
    // values that were mixed.
    if (!text || !ReadTextFormat(object, &format)) return;
    for (int i = 0; i < 4; ++i)
        if (m_marginGiven[i]) MarginsOf(format)[i] = FromDisplay(sheet->Document(), m_margins[i]);
    if (m_firstOption != 2) format.multiLine = format.legacyMultiLine = m_firstOption;
    if (m_secondOption != 2) format.charFormatting = m_secondOption;
    if (m_hAlign != -1) format.hAlign = m_hAlign;
    if (m_vAlign != -1) format.vAlign = m_vAlign;
    text->SetTextFormat(&format);
}

void CTextGeneralPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    m_alignPicker.CreateButton(page, kAlignPicker);
    grid->addWidget(new QLabel(QObject::tr("Ali&gnment:"), page), 0, 0);
    grid->addWidget(m_alignPicker.GetWidget(), 0, 1);
    const std::pair<int, const char*> options[] = {{kFirstOptionCheck, "&Multiple lines"},
                                                   {kSecondOptionCheck, "&Formatted characters"}};
    int row = 1;
    for (const auto& [id, label] : options) {
        auto* box = new QCheckBox(QObject::tr(label), page);
        box->setObjectName(QString::number(id));
        grid->addWidget(box, row++, 0, 1, 3);
        QObject::connect(box, &QCheckBox::clicked, page, [this] { Changed(); });
    }
    // The picker took row 0 and the check boxes rows 1 and 2, so the margins fill rows 3 to 6. The
    // loop leaves row at 7, the empty row that takes the spare height.
    for (int i = 0; i < 4; ++i, ++row) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::number(kMarginEdits[i]));
        auto* unit = new QLabel(page);
        unit->setObjectName(QString::number(kMarginUnitLabels[i]));
        grid->addWidget(new QLabel(QObject::tr(kMarginNames[i]), page), row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row, 2);
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] { Changed(); });
    }
    grid->setRowStretch(row, 1);
}

void CTextGeneralPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeCheck(dx, Item<QCheckBox>(kFirstOptionCheck), m_firstOption);
    ExchangeCheck(dx, Item<QCheckBox>(kSecondOptionCheck), m_secondOption);
    if (!dx->m_bSaveAndValidate) {
        for (int i = 0; i < 4; ++i)
            Item<QLineEdit>(kMarginEdits[i])
                ->setText(m_marginGiven[i] ? DialogNumberText(m_margins[i]) : QString());
        m_alignPicker.m_hAlign = m_hAlign;
        m_alignPicker.m_vAlign = m_vAlign;
        return;
    }
    // The entries are gathered in locals and reach the margin members after all four have been
    // checked, so that a refused entry does not leave the margins half updated.
    double values[4] = {};
    BOOL given[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string text = Item<QLineEdit>(kMarginEdits[i])->text().left(32).toStdString();
        given[i] = !text.empty();
        // Text that is not a number is refused rather than read as a margin of 0.
        if (given[i] && !ParseNumber(text, &values[i])) FailNotANumber(dx);
    }
    for (int i = 0; i < 4; ++i) {
        // With several objects an empty edit leaves their margins alone. With one object it is
        // replaced by a number one below the minimum, -1 for a minimum of 0, so that the range
        // check refuses it.
        if (!given[i] && !m_single) continue;
        ValidateLength(dx, given[i] ? values[i] : m_marginMin - 1, m_marginMin, m_marginMax, m_unit);
    }
    for (int i = 0; i < 4; ++i) {
        m_marginGiven[i] = given[i];
        if (given[i]) m_margins[i] = values[i];
    }
    m_hAlign = m_alignPicker.m_hAlign;
    m_vAlign = m_alignPicker.m_vAlign;
}

void CTextGeneralPage::OnShowPage()
{
    m_alignPicker.m_onModified = [this] { Changed(); };
    if (const DesignerHost* host = GetDesignerHost()) m_alignPicker.m_utility = host->UtilityComponent();
    for (int id : kMarginUnitLabels) Item<QLabel>(id)->setText(QString::fromStdString(UnitLabel(m_unit)));
    if (m_single) return;
    // The third state displays the value 2 of an option that differs between objects. A single
    // object has no such value.
    for (int id : {kFirstOptionCheck, kSecondOptionCheck}) Item<QCheckBox>(id)->setTristate(true);
}
