#include "common/QorSelectObject.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace plat;

// Nested guards each select for their own scope and put back exactly what they found,
// a stock object included, whatever order the scopes close in.
TEST(SelectObject, GuardsSelectForTheirScopeAndRestoreWhatWasThere)
{
    QImage image(40, 40, QImage::Format_RGB32);
    auto dc = DeviceContext::ForImage(&image);
    Pen outerPen(PS_SOLID, 1, RGB(255, 0, 0));
    Brush outerBrush(RGB(0, 255, 0));
    dc->SelectObject(&outerPen);
    dc->SelectObject(&outerBrush);
    GdiObject* hollow = GetStockObject(NULL_BRUSH);
    {
        Pen pen(PS_DASH, 1, RGB(0, 0, 255));
        const CQorSelectObject selectPen(dc.get(), &pen);
        const CQorSelectObject selectHollow(dc.get(), NULL_BRUSH);
        EXPECT_EQ(dc->GetCurrentPen(), &pen);
        EXPECT_EQ(static_cast<GdiObject*>(dc->GetCurrentBrush()), hollow);
        {
            Brush brush(RGB(0, 0, 0));
            const CQorSelectObject selectBrush(dc.get(), &brush);
            EXPECT_EQ(dc->GetCurrentBrush(), &brush);
            EXPECT_EQ(dc->GetCurrentPen(), &pen);
        }
        EXPECT_EQ(static_cast<GdiObject*>(dc->GetCurrentBrush()), hollow);
    }
    EXPECT_EQ(dc->GetCurrentPen(), &outerPen);
    EXPECT_EQ(dc->GetCurrentBrush(), &outerBrush);
}
