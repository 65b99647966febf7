#pragma once
// The running designer with add-in objects drawn by the mouse from the add-in bar: the grid
// lets objects end where the mouse lets go, and the helpers turn document units into view
// pixels, draw a type, click the empty page and picture the view.

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <QMouseEvent>

#include <vector>

class AddInDrawingFixture : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
    }
    void TearDown() override
    {
        plat::SetModalHook({});
        DesignerAppFixture::TearDown();
    }

    plat::Point ClientOf(plat::Point doc) const
    {
        Doc()->DocToClient(&doc.x, &doc.y);
        return doc;
    }
    // A rectangle in document units in view pixels.
    QRect ClientRectOf(const plat::Rect& doc) const
    {
        const plat::Point topLeft = ClientOf(doc.TopLeft());
        const plat::Point bottomRight = ClientOf(doc.BottomRight());
        return QRect(QPoint(topLeft.x, topLeft.y), QPoint(bottomRight.x - 1, bottomRight.y - 1)).normalized();
    }
    // Picks the add-in bar's type button and drags from one corner to the other.
    void DrawType(int type, plat::Point from, plat::Point to)
    {
        Main()->ImportObjectBar()->TypeWindow().PickType(type);
        Settle();
        Mouse(QEvent::MouseButtonPress, from);
        Mouse(QEvent::MouseMove, {(from.x + to.x) / 2, (from.y + to.y) / 2});
        Mouse(QEvent::MouseMove, to);
        Mouse(QEvent::MouseButtonRelease, to, Qt::NoButton);
    }
    // A click on the empty page: the select tool's rubber band tracks the mouse in a loop of
    // its own, so the release waits in the queue first.
    void ClickPage(plat::Point at)
    {
        QWidget* widget = View()->GetWidget();
        const QPointF local(at.x, at.y);
        QCoreApplication::postEvent(
            widget, new QMouseEvent(QEvent::MouseButtonRelease, local, widget->mapToGlobal(local), Qt::LeftButton,
                                    Qt::NoButton, Qt::NoModifier));
        Mouse(QEvent::MouseButtonPress, at);
    }
    std::vector<CVlxObjectBase*> Objects() const
    {
        std::vector<CVlxObjectBase*> objects;
        VlxLayerList* layers = nullptr;
        if (FAILED(Doc()->GetLayerList(&layers, -1)) || !layers) return objects;
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList()) objects.push_back(object);
        return objects;
    }
    // The view as it is on the screen now, painted afresh.
    QImage ViewPicture() const
    {
        QWidget* widget = View()->GetWidget();
        widget->repaint();
        return widget->grab().toImage();
    }
};
