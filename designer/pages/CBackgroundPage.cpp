/*
 * Edits the line and fill attributes of the selected objects on one shared page.
 * InitBackgroundPage reads the first object, merges the others into it and adds the page to the
 * sheet. DoDataExchange moves the values between members and controls, and Apply later writes them
 * to one object at a time. A value of -1 tells Apply to keep what the object already has.
 */
#include "designer/pages/CBackgroundPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/RectBlocks.h"
#include "services/utility/api/QorUtility.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kBackgroundStyleCombo = 1122;
constexpr int kBackgroundWidthCombo = 1123;
constexpr int kBackgroundLineColor = 1098;
constexpr int kBackgroundPatternColor = 1099;
constexpr int kBackgroundFillColor = 1100;
constexpr int kBackgroundPattern = 1102;
constexpr UINT kNoFillCaption = 40071;

// Handed to the base class as a plain function, so it has to find the shared page again by its key
// and does nothing if either cast fails.
void ApplyBackgroundPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CBackgroundPage*>(CFormObjectAttrPage::SharedPage(kPageBackground));
    if (dialog && page) page->Apply(dialog, object);
}

} // namespace

CBackgroundPage::CBackgroundPage() : CFormObjectAttrPage(kPageBackground, 167, "Background", &ApplyBackgroundPageTo) {}

void InitBackgroundPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CBackgroundPage*>(CFormObjectAttrPage::SharedPage(kPageBackground));
    // The first object decides whether the page appears at all: if it has no line and fill data,
    // the function returns before AddPage.
    if (!page || objects.empty()) return;
    auto first = QueryObjectInterface<ILineFill>(objects.front(), IID_ILineFill);
    LONG line[4] = {};
    LONG fill[3] = {};
    if (!first || FAILED(first->GetLineStyle(line)) || FAILED(first->GetFill(fill))) return;
    page->m_line = LineValues::FromRecord(line);
    page->m_patternColor = fill[0];
    page->m_fillColor = fill[1];
    page->m_patternKey = fill[2];
    for (size_t i = 1; i < objects.size(); ++i) {
        auto next = QueryObjectInterface<ILineFill>(objects[i], IID_ILineFill);
        // A later object that cannot be read is passed over and does not affect the merged values.
        if (!next || FAILED(next->GetLineStyle(line)) || FAILED(next->GetFill(fill))) continue;
        page->m_line.Merge(line);
        MergeValue(page->m_patternColor, fill[0]);
        MergeValue(page->m_fillColor, fill[1]);
        MergeValue(page->m_patternKey, fill[2]);
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CBackgroundPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // The page object is shared and keeps its members, so values left from another selection must
    // not be written when this sheet does not show the page.
    if (!sheet->HasPage(this)) return;
    auto target = QueryObjectInterface<ILineFill>(object, IID_ILineFill);
    LONG line[4] = {};
    LONG fill[3] = {};
    // The object's present values are read first, because the setters take whole records and the
    // entries not given on the page must go back unchanged.
    if (!target || FAILED(target->GetLineStyle(line)) || FAILED(target->GetFill(fill))) return;
    m_line.WriteTo(line);
    // Same order as the fill record: pattern colour, fill colour, pattern key. With {-1, 5, -1}
    // only fill[1] changes.
    const LONG values[3] = {m_patternColor, m_fillColor, m_patternKey};
    for (int i = 0; i < 3; ++i)
        if (values[i] != -1) fill[i] = values[i];
    target->SetLineStyle(line);
    target->SetFill(fill);
}

void CBackgroundPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto addRow = [&](int row, const char* label, QWidget* control) {
        grid->addWidget(new QLabel(QObject::tr(label), page), row, 0);
        grid->addWidget(control, row, 1);
    };
    addRow(0, "Line &style:", m_styleCombo.CreateCombo(page, kBackgroundStyleCombo));
    addRow(1, "Line &width:", m_widthCombo.CreateCombo(page, kBackgroundWidthCombo));
    // The button is created before addRow is called, since GetWidget has to supply the control for
    // the grid.
    m_lineColorButton.CreateButton(page, kBackgroundLineColor);
    addRow(2, "Line &color:", m_lineColorButton.GetWidget());
    m_fillColorButton.CreateButton(page, kBackgroundFillColor);
    addRow(3, "&Fill color:", m_fillColorButton.GetWidget());
    m_patternButton.CreateButton(page, kBackgroundPattern);
    addRow(4, "&Pattern:", m_patternButton.GetWidget());
    m_patternColorButton.CreateButton(page, kBackgroundPatternColor);
    addRow(5, "Pattern c&olor:", m_patternColorButton.GetWidget());
    grid->setRowStretch(6, 1);
    m_styleCombo.Fill(TRUE);
    m_widthCombo.Fill();
    // Connected after both combos are filled, so filling them does not reach this handler.
    ConnectStyleAndWidth(m_styleCombo, m_widthCombo, [this] { Changed(); });
}

void CBackgroundPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeComboIndex(dx, m_styleCombo.Combo(), m_line.style);
    ExchangeComboIndex(dx, m_widthCombo.Combo(), m_line.widthIndex);
    // The two arrays are paired by index, so a button and its value must stand at the same
    // position in both.
    CColorButton* buttons[3] = {&m_lineColorButton, &m_patternColorButton, &m_fillColorButton};
    LONG* values[3] = {&m_line.color, &m_patternColor, &m_fillColor};
    for (int i = 0; i < 3; ++i) {
        if (dx->m_bSaveAndValidate) *values[i] = buttons[i]->m_color;
        else buttons[i]->m_color = *values[i];
    }
    if (dx->m_bSaveAndValidate) m_patternKey = m_patternButton.m_key;
    else m_patternButton.m_key = m_patternKey;
}

void CBackgroundPage::OnShowPage()
{
    m_fillColorButton.m_font = GetWidget()->font();
    m_fillColorButton.m_caption = DesignerString(kNoFillCaption);
    m_patternButton.m_font = GetWidget()->font();
    // The three line controls are switched off for a table cell, while fill and pattern stay open
    // to change.
    for (QWidget* line : {static_cast<QWidget*>(m_styleCombo.Combo()), m_lineColorButton.GetWidget(),
                          static_cast<QWidget*>(m_widthCombo.Combo())})
        line->setEnabled(!m_tableCell);
    // A pattern colour has no use with the plain pattern, so its button is enabled only for other
    // patterns.
    m_patternColorButton.GetWidget()->setEnabled(m_patternButton.m_key != kPlainPattern);
}

plat::LRESULT CBackgroundPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // The high word of wParam holds the notification and the low word the control's id. A picker
    // change is handled here and answered with 0; everything else goes to the base class.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == PKN_CHANGED) {
        if (plat::LOWORD(wParam) == kBackgroundPattern)
            m_patternColorButton.GetWidget()->setEnabled(m_patternButton.m_key != kPlainPattern);
        Changed();
        return 0;
    }
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
