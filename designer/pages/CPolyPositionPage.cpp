/*
 * Edits the vertices of one object in thousandths of the display unit and writes back those that
 * differ. InitPolyPositionPage fills the shared page from the object's point list and adds it to
 * the sheet. Picking a vertex in the list first saves the edits into m_vertices through
 * DoDataExchange, then ShowVertex loads the new one, so typed values stay with the vertex they
 * were typed for. On apply, ApplyPolyPositionPageTo finds the same shared page and Apply copies
 * the differences into the object.
 */
#include "designer/pages/CPolyPositionPage.h"

#include "common/DialogNumber.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ModelRecords.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VertexBlock.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/DesignerServices.h"
#include "designer/pages/DisplayUnits.h"
#include "designer/pages/PageExchange.h"
#include "designer/pages/PageInitialisers.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IPointList.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

#include <cmath>
#include <cstdio>

namespace {

constexpr int kVertexList = 1119;
constexpr int kVertexX = 1073;
constexpr int kVertexY = 1074;
constexpr int kVertexUnitLabels[2] = {1037, 1038};
constexpr UINT kVertexNameFormat = 40020;
// These limits are in internal units; InitPolyPositionPage converts them to the display unit, in
// which typed values are checked.
constexpr LONG kPolyLowest = -32000;
constexpr LONG kPolyHighest = 64000;

void ApplyPolyPositionPageTo(CVlxPropertySheet* sheet, CVlxObjectBase* object)
{
    auto* dialog = dynamic_cast<CPropertiesDlg*>(sheet);
    auto* page = dynamic_cast<CPolyPositionPage*>(CFormObjectAttrPage::SharedPage(kPagePolyPosition));
    if (dialog && page) page->Apply(dialog, object);
}

std::string VertexName(const std::string& format, int number)
{
    char buffer[64] = {};
    // The format must take one int. An empty one falls back to the bare number, and a name over 63
    // characters is cut.
    std::snprintf(buffer, sizeof buffer, format.empty() ? "%d" : format.c_str(), number);
    return buffer;
}

// A coordinate in internal units as the page holds it: thousandths of the display unit.
int32_t Thousandths(IFileComponent* document, LONG value)
{
    // Rounding to the nearest thousandth gives the same integer for the same coordinate each time,
    // which Apply relies on to recognise an untouched one. A display value of 1.234 becomes 1234.
    return static_cast<int32_t>(std::lround(ToDisplay(document, value, 3) * 1000));
}

// A coordinate held in thousandths as its edit shows it.
QString ThousandthsText(int32_t value) { return DialogNumberFixed(value / 1000.0, 3); }

} // namespace

CPolyPositionPage::CPolyPositionPage()
    : CFormObjectAttrPage(kPagePolyPosition, 176, "Position", &ApplyPolyPositionPageTo)
{
}

int CPolyPositionPage::CurrentVertex() const
{
    // An index kept from an earlier sheet may lie past the end of a shorter list: with 4 vertices,
    // 2 stays 2 but 7 gives 0. An empty list gives 0 too, so check for vertices before indexing
    // with the result.
    return m_current >= 0 && m_current < static_cast<int>(m_vertices.size()) ? m_current : 0;
}

void InitPolyPositionPage(const VlxObjectList& objects, CPropertiesDlg* sheet)
{
    auto* page = dynamic_cast<CPolyPositionPage*>(CFormObjectAttrPage::SharedPage(kPagePolyPosition));
    if (!page || objects.size() != 1) return;
    auto list = QueryObjectInterface<IPointList>(objects.front(), IID_IPointList);
    if (!list) return;
    IFileComponent* document = objects.front()->GetOwner();
    page->m_unit = DocumentUnit(document);
    page->m_min = ToDisplay(document, kPolyLowest);
    page->m_max = ToDisplay(document, kPolyHighest);
    // The page is shared between sheets, so the previous object's vertices must go before new ones
    // are appended.
    page->m_vertices.clear();
    const VertexBlock block(list.Get());
    for (int i = 0; i < block.Count(); ++i)
        page->m_vertices.emplace_back(Thousandths(document, block[i].x), Thousandths(document, block[i].y));
    page->m_flags |= plat::PSP_HASHELP;
    sheet->AddPage(page);
}

void CPolyPositionPage::Apply(CPropertiesDlg* sheet, CVlxObjectBase* object)
{
    IObjComponent* core = object ? object->Core() : nullptr;
    // A locked object is left alone. The HasPage test keeps vertices loaded for an earlier sheet
    // from being written by a sheet that does not show this page.
    if (!core || core->GetLocked() || !sheet->HasPage(this)) return;
    auto list = QueryObjectInterface<IPointList>(object, IID_IPointList);
    if (!list) return;
    VertexBlock block(list.Get());
    // The smaller count keeps both indexes in range if the object and the page hold different
    // numbers of points.
    const int count = std::min(block.Count(), static_cast<int>(m_vertices.size()));
    IFileComponent* document = sheet->Document();
    bool changed = false;
    const auto write = [&](int32_t value, int32_t& point) {
        // Compared in the page's precision: a point that reads as 1234 is left alone while 1234 is
        // held, because converting it back could shift it by rounding. With 1235 held, it becomes
        // the internal value of 1.235.
        if (value == Thousandths(document, point)) return;
        point = FromDisplay(document, value / 1000.0);
        changed = true;
    };
    for (int i = 0; i < count; ++i) {
        const auto& [x, y] = m_vertices[static_cast<size_t>(i)];
        write(x, block[i].x);
        write(y, block[i].y);
    }
    if (!changed) return;
    // One commit serves all the vertices, and it comes before the extension updates the position
    // from them.
    block.Commit();
    if (auto* extension = dynamic_cast<CVlxObjBaseEx*>(object->GetExtension())) extension->UpdatePosition();
}

void CPolyPositionPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    auto* vertices = new QListWidget(page);
    vertices->setObjectName(QString::number(kVertexList));
    grid->addWidget(vertices, 0, 0, 3, 1);
    const char* names[2] = {"&X:", "&Y:"};
    const int edits[2] = {kVertexX, kVertexY};
    for (int i = 0; i < 2; ++i) {
        auto* edit = new QLineEdit(page);
        edit->setObjectName(QString::number(edits[i]));
        auto* unit = new QLabel(page);
        unit->setObjectName(QString::number(kVertexUnitLabels[i]));
        grid->addWidget(new QLabel(QObject::tr(names[i]), page), i, 1);
        grid->addWidget(edit, i, 2);
        grid->addWidget(unit, i, 3);
        QObject::connect(edit, &QLineEdit::textChanged, page, [this] { Changed(); });
    }
    QObject::connect(vertices, &QListWidget::currentRowChanged, page, [this] { OnVertexSelected(); });
}

void CPolyPositionPage::DoDataExchange(plat::DataExchange* dx)
{
    auto* x = Item<QLineEdit>(kVertexX);
    auto* y = Item<QLineEdit>(kVertexY);
    // Loading is left to ShowVertex, which fills the edits itself; with no vertices there is
    // nowhere to put the values.
    if (!dx->m_bSaveAndValidate || m_vertices.empty()) return;
    double values[2] = {};
    ExchangeDouble(dx, x, values[0]);
    ExchangeDouble(dx, y, values[1]);
    // The vertex takes the typed values before they are checked, so a refused value stays
    // visible until it is corrected. A text left as shown keeps its value: read back and
    // truncated it may come out a thousandth lower.
    m_current = CurrentVertex();
    // On a selection change m_current still names the vertex being left, since ShowVertex moves it
    // only afterwards.
    auto& [vertexX, vertexY] = m_vertices[static_cast<size_t>(m_current)];
    const auto take = [](const QLineEdit* edit, double value, int32_t& stored) {
        // With 1001 stored, its unchanged text leaves it at 1001, while a typed 2.5 stores 2500
        // and a typed 2.0019 is cut to 2001.
        if (edit->text() != ThousandthsText(stored)) stored = static_cast<int32_t>(std::trunc(value * 1000));
    };
    take(x, values[0], vertexX);
    take(y, values[1], vertexY);
    ValidateLength(dx, values[0], m_min, m_max, m_unit);
    ValidateLength(dx, values[1], m_min, m_max, m_unit);
}

void CPolyPositionPage::OnShowPage()
{
    for (int id : kVertexUnitLabels) Item<QLabel>(id)->setText(QString::fromStdString(UnitLabel(m_unit)));
    auto* list = Item<QListWidget>(kVertexList);
    {
        // Without the block, clearing and reselecting could run OnVertexSelected, which would save
        // edits not yet filled for this object into m_vertices.
        const QSignalBlocker block(list);
        list->clear();
        const std::string format = DesignerString(kVertexNameFormat);
        for (size_t i = 0; i < m_vertices.size(); ++i)
            list->addItem(QString::fromStdString(VertexName(format, static_cast<int>(i) + 1)));
        m_current = CurrentVertex();
        list->setCurrentRow(m_current);
    }
    // The blocked signals started no selection handling, so the edits are filled by hand.
    ShowVertex();
    if (m_single) {
        list->setFocus();
        return;
    }
    // Without m_single the vertices can be seen but neither edited nor picked.
    for (int id : {kVertexX, kVertexY}) Item<QLineEdit>(id)->setEnabled(false);
    for (int id : kVertexUnitLabels) Item<QLabel>(id)->setEnabled(false);
    list->setEnabled(false);
}

void CPolyPositionPage::ShowVertex()
{
    auto* list = Item<QListWidget>(kVertexList);
    if (m_vertices.empty()) return;
    // With no row selected currentRow is -1 and the kept index stands in; the second call brings a
    // row outside m_vertices back to 0.
    m_current = list->currentRow() >= 0 ? list->currentRow() : CurrentVertex();
    m_current = CurrentVertex();
    const auto& [x, y] = m_vertices[static_cast<size_t>(m_current)];
    Item<QLineEdit>(kVertexX)->setText(ThousandthsText(x));
    Item<QLineEdit>(kVertexY)->setText(ThousandthsText(y));
}

void CPolyPositionPage::OnVertexSelected()
{
    auto* list = Item<QListWidget>(kVertexList);
    // Read before UpdateData, so the user's choice is known whatever happens to the list during
    // the exchange.
    const int selected = list->currentRow();
    // The vertex being left is saved first. If its values are refused the selection goes back to
    // it, with signals blocked so that the move does not enter this handler again.
    if (!UpdateData(true)) {
        const QSignalBlocker block(list);
        list->setCurrentRow(m_current);
    } else if (selected >= 0) {
        const QSignalBlocker block(list);
        list->setCurrentRow(selected);
    }
    // After a refusal this shows an out-of-range value again, because DoDataExchange stored it
    // before checking; otherwise it moves m_current to the new row.
    ShowVertex();
}
