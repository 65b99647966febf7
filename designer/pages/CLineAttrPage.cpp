/*
 * Edits one set of line attributes for a whole selection. InitLineAttrPage gathers the objects'
 * values into the shared page's m_line and adds the page to the sheet, DoDataExchange moves them
 * between m_line and the controls, and Apply writes them to one object at a time.
 */
#include "designer/pages/CLineAttrPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IRectStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kLineStyleCombo = 1122;
constexpr int kLineWidthCombo = 1123;
constexpr int kLineColorButton = 1098;

// The base class takes a plain function, so the page is looked up again by its id. A sheet of
// another type is ignored.
void ApplyLineAttrPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CLineAttrPage*>(CFormObjectAttrPage::SharedPage(kPageLineAttr));
    if (dialog && page) page->Apply(dialog, object);
}

} // namespace

CLineAttrPage::CLineAttrPage() : CFormObjectAttrPage(kPageLineAttr, 165, "Line", &ApplyLineAttrPageTo) {}

void InitLineAttrPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CLineAttrPage*>(CFormObjectAttrPage::SharedPage(kPageLineAttr));
    if (!page || objects.empty()) return;
    auto first = QueryObjectInterface<ILineStyle>(objects.front(), IID_ILineStyle);
    LONG record[4] = {};
    // The first object decides whether the page appears at all; later objects without a readable
    // line style are merely left out of the merge.
    if (!first || FAILED(first->GetLineStyle(record))) return;
    page->m_line = LineValues::FromRecord(record);
    for (size_t i = 1; i < objects.size(); ++i) {
        auto style = QueryObjectInterface<ILineStyle>(objects[i], IID_ILineStyle);
        if (style && SUCCEEDED(style->GetLineStyle(record))) page->m_line.Merge(record);
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CLineAttrPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    // The page object is shared between sheets, so its values count only for a sheet it was added
    // to.
    if (!sheet->HasPage(this)) return;
    auto style = QueryObjectInterface<ILineStyle>(object, IID_ILineStyle);
    LONG record[4] = {};
    // The object's record is read before m_line is written over it, so anything WriteTo leaves
    // alone keeps the object's own value.
    if (!style || FAILED(style->GetLineStyle(record))) return;
    m_line.WriteTo(record);
    style->SetLineStyle(record);
}

void CLineAttrPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QObject::tr("&Style:"), page), 0, 0);
    grid->addWidget(m_styleCombo.CreateCombo(page, kLineStyleCombo), 0, 1);
    grid->addWidget(new QLabel(QObject::tr("&Width:"), page), 1, 0);
    grid->addWidget(m_widthCombo.CreateCombo(page, kLineWidthCombo), 1, 1);
    grid->addWidget(new QLabel(QObject::tr("&Color:"), page), 2, 0);
    m_colorButton.CreateButton(page, kLineColorButton);
    grid->addWidget(m_colorButton.GetWidget(), 2, 1);
    grid->setRowStretch(3, 1);
    // The combos are filled before their signals are connected, so filling them does not mark the
    // page as changed.
    m_styleCombo.Fill(FALSE);
    m_widthCombo.Fill();
    ConnectStyleAndWidth(m_styleCombo, m_widthCombo, [this] { Changed(); });
}

void CLineAttrPage::DoDataExchange(plat::DataExchange* dx)
{
    ExchangeComboIndex(dx, m_styleCombo.Combo(), m_line.style);
    ExchangeComboIndex(dx, m_widthCombo.Combo(), m_line.widthIndex);
    if (dx->m_bSaveAndValidate) m_line.color = m_colorButton.m_color;
    else m_colorButton.m_color = m_line.color;
}
