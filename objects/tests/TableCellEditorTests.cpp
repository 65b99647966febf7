// The editor a table cell or a field opens in fill-in, on a real form document shown in a
// view: it lies inside the lines round its cell (or the field's frame) at every zoom and in
// every column, the view's picture keeps every line dark while it is open, and the picture
// is the same again once it closes. A combo box opens a window of its own over its text,
// in a column of the table and as a field; it keeps inside the lines the same way.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/DCState.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/gdi/DeviceContext.h"
#include "objects/tests/FormPageDocument.h"
#include "platform/tests/ScrollingView.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace formtest {
namespace {

constexpr LONG kTableId = 1;
constexpr LONG kInch = 1270;
// The table: a label row and two data rows, each 300 units tall, of four columns, the last
// a combo box; below it a field and a combo box field.
constexpr plat::Rect kTable{500, 500, 4100, 1400};
constexpr LONG kRowHeight = 300;
constexpr LONG kColumns = 4;
constexpr plat::Rect kField{500, 2000, 3500, 2500};
constexpr plat::Rect kComboField{500, 2700, 3500, 3200};
// Wide enough for the table at 200 %: the view never scrolls to show an editor.
constexpr int kWideView = 900;
constexpr int kTallView = 600;

// A fill-in view as the controls are: it paints the document's page and closes the open
// editor when the document asks it to end editing.
class FillInView : public ScrollingView {
public:
    IFileComponent* doc = nullptr;

protected:
    void OnPaint(QPainter& painter, const plat::Rect& update) override
    {
        painter.fillRect(update.left, update.top, update.Width(), update.Height(), Qt::white);
        auto dc = plat::DeviceContext::ForPainter(&painter);
        DCState saved;
        if (FAILED(doc->PrepareViewDC(dc.get(), &saved))) return;
        const plat::Rect everything(-32767, -32767, 32767, 32767);
        doc->DrawPage(dc.get(), &everything);
        doc->RestoreViewDC(dc.get(), &saved);
    }
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override
    {
        if (message != FVM_ENDEDIT) return ScrollingView::WindowProc(message, wParam, lParam);
        plat::HWND edit = nullptr;
        doc->GetEditWindow(&edit);
        if (edit && plat::IsWindow(edit)) plat::SendMessage(edit, plat::WM_CLOSE, 0, 0);
        doc->SetEditWindow(nullptr);
        return 0;
    }
};

bool Dark(QRgb pixel) { return qGray(pixel) < 128; }

class TableCellEditor : public ::testing::Test {
public:
    void SetUp() override
    {
        FormPageDocument form;
        MakeFormPageDocument(form, view, kWideView, kTallView, 85 * kInch / 10, 11 * kInch);
        if (HasFatalFailure()) return;
        doc = form.doc;
        view.doc = doc.Get();
        AddTable(form.layer);
        field = AddField(form.layer, kKindEdit, kTableId + 1, kField);
        comboField = AddField(form.layer, kKindCombo, kTableId + 2, kComboField);
        ASSERT_EQ(form.records->Open(kDBStateOpen), S_OK);
        ASSERT_EQ(form.records->InsertRecordSet(-1), S_OK);
        ASSERT_EQ(form.records->InsertRows(0, 2), S_OK);
        doc->SetWorkingMode(1);
    }
    void TearDown() override
    {
        if (!doc) return;
        view.SendMessage(FVM_ENDEDIT, 0, 0);
        Settle();
        doc->SetViewWindow(nullptr);
        doc->ClearDocument();
        view.DestroyWindow();
    }

    void AddTable(CVlxLayerBase* layer)
    {
        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(doc->CreateObject(&object, kKindTable), S_OK);
        tableObject = object;
        object->Core()->SetId(kTableId);
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        object->Core()->QueryInterface(IID_ITableObject, table.PutVoid());
        ASSERT_EQ(table->InitCells(), S_OK);
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.rows = 2;
        format.rowHeight = kRowHeight;
        format.labelHeight = kRowHeight;
        format.labelRowShown = 1;
        table->SetTableFormat(&format);
        const plat::Rect labels{kTable.left, kTable.top, kTable.right, kTable.top + kRowHeight};
        const plat::Rect fields{kTable.left, labels.bottom, kTable.right, labels.bottom + kRowHeight};
        table->SetCellRect(table->GetLabelRoot(), &labels);
        table->VisitCells(table->GetLabelRoot(), &labels);
        table->SetCellRect(table->GetFieldRoot(), &fields);
        table->VisitCells(table->GetFieldRoot(), &fields);
        ASSERT_TRUE(table->SplitCell(table->GetLabelRoot(), kColumns, FALSE, TRUE));
        ASSERT_TRUE(table->SplitCell(table->GetFieldRoot(), kColumns, TRUE, TRUE));
        MakeLastColumnCombo(layer);
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&kTable);
        table->AssignCellKeys();
        object->DrawObject()->RegisterField();
    }

