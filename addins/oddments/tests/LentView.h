#pragma once
// A view window of a form document that lends its creation trackers a context over a
// picture, as the designer's back-buffered view does.

#include "addins/api/IAddInLibrary.h"
#include "document/api/IFileComponent.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/ClientDC.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <QImage>

// A view window of the document that lends a context over a white picture, as the
// designer's back-buffered view does; withdrawn again when the fixture goes.
class LentView {
public:
    explicit LentView(IFileComponent* document) : m_document(document)
    {
        picture.fill(Qt::white);
        blank = picture;
        EXPECT_TRUE(m_view.Create("view", 0, plat::Rect{0, 0, picture.width(), picture.height()}, nullptr));
        Lend(true);
        m_document->SetViewWindow(&m_view);
        m_document->SetZoom(0, 1.0);
    }
    ~LentView()
    {
        Lend(false);
        m_document->SetViewWindow(nullptr);
    }
    LentView(const LentView&) = delete;
    LentView& operator=(const LentView&) = delete;

    void Lend(bool lend)
    {
        if (lend) plat::SetClientDCSource(&m_view, [this] { return plat::DeviceContext::ForImage(&picture); });
        else plat::SetClientDCSource(&m_view, {});
    }

    // The dark stretches along row y of the picture: the sides and lines a band crosses there.
    int DarkRunsInRow(int y) const
    {
        int runs = 0;
        bool inRun = false;
        for (int x = 0; x < picture.width(); ++x) {
            const bool dark = qGray(picture.pixel(x, y)) < 160;
            runs += dark && !inRun;
            inRun = dark;
        }
        return runs;
    }

    // Creates one object of kind with no context lent: the creation goes on without feedback
    // and the picture stays blank.
    void ExpectCreationWithoutContext(IAddInLibrary* library, IID kind)
    {
        Lend(false);
        LONG mode = 0;
        ASSERT_EQ(library->BeginCreate(kind, m_document, &mode), S_OK);
        CreationFeedback feedback;
        library->CreateButtonDown(20, 30, &feedback);
        library->CreateMouseMove(300, 200, &feedback);
        plat::HGLOBAL block = library->CreateFinish();
        EXPECT_NE(block, nullptr);
        plat::GlobalFree(block);
        library->EndCreate();
        EXPECT_EQ(picture, blank);
    }

    QImage picture{600, 400, QImage::Format_RGB32};
    QImage blank;

private:
    IFileComponent* m_document;
    plat::Window m_view;
};
