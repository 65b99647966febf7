#pragma once
// The add-in object bar's type window: the object types of one add-in library as tool-bar
// buttons with their icons and names. Types that do not fit are reached through a more
// button; a type with variants gets a drop-down arrow whose menu picks the variant.
// Picking a type posts FVM_SETEXTERNALTYPE with the window's tool record to the view.

#include "designer/shell/CExternalObjWndMenus.h"
#include "platform/com/ComBase.h"
#include "platform/ui/Window.h"
#include "resources/panelry/api/CommandIds.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
struct IAnnexlib;

// What FVM_SETEXTERNALTYPE carries: the library and the picked type, then a word that stays 0.
struct ExternalToolRecord {
    GUID library{};
    GUID type{};
    int32_t reserved = 0;
};
static_assert(sizeof(ExternalToolRecord) == 36);

class CExternalObjWnd : public plat::Window {
public:
    static constexpr int kTypeBarId = 1000;
    static constexpr int kMoreBarId = 0xE800;
    static constexpr unsigned kFirstTypeCommand = ID_ADDIN_TYPE_FIRST;
    static constexpr unsigned kLastTypeCommand = ID_ADDIN_TYPE_LAST;
    static constexpr unsigned kMoreCommand = ID_ADDIN_BAR_MORE;
    static constexpr int kMoreWidth = 15;

    CExternalObjWnd();
    ~CExternalObjWnd() override;

    // The component asked for types, names and icons; the designer's when none is set.
    void SetAnnexlib(IAnnexlib* annex) { m_annex = annex; }
    // The window that gets FVM_SETEXTERNALTYPE: the active view, null when there is none.
    void SetViewLookup(std::function<plat::HWND()> lookup) { m_viewLookup = std::move(lookup); }

    // Shows the types of library (type count from the component) and lays them out.
    void ShowLibrary(const GUID& library);
    const GUID& Library() const { return m_toolRecord.library; }
    int TypeCount() const { return m_typeCount; }
    int VisibleCount() const { return m_visibleCount; }
    int CurrentType() const { return m_currentType; }
    const ExternalToolRecord& ToolRecord() const { return m_toolRecord; }

    // The button of type index: its action, its data (variants << 16 | current variant).
    QAction* TypeButton(int index) const;
    uint32_t ButtonData(int index) const;
    QToolBar* TypeBar() const { return m_typeBar; }
    QToolBar* MoreBar() const { return m_moreBar; }
    const QImage& ButtonImages() const { return m_images; }

    // Picks type index as the view's add-in creation tool.
    void PickType(int index);
    // Marks type index as the current one without telling the view; -1 (or any index that
    // is no type) marks none, as when the creation tool has finished.
    void SetCurrentType(int index);
    // The type buttons and the more button, for the frame's enabling and check marks.
    const std::vector<QAction*>& TypeActions() const { return m_typeActions; }
    // The variant menu of a type, and the choice of variant (command variant + 1) from it.
    CExtObjCreateTypeMenu VariantMenu(int index) const;
    void ChooseVariant(int index, int variant);
    // The more menu (from the first type that does not fit) and the choice of its entry.
    CExtObjItemMenu MoreMenu() const;
    void ChooseMoreEntry(const CExtObjMenuItemInfo& entry);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    IAnnexlib* Annex() const;
    bool CreateBars();
    void Rebuild();
    void DrawButtonImages();
    void Layout();
    GUID TypeId(int index) const;
    std::string TypeName(const GUID& type) const;
    std::string VariantName(const GUID& type, int variant) const;
    // A type's 16 x 15 icon in variant over background (0xBBGGRR, -1 the button face).
    QImage Icon(const GUID& type, int variant, COLORREF background) const;
    // Fills menu with rows, each with its icon, at least itemWidth wide.
    void FillMenu(QMenu* menu, const std::vector<ExtObjMenuRow>& rows, int itemWidth) const;
    // Sets the variant in the button's data, its tool tip, the images and the component,
    // then posts the type's command to the window.
    void ApplyVariant(int index, int variant);
    // Gives a type's button its variant menu on the drop-down arrow.
    void AddVariantDropDown(int index);
    // Runs the more menu below the more tool bar.
    void OnMore();

    IAnnexlib* m_annex = nullptr;
    std::function<plat::HWND()> m_viewLookup;
    QToolBar* m_typeBar = nullptr;
    QToolBar* m_moreBar = nullptr;
    std::vector<QAction*> m_typeActions;
    std::vector<uint32_t> m_buttonData;
    int m_typeCount = 0;
    int m_currentType = -1;
    int m_visibleCount = 0;
    QImage m_images;
    ExternalToolRecord m_toolRecord;
};
