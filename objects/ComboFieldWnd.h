#pragma once
// The window a combo box field opens over itself while the form is filled in: the field's
// text (or the field's own editor when it may be typed into) and a 16-pixel drop button
// that opens a multi-column list of choices. Choosing a row copies its cells into the
// combo box and makes the value column's text the field's text.

#include "objects/ColumnComboBox.h"
#include "objects/api/ITextEditing.h"
#include "platform/ui/Window.h"

#include <cstdint>

class CComboFieldWnd : public plat::Window {
public:
    CComboFieldWnd();
    ~CComboFieldWnd() override;

    // The combo box object; its interfaces are queried from it. Not referenced: the object
    // owns this window and outlives it.
    void SetOwner(IUnknown* owner);
    // Open: called once after creation; close: called once when the window is destroyed.
    void SetOpenCallback(TextEditCallback open);
    void SetCloseCallback(TextEditCallback close);
    void SetCallbackArgs(uintptr_t first, uintptr_t second);

    // Creates the window over the rectangle in document units, as child `id` of parent.
    BOOL ComboWndCreate(LONG left, LONG top, LONG right, LONG bottom, plat::Window* parent, LONG id);

    CColumnComboBox& List() { return m_list; }
    plat::Window* EditorWindow() const { return m_editor; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    CColumnComboBox m_list;
    plat::Window* m_editor = nullptr;
    IUnknown* m_owner = nullptr;
    TextEditCallback m_open = nullptr;
    TextEditCallback m_close = nullptr;
    uintptr_t m_first = 0;
    uintptr_t m_second = 0;
};
