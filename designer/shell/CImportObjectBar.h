#pragma once
// The main frame's add-in object bar: a combo of the add-in libraries and, right of it, the
// type window with the chosen library's object types. Choosing a library tells the main
// frame (ID_INSERT_SELECT) and shows its types.

#include "designer/pages/CLibraryCombo.h"
#include "designer/shell/CExternalObjWnd.h"
#include "platform/ui/Window.h"
#include "resources/panelry/api/CommandIds.h"

#include <QFont>

#include <functional>

class CImportObjectBar : public plat::Window {
public:
    static constexpr int kBarId = 2002;
    static constexpr int kComboId = 2000;
    static constexpr int kTypeWindowId = 2001;
    static constexpr int kBarHeight = 27;
    static constexpr unsigned kLibraryChangeCommand = ID_INSERT_SELECT;

    CImportObjectBar();
    ~CImportObjectBar() override;

    // Set before Create: the component (the designer's when none), where command ID_INSERT_SELECT
    // goes, and the window that gets the picked type (the active view).
    void SetAnnexlib(IAnnexlib* annex);
    void SetCommandSink(std::function<void(unsigned)> sink) { m_commandSink = std::move(sink); }
    void SetViewLookup(std::function<plat::HWND()> lookup) { m_typeWindow.SetViewLookup(std::move(lookup)); }

    // The bar's size: the parent's width plus 4 (1600 without a parent) by 27.
    plat::Size CalcFixedLayout() const;
    // The combo's selection changed: shows the selected library unless it is shown already.
    void OnLibraryChange();

    CLibraryCombo& Libraries() { return m_combo; }
    CExternalObjWnd& TypeWindow() { return m_typeWindow; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    IAnnexlib* Annex() const;
    bool OnCreate();
    void Layout();
    int ComboRight() const;

    CLibraryCombo m_combo;
    QFont m_font;
    CExternalObjWnd m_typeWindow;
    IAnnexlib* m_annex = nullptr;
    std::function<void(unsigned)> m_commandSink;
};