    // The last column shows a combo box in place of its edit field, as converting its cell
    // in the designer leaves it.
    void MakeLastColumnCombo(CVlxLayerBase* layer)
    {
        CVlxTableCell* cell = table->GetFieldRoot();
        for (LONG column = 0; column < kColumns; ++column) cell = table->GetNextLabelCell(cell, TRUE);
        ASSERT_NE(cell, nullptr);
        CVlxObjectBase* edit = table->GetCellObject(cell);
        ASSERT_NE(edit, nullptr);
        CVlxObjectBase* combo = nullptr;
        ASSERT_EQ(doc->CreateObject(&combo, kKindCombo), S_OK);
        combo->Core()->SetId(edit->Core()->GetId());
        combo->Core()->SetTitle(edit->Core()->GetTitle());
        combo->Core()->SetParentTableId(kTableId);
        combo->Core()->SetLayer(layer);
        plat::Rect rect;
        table->GetCellRect(cell, &rect);
        plat::ComPtr<IRectStyle> style;
        combo->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&rect);
        VlxObjectList& cellObjects = *table->GetCellObjectList();
        std::replace(cellObjects.begin(), cellObjects.end(), edit, combo);
        table->SetCellObject(cell, combo);
        delete edit;
    }

    // A field of kind, framed on every side below the table.
    CVlxObjectBase* AddField(CVlxLayerBase* layer, LONG kind, LONG id, const plat::Rect& where)
    {
        CVlxObjectBase* made = nullptr;
        EXPECT_EQ(doc->CreateObject(&made, kind), S_OK);
        if (!made) return nullptr;
        made->Core()->SetId(id);
        made->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(made);
        plat::ComPtr<IRectStyle> style;
        made->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        RectData data;
        style->GetRectData(&data);
        data.rect = {where.left, where.top, where.right, where.bottom};
        data.rect.sides = kAllSides;
        style->SetRectData(&data);
        made->DrawObject()->RegisterField();
        return made;
    }

    // Closed editors are deleted and what they posted is handled.
    static void Settle()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // What the screen shows of the view: the page and the editor over it.
    QImage Shown() const { return view.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    QWidget* Editor() const
    {
        plat::HWND edit = nullptr;
        doc->GetEditWindow(&edit);
        return edit && plat::IsWindow(edit) ? plat::WidgetFromHandle(edit) : nullptr;
    }
    // The open cell's rectangle in view pixels, in its row.
    plat::Rect OpenCellPixels() const
    {
        LONG tableId = 0, cellId = 0;
        doc->GetFocusField(&tableId, &cellId);
        CVlxObjectBase* cellField = table->GetCellObjectById(cellId);
        if (!cellField) return {};
        plat::ComPtr<IRectStyle> style;
        cellField->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        plat::Rect rect;
        style->GetRect(&rect);
        return Pixels(rect.Offsetted(0, table->GetCurrentCell() * kRowHeight));
    }
    // A document rectangle in view pixels.
    plat::Rect Pixels(const plat::Rect& rect) const
    {
        LONG corners[4] = {rect.left, rect.top, rect.right, rect.bottom};
        doc->DocToClient(&corners[0], &corners[1]);
        doc->DocToClient(&corners[2], &corners[3]);
        return {corners[0], corners[1], corners[2], corners[3]};
    }
    // The view pixels round a document rectangle, with the lines along its edges.
    QRect Around(const plat::Rect& rect) const
    {
        const plat::Rect pixels = Pixels(rect);
        return QRect(QPoint(pixels.left - 3, pixels.top - 3), QPoint(pixels.right + 3, pixels.bottom + 3));
    }

    plat::ComPtr<IFileComponent> doc;
    plat::ComPtr<ITableObject> table;
    CVlxObjectBase* tableObject = nullptr;
    CVlxObjectBase* field = nullptr;
    CVlxObjectBase* comboField = nullptr;
    FillInView view;
};

// The inside of a cell as a picture shows it: from its centre out to the first dark pixel
// of its lines each way.
QRect InsideLines(const QImage& image, QPoint centre)
{
    int left = centre.x(), right = centre.x(), top = centre.y(), bottom = centre.y();
    while (left > 0 && !Dark(image.pixel(left - 1, centre.y()))) --left;
    while (right + 1 < image.width() && !Dark(image.pixel(right + 1, centre.y()))) ++right;
    while (top > 0 && !Dark(image.pixel(centre.x(), top - 1))) --top;
    while (bottom + 1 < image.height() && !Dark(image.pixel(centre.x(), bottom + 1))) ++bottom;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Pixels dark in before that are not dark in after, within area.
std::vector<QPoint> LostDarkPixels(const QImage& before, const QImage& after, const QRect& area)
{
    std::vector<QPoint> lost;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Dark(before.pixel(x, y)) && !Dark(after.pixel(x, y))) lost.emplace_back(x, y);
    return lost;
}

