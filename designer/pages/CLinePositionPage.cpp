/*
 * Edits the two end points of a single line. InitLinePositionPage converts the line's coordinates
 * and the permitted range to the display unit and adds the shared page to the sheet.
 * DoDataExchange reads and checks the edits, and Apply converts the changed values back, stores
 * them in the line and lets the object's extension update its position.
 */
#include "designer/pages/CLinePositionPage.h"

#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IObjComponent.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// These three arrays and m_values share one index: start X, start Y, end X, end Y.
constexpr int kPointEdits[4] = {1065, 1066, 1067, 1068};
constexpr int kPointUnitLabels[4] = {1037, 1038, 1039, 1040};
constexpr const char* kPointNames[4] = {"Start &X:", "Start &Y:", "End X:", "End Y:"};
// The highest coordinate in the document's internal units; it is converted for display before the
// edits are checked against it.
constexpr LONG kLineHighest = 32000;

void ApplyLinePositionPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CLinePositionPage*>(CFormObjectAttrPage::SharedPage(kPageLinePosition));
    if (dialog && page) page->Apply(dialog, object);
}

} // namespace

CLinePositionPage::CLinePositionPage()
    : CFormObjectAttrPage(kPageLinePosition, 166, "Position", &ApplyLinePositionPageTo)
{
}

void InitLinePositionPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CLinePositionPage*>(CFormObjectAttrPage::SharedPage(kPageLinePosition));
    // Coordinates belong to one line, so a selection of several objects gets no position page.
    if (!page || objects.size() != 1) return;
    auto line = QueryObjectInterface<ILineShape>(objects.front(), IID_ILineShape);
    LineShapeData data;
    if (!line || FAILED(line->GetLineData(&data))) return;
    IFileComponent* document = objects.front()->GetOwner();
    page->m_unit = DocumentUnit(document);
    page->m_minX = page->m_minY = ToDisplay(document, 0);
    page->m_maxX = page->m_maxY = ToDisplay(document, kLineHighest);
    const LONG points[4] = {data.points.x1, data.points.y1, data.points.x2, data.points.y2};
    for (int i = 0; i < 4; ++i) page->m_values[i] = ToDisplay(document, points[i]);
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CLinePositionPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    IObjComponent* core = object ? object->Core() : nullptr;
    // A locked object keeps its position, whatever the page holds.
    if (!core || core->GetLocked() || !sheet->HasPage(this)) return;
    auto line = QueryObjectInterface<ILineShape>(object, IID_ILineShape);
    LONG points[4] = {};
    if (!line || FAILED(line->GetArrow(points))) return;
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        // Both sides are display values, so an untouched coordinate compares equal and is skipped.
        // Converting it back regardless could move the line slightly through rounding.
        if (m_values[i] == ToDisplay(sheet->Document(), points[i])) continue;
        points[i] = FromDisplay(sheet->Document(), m_values[i]);
        changed = true;
    }
    // With no coordinate changed, neither the line nor its extension is touched.
    if (!changed) return;
    line->SetArrow(points);
    if (auto* extension = dynamic_cast<CVlxObjBaseEx*>(object->GetExtension())) extension->UpdatePosition();
}

void CLinePositionPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(page);
        // The control id becomes the object name, by which the edits and labels are found again
        // later.
        edit->setObjectName(QString::number(kPointEdits[i]));
        auto* unit = new QLabel(page);
        unit->setObjectName(QString::number(kPointUnitLabels[i]));
        grid->addWidget(new QLabel(QObject::tr(kPointNames[i]), page), i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(unit, i, 2);
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] { Changed(); });
    }
    grid->setRowStretch(4, 1);
}

void CLinePositionPage::DoDataExchange(plat::DataExchange* dx)
{
    for (int i = 0; i < 4; ++i) ExchangeDouble(dx, Item<QLineEdit>(kPointEdits[i]), m_values[i]);
    // Checked once all are read, so a refusal leaves the focus on the last edit.
    for (int i = 0; i < 4; ++i) {
        // Even indexes are X and odd ones Y, so index 2, the end X, is checked against m_minX and
        // m_maxX.
        const bool x = i % 2 == 0;
        ValidateLength(dx, m_values[i], x ? m_minX : m_minY, x ? m_maxX : m_maxY, m_unit);
    }
}

// The unit text is set here and not in BuildControls, so it follows the m_unit of the current
// line. Edits and labels are disabled together when m_single is false.
void CLinePositionPage::OnShowPage()
{
    for (int i = 0; i < 4; ++i) {
        auto* label = Item<QLabel>(kPointUnitLabels[i]);
        label->setText(QString::fromStdString(UnitLabel(m_unit)));
        label->setEnabled(m_single);
        Item<QLineEdit>(kPointEdits[i])->setEnabled(m_single);
    }
}
