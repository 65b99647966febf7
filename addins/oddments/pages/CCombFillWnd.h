#pragma once
// The fill-in window of a comb: laid over the comb in the view, it shows the comb with the
// value being typed spread over its cells, and takes the keys of the cell with the caret.
// When it goes, it writes the value to the field, and only when the value changed.

#include "addins/oddments/comb/CombFillEditor.h"
#include "document/api/IFileComponent.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/ui/Window.h"

#include <optional>
#include <string>
#include <vector>

class CCombKind;

class CCombFillWnd : public plat::Window {
public:
    explicit CCombFillWnd(CCombKind& owner) : m_owner(owner) {}
    ~CCombFillWnd() override;

    // What the comb gives the window before creating it: the cells as they lie on the page,
    // the value, each cell's text area in client pixels, the text format, the host that takes
    // the value, the document and its zoom, and the comb's top-left corner on the page.
    struct Setup {
        CombCells cells;
        std::string value;
        std::vector<plat::Rect> cellRects;
        TextFormat format;
        IUnknown* hostObject = nullptr;
        IFileComponent* document = nullptr;
        double zoom = 1.0;
        plat::Point combTopLeft;
    };
    void Prepare(Setup setup);
    // The part of the value cell index shows; empty before Prepare.
    std::string GetCellText(int index) const;
    const CombFillEditor* Editor() const { return m_editor ? &*m_editor : nullptr; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // The caret's x in client pixels at pos of the current cell, where the comb's aligned
    // text puts it; dc has the window's font selected.
    int CaretX(const plat::DeviceContext& dc, int pos) const;
    // The painting when the comb's own painter cannot: fills, borders and texts of the cells.
    void PaintCellsItself(plat::DeviceContext* dc);
    void DrawFocusMarks(plat::DeviceContext* dc);
    bool OnCharacter(char32_t character);
    bool OnKey(plat::WPARAM key);
    void OnClick(plat::Point point);
    void WriteBack();

    CCombKind& m_owner;
    std::optional<CombFillEditor> m_editor;
    std::string m_openedText;
    std::vector<plat::Rect> m_cellRects;
    CombCells m_cellsLogical; // the cells relative to the comb's top-left corner
    TextFormat m_textFormat;
    plat::Font m_font; // the text format's font at the view's zoom, in pixels
    plat::ComPtr<IFileComponent> m_document;
    IUnknown* m_hostObject = nullptr; // the host owns the comb: no reference
    bool m_focused = false;
};
