#pragma once
// The rotated text's in-place editor: an unrotated child window of the view laid over the
// object, whose only child is a plain-text edit (control 1000). The text tools drive it
// with the text-editor messages; when the edit is destroyed its text and its display
// lines go back to the object.

#include "platform/com/ComPtr.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

struct IFileComponent;
class QPlainTextEdit;

// The edit control: a Qt plain-text edit with a formatting rectangle (its viewport
// margins), an alignment and a selection timer.
class CReelTextEdit : public plat::Window {
public:
    static constexpr int kControlId = 1000;
    static constexpr UINT kSelectionTimer = 1;
    static constexpr UINT kSelectionPeriodMs = 500;

    ~CReelTextEdit() override;

    BOOL m_multiLine = FALSE;
    int m_hAlign = 1;                 // 0 centre, 1 left, 2 right
    IUnknown* m_hostObject = nullptr; // no reference
    plat::ComPtr<IFileComponent> m_document;
    std::vector<std::string>* m_lines = nullptr; // the object's display lines
    plat::Rect m_objectRect;                     // view pixels, repainted on destruction

    // Creates the edit as a child of parent with an empty rectangle.
    bool CreateEdit(plat::HWND parent);
    QPlainTextEdit* Editor() const { return m_edit; }
    void SetFont(const plat::LogFont& font);
    // Shows a stored text (CR-LF line breaks), unmodified.
    void ShowText(const std::string& text);
    // The formatting rectangle in client pixels, and setting it.
    plat::Rect FormattingRect() const;
    void SetFormattingRect(const plat::Rect& rect);
    // The edit's display lines, as it lays the text out.
    std::vector<std::string> DisplayLines() const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void WriteBack();
    void SendToFrame(UINT message, plat::WPARAM wParam) const;
    QPlainTextEdit* m_edit = nullptr; // owned by the window system once attached
};

class CReelTextEditWnd : public plat::Window {
public:
    ~CReelTextEditWnd() override;

    CReelTextEdit m_edit;
    BOOL m_multiLine = FALSE;
    plat::LogFont m_font;
    IUnknown* m_hostObject = nullptr; // no reference
    plat::ComPtr<IFileComponent> m_document;
    COLORREF m_textColor = 0xFFFFFF;
    double m_zoom = 1.0;
    int m_vAlign = 0;

    // Places a one-line text's band of height lineHeight by the vertical alignment.
    void PlaceLine(int lineHeight);
    // The height of one line of the edit's font, in pixels.
    int LineHeight() const;
    // Gives the edit the font at the zoom: logical font height from half points.
    void ApplyFont(const plat::LogFont& font);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    plat::LRESULT OnTextCommand(UINT message, plat::WPARAM wParam);
    // Reads the host's text format, lets change edit it and writes it back; false without
    // the host's text interface.
    template <class Change>
    bool UpdateFormat(Change change);
    void Notify() const;
    void RecreateEdit(int hAlign);
};
