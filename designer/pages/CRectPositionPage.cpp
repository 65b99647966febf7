/*
 * Edits the rectangles of the selected objects through one shared page. InitRectPositionPage reads
 * the objects into the page's members and adds the page to the sheet, DoDataExchange moves the
 * members to and from the edits, and Apply writes them into one object at a time. Values are held
 * and compared in display units and converted back only when an object is written.
 */
#include "designer/pages/CRectPositionPage.h"

#include "common/DialogNumber.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The arrays here and the page's value, flag and limit arrays share one index order: left, top,
// width, height. The edit ids do not ascend in that order, so they cannot be computed from the
// index.
constexpr int kValueEdits[4] = {1049, 1051, 1050, 1052};
constexpr int kUnitLabels[4] = {1037, 1038, 1039, 1040};
constexpr const char* kValueNames[4] = {"&Left:", "&Top:", "&Width:", "&Height:"};
// Limits in internal units: edges from 0, sizes from 50, all up to 32000.
constexpr LONG kLowest[4] = {0, 0, 50, 50};
constexpr LONG kHighest = 32000;

// The constructor hands this function to the base class. It looks up the shared page itself and
// does nothing for a sheet that is not a CPropertiesDlg.
void ApplyRectPositionPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CRectPositionPage*>(CFormObjectAttrPage::SharedPage(kPageRectPosition));
    if (dialog && page) page->Apply(dialog, object);
}

// X, Y, width and height of r in display units.
void DisplayValues(IFileComponent* document, const plat::Rect& r, double out[4])
{
    out[0] = ToDisplay(document, r.left);
    out[1] = ToDisplay(document, r.top);
    out[2] = ToDisplay(document, r.right - r.left);
    out[3] = ToDisplay(document, r.bottom - r.top);
}

bool ReadRect(CVlxObjectBase* object, plat::Rect* r)
{
    auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
    return style && SUCCEEDED(style->GetRect(r));
}

} // namespace

CRectPositionPage::CRectPositionPage()
    : CFormObjectAttrPage(kPageRectPosition, 169, "Position", &ApplyRectPositionPageTo)
{
}

// The page is left out for table cells, an empty selection or a first object without a rectangle.
// Apply then does nothing either, because it checks HasPage.
void InitRectPositionPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CRectPositionPage*>(CFormObjectAttrPage::SharedPage(kPageRectPosition));
    if (!page || sheet->IsTableCell() || objects.empty()) return;
    if (!page->Recompute(objects)) return;
    IFileComponent* document = objects.front()->GetOwner();
    page->m_unit = DocumentUnit(document);
    for (int i = 0; i < 4; ++i) {
        // The limits are converted once here because the edits are validated in display units.
        page->m_min[i] = ToDisplay(document, kLowest[i]);
        page->m_max[i] = ToDisplay(document, kHighest);
    }
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

bool CRectPositionPage::Recompute(const VlxObjectList& objects)
{
    plat::Rect r;
    if (objects.empty() || !ReadRect(objects.front(), &r)) return false;
    IFileComponent* document = objects.front()->GetOwner();
    DisplayValues(document, r, m_values);
    for (BOOL& flag : m_determined) flag = TRUE;
    // Later objects can only clear flags, while m_values stays that of the first object. With left
    // edges 100, 100 and 200 the left flag becomes FALSE; if all widths are 500, the width flag
    // stays TRUE.
    for (size_t i = 1; i < objects.size(); ++i) {
        if (!ReadRect(objects[i], &r)) continue;
        double other[4];
        DisplayValues(document, r, other);
        for (int v = 0; v < 4; ++v)
            if (other[v] != m_values[v]) m_determined[v] = FALSE;
    }
    return true;
}

void CRectPositionPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    IObjComponent* core = object ? object->Core() : nullptr;
    // Locked objects are passed over, so one apply pass may change only part of the selection.
    if (!core || core->GetLocked() || !sheet->HasPage(this)) return;
    auto style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
    plat::Rect r;
    if (!style || FAILED(style->GetRect(&r))) return;
    IFileComponent* document = sheet->Document();
    double own[4];
    DisplayValues(document, r, own);
    // Comparing in display units keeps a value that was not edited from going through the
    // conversion and back, which could shift it by rounding.
    const auto changed = [&](int i) { return m_determined[i] && m_values[i] != own[i]; };
    // The old rectangle is kept so that an untouched size survives a moved edge: with left 100 and
    // right 600, a new left of 200 gives right 200 + (600 - 100) = 700.
    const plat::Rect before = r;
    if (changed(0)) r.left = FromDisplay(document, m_values[0]);
    if (changed(1)) r.top = FromDisplay(document, m_values[1]);
    // A size left alone moves with its edge.
    r.right = changed(2) ? FromDisplay(document, ToDisplay(document, r.left) + m_values[2])
                         : r.left + (before.right - before.left);
    // Bottom builds on r.top as right builds on r.left, so both edges have to be settled before
    // the sizes.
    r.bottom = changed(3) ? FromDisplay(document, ToDisplay(document, r.top) + m_values[3])
                          : r.top + (before.bottom - before.top);
    // An unchanged rectangle causes neither a write nor a position update.
    if (r == before) return;
    style->SetRect(&r);
    if (auto* extension = dynamic_cast<CVlxObjBaseEx*>(object->GetExtension())) extension->UpdatePosition();
}

void CRectPositionPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::number(kValueEdits[i]));
        auto* unit = new QLabel(page);
        unit->setObjectName(QString::number(kUnitLabels[i]));
        grid->addWidget(new QLabel(QObject::tr(kValueNames[i]), page), i, 0);
        grid->addWidget(edit, i, 1);
        grid->addWidget(unit, i, 2);
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] { Changed(); });
    }
    grid->setRowStretch(4, 1);
}

void CRectPositionPage::DoDataExchange(plat::DataExchange* dx)
{
    QLineEdit* edits[4];
    for (int i = 0; i < 4; ++i) edits[i] = Item<QLineEdit>(kValueEdits[i]);
    if (!dx->m_bSaveAndValidate) {
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(m_determined[i] ? DialogNumberText(m_values[i]) : QString());
        return;
    }
    // Values are collected in locals and reach the members only in the last loop, after all four
    // edits have been parsed and checked.
    double values[4] = {};
    BOOL determined[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::string text = edits[i]->text().left(32).toStdString();
        determined[i] = !text.empty();
        // Text that is not a number is refused rather than read as 0 and moving the object.
        if (determined[i] && !ParseNumber(text, &values[i])) FailNotANumber(dx);
    }
    for (int i = 0; i < 4; ++i) {
        // With several objects an empty edit is allowed and means that each keeps its own value.
        // With a single object the next line passes the minimum less 1, which is always out of
        // range, so the empty edit is refused.
        if (!determined[i] && !m_single) continue;
        ValidateLength(dx, determined[i] ? values[i] : m_min[i] - 1, m_min[i], m_max[i], m_unit);
    }
    for (int i = 0; i < 4; ++i) {
        // An empty edit keeps the old number, but its cleared flag stops Apply from using it.
        m_values[i] = determined[i] ? values[i] : m_values[i];
        m_determined[i] = determined[i];
    }
}

void CRectPositionPage::OnShowPage()
{
    for (int id : kUnitLabels) Item<QLabel>(id)->setText(QString::fromStdString(UnitLabel(m_unit)));
}