std::string Describe(const std::vector<QPoint>& points)
{
    std::string text = std::to_string(points.size()) + " pixels, first";
    for (size_t i = 0; i < points.size() && i < 4; ++i)
        text += " (" + std::to_string(points[i].x()) + "," + std::to_string(points[i].y()) + ")";
    return text;
}

std::string Describe(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The open editor lies inside the lines round the host at hostPixels, as the picture of
// the closed form shows them, and covers the host's centre; every dark pixel of area in
// that picture is still dark with the editor open.
void ExpectInsideItsLines(const TableCellEditor& form, const QImage& closed, const plat::Rect& hostPixels,
                          const QRect& area)
{
    QWidget* editor = form.Editor();
    ASSERT_NE(editor, nullptr);
    const QRect placed(editor->mapTo(form.view.GetWidget(), QPoint(0, 0)), editor->size());
    const QPoint centre((hostPixels.left + hostPixels.right) / 2, (hostPixels.top + hostPixels.bottom) / 2);
    const QRect inside = InsideLines(closed, centre);
    EXPECT_TRUE(inside.contains(placed)) << "editor " << Describe(placed) << ", inside the lines " << Describe(inside);
    EXPECT_TRUE(placed.contains(centre)) << "editor " << Describe(placed) << " off its host";
    const std::vector<QPoint> lost = LostDarkPixels(closed, form.Shown(), area);
    EXPECT_TRUE(lost.empty()) << "lines lost while the editor is open: " << Describe(lost);
}

// Closing the editor brings back the picture of the closed form.
void ExpectWholeAfterClosing(TableCellEditor& form, const QImage& closed, const QRect& area)
{
    form.view.SendMessage(FVM_ENDEDIT, 0, 0);
    TableCellEditor::Settle();
    const QImage after = form.Shown();
    const std::vector<QPoint> lost = LostDarkPixels(closed, after, area);
    EXPECT_TRUE(lost.empty()) << "lines lost after the editor closed: " << Describe(lost);
    const std::vector<QPoint> added = LostDarkPixels(after, closed, area);
    EXPECT_TRUE(added.empty()) << "dark after the editor closed: " << Describe(added);
}

// Tab through the data cells, as the fill-in does: the four columns of the first row (the
// last a combo box), then the first column of the second, at zooms whose text margins are
// less and more than the frame an editor has round its text.
TEST_F(TableCellEditor, AnOpenCellKeepsInsideItsLinesAndEveryLineShows)
{
    for (const double zoom : {0.75, 1.0, 2.0}) {
        SCOPED_TRACE("zoom " + std::to_string(zoom));
        table->SetCurrentCell(-1);
        doc->SetZoom(0, zoom);
        Settle();
        const QImage closed = Shown();
        const QRect area = Around(kTable);
        for (const char* cell : {"row 1, column 1", "row 1, column 2", "row 1, column 3", "row 1, column 4 (combo box)",
                                 "row 2, column 1"}) {
            SCOPED_TRACE(cell);
            tableObject->DrawObject()->ToggleFillIn(TRUE);
            Settle();
            ExpectInsideItsLines(*this, closed, OpenCellPixels(), area);
        }
        ExpectWholeAfterClosing(*this, closed, area);
    }
}

// A field on its own, and a combo box field, keep inside their frames the same way.
TEST_F(TableCellEditor, AnOpenFieldKeepsInsideItsFrame)
{
    const std::pair<const char*, double> cases[] = {
        {"field", 0.75}, {"field", 1.0}, {"combo box", 0.75}, {"combo box", 1.0}, {"combo box", 2.0}};
    for (const auto& [kind, zoom] : cases) {
        SCOPED_TRACE(std::string(kind) + " at zoom " + std::to_string(zoom));
        const bool combo = std::string(kind) == "combo box";
        const plat::Rect& where = combo ? kComboField : kField;
        doc->SetZoom(0, zoom);
        Settle();
        const QImage closed = Shown();
        const QRect area = Around(where);
        ASSERT_TRUE((combo ? comboField : field)->CreateFillWindow());
        Settle();
        ExpectInsideItsLines(*this, closed, Pixels(where), area);
        ExpectWholeAfterClosing(*this, closed, area);
    }
}

} // namespace
} // namespace formtest
