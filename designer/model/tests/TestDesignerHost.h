/*
 * Replaces the registered designer host for as long as the object lives and puts the former one
 * back afterwards. Code under test reaches it through GetDesignerHost, and its answers come
 * straight from the public fields, so a test can change them at any moment. Two fields also carry
 * results back: the guide line colour that was set and the number of frame redraws asked for.
 * Hosts may be nested, but must be destroyed in reverse order, or an outdated pointer is
 * registered again.
 */
#pragma once
// A designer host for tests of the pages and the view without the application: it answers
// with the values a test sets and is registered while it exists.

#include "designer/model/DesignerHost.h"
#include "designer/model/PanelryLibrary.h"

class TestDesignerHost final : public DesignerHost {
public:
    TestDesignerHost() : m_previous(GetDesignerHost()) { SetDesignerHost(this); }
    ~TestDesignerHost() { SetDesignerHost(m_previous); }
    // A copy would restore the previous host a second time when it is destroyed.
    TestDesignerHost(const TestDesignerHost&) = delete;
    TestDesignerHost& operator=(const TestDesignerHost&) = delete;

    // Not loaded: callers use their own copy of the resource library.
    const PanelryLibrary& Panelry() const override { return m_panelry; }
    IAnnexlib* AddInLibrary() const override { return addIns; }
    IUnknown* UtilityComponent() const override { return utility; }
    bool HasDataExchange() const override { return dataExchange; }
    bool HasExportFilters() const override { return exportFilters; }
    std::vector<VlxPageEntry> PageSets() const override { return pageSets; }
    std::string HelpFolder() const override { return helpFolder; }
    std::string DocumentFolder() const override { return documentFolder; }
    bool FlatToolBars() const override { return flatToolBars; }
    bool ClickMode() const override { return clickMode; }
    COLORREF GuideLineColour() const override { return guideLineColour; }
    void SetGuideLineColour(COLORREF colour) override { guideLineColour = colour; }
    bool RedrawAllFrames() override
    {
        ++framesRedrawn;
        return true;
    }
    // While activeView is null every view counts as active; once it is set, that one alone does.
    bool IsActiveView(plat::HWND view) const override { return !activeView || view == activeView; }
    bool ObjectBarEditingLabel() const override { return editingLabel; }

    // These two are plain pointers that this class never releases, so the test must keep what they
    // point to alive.
    IAnnexlib* addIns = nullptr;
    IUnknown* utility = nullptr;
    bool dataExchange = false;
    bool exportFilters = false;
    std::vector<VlxPageEntry> pageSets;
    std::string helpFolder;
    std::string documentFolder;
    bool flatToolBars = true;
    bool clickMode = false;
    COLORREF guideLineColour = 0xFF8040;
    int framesRedrawn = 0;
    plat::HWND activeView = nullptr;
    bool editingLabel = false;

private:
    DesignerHost* m_previous;
    PanelryLibrary m_panelry;
};
