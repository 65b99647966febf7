#pragma once
// Objects of every shape on a model test document, and their extensions and geometry.

#include "common/LentPoints.h"
#include "designer/model/VlxTableObject.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/model/tests/ModelTestDocument.h"

#include <QImage>
#include <gtest/gtest.h>

#include <memory>
#include "objects/api/ILineShape.h"
#include "objects/api/IPointList.h"
#include "objects/api/ITableObject.h"

#include <vector>

// A document with its page area, a view image of the view's size and a context on it.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        document = plat::ComPtr<ModelTestDocument>::Attach(new ModelTestDocument());
        SetPageArea({0, 0, 1000, 800});
    }
    void TearDown() override
    {
        dc.reset();
        // An editor open over a label closes with the view, while its label still exists.
        document->view.DestroyWindow();
        for (CVlxObjectBase* object : *document->layer.GetObjectList()) delete object;
        document->layer.GetObjectList()->clear();
    }
    plat::DeviceContext* Canvas(int width = 1280, int height = 1024)
    {
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(0xFFFFFFFF);
        dc = plat::DeviceContext::ForImage(&image);
        return dc.get();
    }
    // The image as it stands, with the drawing so far flushed.
    QImage Snapshot()
    {
        dc.reset();
        QImage copy = image.copy();
        dc = plat::DeviceContext::ForImage(&image);
        return copy;
    }

    plat::ComPtr<ModelTestDocument> document;
    QImage image;
    std::unique_ptr<plat::DeviceContext> dc;
};

inline CVlxObjBaseEx* Ex(CVlxObjectBase* object) { return static_cast<CVlxObjBaseEx*>(object->GetExtension()); }

inline LineShapeData LineOf(CVlxObjectBase* line)
{
    LineShapeData data;
    QueryObjectInterface<ILineShape>(line, IID_ILineShape)->GetLineData(&data);
    return data;
}

inline CVlxObjectBase* MakeLine(ModelTestDocument* document, EndPointBlock ends)
{
    CVlxObjectBase* line = document->Make(kKindLine);
    LineShapeData data = LineOf(line);
    data.points = ends;
    QueryObjectInterface<ILineShape>(line, IID_ILineShape)->SetLineData(&data);
    Ex(line)->UpdatePosition();
    return line;
}

inline std::vector<plat::Point> VerticesOf(CVlxObjectBase* shape)
{
    const LentPoints lent(QueryObjectInterface<IPointList>(shape, IID_IPointList).Get());
    std::vector<plat::Point> points;
    for (int i = 0; i < lent.Count(); ++i) points.emplace_back(lent[i].x, lent[i].y);
    return points;
}

inline FrameBlock FrameOf(CVlxObjectBase* shape)
{
    PointListBlock block;
    QueryObjectInterface<IPointList>(shape, IID_IPointList)->GetPoints(&block);
    return block.frame;
}

// A polygon (or polyline) converted from a rectangle, its frame fitted.
inline CVlxObjectBase* MakeShape(ModelTestDocument* document, LONG kind, plat::Rect r)
{
    CVlxObjectBase* source = document->MakeRect(kKindRect, r, false);
    CVlxObjectBase* shape = document->Make(kind);
    Ex(shape)->CopyAttributesFrom(source);
    delete source;
    const std::vector<plat::Point> points = VerticesOf(shape);
    Ex(shape)->SetBounds(1, points[0].x, points[0].y);
    return shape;
}

inline plat::Rect RectOf(CVlxObjectBase* object)
{
    plat::ComPtr<IRectStyle> style;
    object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    plat::Rect r;
    style->GetRect(&r);
    return r;
}

// A table: a label row over (0, 0, width, 250), then data rows of 250 units under it, in a
// frame of the given height.
inline CVlxTableObject* MakeModelTable(ModelTestDocument* document, LONG width = 1000, LONG height = 3000)
{
    auto* table = static_cast<CVlxTableObject*>(document->Make(kKindTable));
    ITableObject* cells = table->TableObject();
    EXPECT_EQ(cells->InitCells(), S_OK);
    const plat::Rect labels{0, 0, width, 250};
    const plat::Rect fields{0, 250, width, 500};
    cells->SetCellRect(cells->GetLabelRoot(), &labels);
    cells->VisitCells(cells->GetLabelRoot(), &labels);
    cells->SetCellRect(cells->GetFieldRoot(), &fields);
    cells->VisitCells(cells->GetFieldRoot(), &fields);
    const plat::Rect frame{0, 0, width, height};
    table->RectStyle()->SetRect(&frame);
    table->Core()->SetPosition(0, 0, width, height);
    return table;
}
