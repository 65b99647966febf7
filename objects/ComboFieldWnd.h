#pragma once
// The window a combo box field opens over itself while the form is filled in: the field's
// text (or the field's own editor when it may be typed into) and a 16-pixel drop button
// that opens a multi-column list of choices. Choosing a row copies its cells into the
// combo box and makes the value column's text the field's text.

#include "objects/ColumnComboBox.h"
#include "objects/api/ITextEditing.h"
#include "platform/ui/Window.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAutoFillBase;
class CRichTextWnd;
class QObject;
struct IFileComponent;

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

    // Creates the window over the rectangle in document units, as child `id` of parent,
    // cut to bounds (parent's client pixels) when given.
    BOOL ComboWndCreate(LONG left, LONG top, LONG right, LONG bottom, plat::Window* parent, LONG id,
                        const std::optional<plat::Rect>& bounds = std::nullopt);

    CColumnComboBox& List() { return m_list; }
    plat::Window* EditorWindow() const { return m_editor; }

    // The click on the window: fills the list from the field's source and drops it down, or
    // closes it when it is down.
    void ComboWndFillList();
    // The values the list offers now (its value column, row by row), read from the field's
    // source as a click would; empty when the list offers none. For the closing window: the
    // list's rows are emptied.
    std::vector<std::string> ListedValues();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    // The owner's document (no reference added), or null.
    IFileComponent* Document() const;
    // True when the field takes typed input (its binding's fill-in word).
    bool AllowsTyping() const;
    // The client area left of the drop button.
    plat::Rect TextArea() const;
    plat::Rect DropButton() const;
    void DrawFocus();
    void OnCreated();
    void OnDestroyed();
    void OnSetFocus();
    void OnListChoice();

    // Fills the list's table from the field's source, without dropping it down.
    void FillList();
    // The list's sources; each fills the list's table, widths and value column.
    void FillFromItems();
    void FillFromAutoFill();
    void FillFromTable(const CAutoFillBase& definition, const LONG* fieldKey);
    void FillFromQuery(const CAutoFillBase& definition, const LONG* fieldKey);
    void FillFromDatabase(const CAutoFillBase& definition, const LONG* fieldKey);
    // Sizes the list to its columns within the screen and drops it down.
    void DropList();

    CColumnComboBox m_list;
    plat::Window* m_editor = nullptr;
    CRichTextWnd* m_renderer = nullptr; // the owner's, when it shows the text untyped
    IUnknown* m_owner = nullptr;
    TextEditCallback m_open = nullptr;
    TextEditCallback m_close = nullptr;
    uintptr_t m_first = 0;
    uintptr_t m_second = 0;
    // Catches the keys that drop the list while the editor has the keyboard.
    std::unique_ptr<QObject> m_editorKeys;
};
