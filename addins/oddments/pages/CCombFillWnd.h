#pragma once
// The fill-in window of a comb: laid over the comb in the view, it shows the comb with the
// value being typed spread over its cells, and takes the keys of the cell with the caret.
// When it goes, it writes the value to the field, and only when the value changed.

#include "addins/oddments/comb/CombFillEditor.h"
#include "objects/api/TextFormat.h"
#include "platform/ui/Window.h"

#include <optional>
#include <string>
#include <vector>

class CCombKind;

class CCombFillWnd : public plat::Window {
public:
    explicit CCombFillWnd(CCombKind& owner) : m_owner(owner) {}
    ~CCombFillWnd() override;

    // What the comb gives the window before creating it: the cells, the value, each cell's
    // text area in client pixels, the text format and the host that takes the value.
    void Prepare(const CombCells& cells, const std::string& value, std::vector<plat::Rect> cellRects,
                 const TextFormat& format, IUnknown* hostObject);
    // The part of the value cell index shows; empty before Prepare.
    std::string GetCellText(int index) const;
    const CombFillEditor* Editor() const { return m_editor ? &*m_editor : nullptr; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    bool OnCharacter(char32_t character);
    bool OnKey(plat::WPARAM key);
    void OnClick(plat::Point point);
    void WriteBack();

    CCombKind& m_owner;
    std::optional<CombFillEditor> m_editor;
    std::string m_openedText;
    std::vector<plat::Rect> m_cellRects;
    TextFormat m_textFormat;
    IUnknown* m_hostObject = nullptr; // the host owns the comb: no reference
    bool m_focused = false;
};
