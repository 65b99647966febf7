/*
 * Lets code that knows only DesignerHost reach the application without including its headers. The
 * class holds just a reference, so a forward declaration of the application is enough here.
 */
#pragma once
// The running application's answers to the designer's pages and view: its components,
// options and frames.

#include "designer/model/DesignerHost.h"

class CVellumixApp;

class AppDesignerHost final : public DesignerHost {
public:
    explicit AppDesignerHost(CVellumixApp& app) : m_app(app) {}

    const PanelryLibrary& Panelry() const override;
    IAnnexlib* AddInLibrary() const override;
    IUnknown* UtilityComponent() const override;
    bool HasDataExchange() const override;
    bool HasExportFilters() const override;
    std::vector<VlxPageEntry> PageSets() const override;
    std::string HelpFolder() const override;
    std::string DocumentFolder() const override;
    bool FlatToolBars() const override;
    bool ClickMode() const override;
    COLORREF GuideLineColour() const override;
    void SetGuideLineColour(COLORREF colour) override;
    bool RedrawAllFrames() override;
    bool IsActiveView(plat::HWND view) const override;
    bool ObjectBarEditingLabel() const override;

private:
    // Not owned: the application must outlive this host. Being a reference, it also lets const
    // methods call the application's non-const ones.
    CVellumixApp& m_app;
};
