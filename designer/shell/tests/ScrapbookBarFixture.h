#pragma once
// The scrapbook bar over a real scrapbook collection in a fresh folder, in a frame window
// beside a form view that stands for the main frame's active view.

#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "platform/ui/WindowApi.h"
#include "services/scrapbook/api/testing/ScrapbookFixture.h"

#include <QApplication>
#include <QComboBox>

#include <functional>
#include <memory>
#include <vector>

class ScrapbookBarTest : public ScrapbookTest {
protected:
    static constexpr int kBarHeight = 500;

    void SetUp() override
    {
        ScrapbookTest::SetUp();
        ASSERT_TRUE(m_doc.OnNewDocument());
        ASSERT_TRUE(m_frame.Create("frame", plat::WS_VISIBLE, plat::Rect(0, 0, 900, kBarHeight), nullptr));
        m_view = std::make_unique<CVellumixView>(m_doc);
        ASSERT_TRUE(m_view->CreateView(m_frame.GetWidget(), nullptr));
        plat::MoveWindow(m_view->GetSafeHwnd(), 200, 0, 600, kBarHeight, FALSE);
        m_view->SetZoom(0, 1.0);
        m_view->OnInitialUpdate();
        collection->QueryInterface(IID_IDispatch, m_dispatch.PutVoid());
        m_driver.Attach(m_dispatch.Get());
    }
    void TearDown() override
    {
        if (m_view) m_view->Selection().RemoveAll(FALSE);
        m_bar.reset();
        m_view.reset();
        m_frame.DestroyWindow();
        ScrapbookTest::TearDown();
    }

    // Makes the bar after the scrapbooks in names exist; false when creation failed.
    void MakeBar(std::initializer_list<const char*> names = {})
    {
        MakeLibs(names);
        ScrapbookBarHost host;
        host.collection = &m_driver;
        host.columns = &m_columns;
        host.currentLib = &m_currentLib;
        host.activeView = [this] { return m_view.get(); };
        host.dropScrap = [this](CVellumixView&, VlxObjectList* objects, plat::Point at, const plat::Rect& bounds) {
            m_drops.push_back({objects, at, bounds});
        };
        host.dragScrap = [this](CScrapBookWnd&, const VlxObjectList* objects, const plat::Rect& bounds) {
            if (m_onDrag) m_onDrag(objects, bounds);
        };
        m_bar = std::make_unique<CScrapbookBar>(host);
        ASSERT_TRUE(m_bar->Create("Scrapbook", plat::WS_CHILD | plat::WS_VISIBLE,
                                  plat::Rect(0, 0, m_bar->BarWidth(), kBarHeight), m_frame.GetSafeHwnd(),
                                  CScrapbookBar::kBarId));
        plat::MoveWindow(m_bar->GetSafeHwnd(), 0, 0, m_bar->BarWidth(), kBarHeight, TRUE);
        QApplication::processEvents();
    }
    // Adds count scraps named "s0", "s1"... to scrapbook lib, then refills the bar.
    void AddScraps(LONG lib, int count)
    {
        for (int i = 0; i < count; ++i) AddShapesScrap(collection->ScrapLib(lib), "s" + std::to_string(i));
        m_bar->FillCombo();
    }
    // The scrap window's client height set to height, and its scroll state kept.
    void SetWindowHeight(int height)
    {
        plat::MoveWindow(Wnd().GetSafeHwnd(), 0, 40, 2 * CScrapBookWnd::kCellWidth, height, FALSE);
        Wnd().UpdateScrollState(false);
    }
    plat::SCROLLINFO Scroll()
    {
        plat::SCROLLINFO info;
        info.fMask = plat::SIF_ALL;
        m_bar->ScrollBar().GetScrollInfo(&info);
        return info;
    }
    CScrapBookWnd& Wnd() { return m_bar->ScrapWindow(); }
    QStringList ComboItems() const
    {
        QStringList items;
        for (int i = 0; i < m_bar->Combo()->count(); ++i) items << m_bar->Combo()->itemText(i);
        return items;
    }
    static plat::LPARAM At(int x, int y) { return plat::MAKELPARAM(uint16_t(x), uint16_t(y)); }

    struct Drop {
        VlxObjectList* objects;
        plat::Point at;
        plat::Rect bounds;
    };

    CVellumixDoc m_doc;
    plat::Window m_frame;
    std::unique_ptr<CVellumixView> m_view;
    plat::ComPtr<IDispatch> m_dispatch;
    plat::DispatchDriver m_driver;
    int m_columns = 2;
    std::string m_currentLib;
    std::vector<Drop> m_drops;
    // Runs while a scrap is being dragged out of the grid (the drag itself needs a display).
    std::function<void(const VlxObjectList*, const plat::Rect&)> m_onDrag;
    std::unique_ptr<CScrapbookBar> m_bar;
};
