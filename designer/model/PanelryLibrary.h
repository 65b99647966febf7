#pragma once
// The designer resource library, loaded by name from the folder of the system's libraries and
// kept loaded for the run: strings, menus, accelerators, tool bars and pictures by id.

#include "platform/ui/Cursor.h"
#include "resources/panelry/api/PanelryResources.h"

#include <QPixmap>
#include <map>
#include <span>
#include <string>

class PanelryLibrary {
public:
    PanelryLibrary() = default;
    ~PanelryLibrary();
    PanelryLibrary(const PanelryLibrary&) = delete;
    PanelryLibrary& operator=(const PanelryLibrary&) = delete;

    // The library's path beside the platform library.
    static std::string LibraryPath();
    bool Load();
    bool IsLoaded() const { return m_handle != nullptr; }

    // Empty for an unknown id or without the library.
    std::string String(unsigned id) const;
    std::span<const PanelryMenuItem> Menu(unsigned id) const;
    std::span<const PanelryAccelerator> Accelerators(unsigned id) const;
    const PanelryToolBar* ToolBar(unsigned id) const;
    // The picture with its colour key made transparent; null when there is none.
    QPixmap Picture(unsigned kind, unsigned id) const;
    // The cursor with its hot spot, made once and kept for the run; null when there is none.
    plat::HCURSOR Cursor(unsigned id) const;

private:
    void* m_handle = nullptr;
    PanelryLoadStringFn m_loadString = nullptr;
    PanelryGetMenuFn m_getMenu = nullptr;
    PanelryGetAcceleratorsFn m_getAccelerators = nullptr;
    PanelryGetToolBarFn m_getToolBar = nullptr;
    PanelryGetPictureFn m_getPicture = nullptr;
    mutable std::map<unsigned, plat::HCURSOR> m_cursors;
};
