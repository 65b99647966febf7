#pragma once
// The fill-in window of a date field, laid over the field in the view: on the left the
// date text in the host's in-place editor (or drawn, for a host that takes no typing), on
// the right a 16-pixel button. The text shows the date in the object's picture; a click
// drops down the calendar, whose chosen date becomes the text. When the window goes, its
// text is read back into the field's eight digits.

#include "addins/oddments/pages/CDateDropDown.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/Window.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class CDateKind;
class CRichTextWnd;

class CDateFillWnd : public plat::Window {
public:
    // Posted to the window by a click: drop the calendar down.
    static constexpr UINT DFM_DROPDOWN = 0x1788;
    static constexpr int kButtonWidth = 16;

    explicit CDateFillWnd(CDateKind& owner) : m_owner(owner) {}
    ~CDateFillWnd() override;

    // What an opening keeps: the host, a reference to the document and the field's text.
    void Prepare(IUnknown* host, IFileComponent* document, std::string fieldText);
    // Creates the window over the rectangle (document units) as child ctrlId of parent,
    // with the editor and the popup.
    BOOL Create(LONG left, LONG top, LONG right, LONG bottom, plat::Window* parent, UINT ctrlId);
    // A chosen date into the host's text; the popup goes and the window takes the focus.
    void ApplyDate(const std::string& text);
    // The popup goes without a date chosen and the window takes the focus back.
    void CloseDropDown();
    void OnDropDown();
    // The click that opened the window drops the calendar when it fell on the button, as
    // one click on a combo box's arrow drops its list. The point is in document units.
    void DropDownIfOnButton(LONG x, LONG y);

    // Makes a stored value of a typed text, completing it from today's date.
    static void NormalizeDateText(std::string& text);
    static BOOL IsAllDigits(std::string_view text);
    // The popup's place: below the window, or above it when it would pass screenBottom.
    static plat::Rect DropDownRect(const plat::Rect& window, int width, int height, int screenBottom);

    CDateDropDown& DropDown() { return m_dropDown; }
    plat::Window* EditorWindow() const { return m_editor; }
    const std::string& FieldText() const { return m_fieldText; }

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    bool HostIsFillIn() const;
    plat::Rect ButtonArea() const;
    plat::Rect TextArea() const;
    void StoreValue();
    // Puts the field value into the host's text as the editor shows it.
    void ShowValue(const std::string& value);
    // The field value of the editor's text: the value shown while the text is unchanged;
    // digits alone completed from today's date; else the text read in the picture, or in
    // its order of day, month and year (the locale's short date's for a field without
    // one); nothing when it reads as no date in that order.
    std::optional<std::string> ValueOfText(const std::string& typed) const;

    CDateKind& m_owner;
    IUnknown* m_host = nullptr; // the host owns the date object: no reference
    plat::ComPtr<IFileComponent> m_document;
    std::string m_fieldText;
    std::string m_shownValue;           // the field value the editor's text was last set from
    std::string m_shownText;            // and that text
    plat::Window* m_editor = nullptr;   // the host's editor or rendering window
    CRichTextWnd* m_renderer = nullptr; // set when the host takes no typing
    CDateDropDown m_dropDown;
    std::unique_ptr<QObject> m_editorKeys; // hands F4 and Alt+Down from the editor to the window
};
