#pragma once
// A text object's rich-text window, made the first time something needs it. Every window
// holds a rich-edit control with its own text document, and a label carries three of them
// (editor, screen and print renderer) that most labels never use: copying, cloning or
// undoing the deletion of many labels made them all. The settings a window takes before it
// is made (plain-text mode, default character format) wait here and reach it when it is.

#include "common/RichTextWnd.h"

#include <memory>
#include <optional>

class LazyRichTextWnd {
public:
    // The window, made now if it was not yet.
    CRichTextWnd& Get();
    // The window, or null while it has not been made.
    CRichTextWnd* IfMade() const { return m_window.get(); }

    void SetPlainTextMode(bool plain);
    bool IsPlainTextMode() const { return m_window ? m_window->IsPlainTextMode() : m_plainTextMode; }
    void SetDefaultFormat(const plat::CharFormat2& format);
    // The format set last; the window's own default (making it) when none was set.
    void GetDefaultFormat(plat::CharFormat2* format);
    // Closes the window's control if one is open (an editor writes its text back).
    void DestroyOpenWindow();

private:
    std::unique_ptr<CRichTextWnd> m_window;
    // A new window starts in plain-text mode.
    bool m_plainTextMode = true;
    std::optional<plat::CharFormat2> m_defaultFormat;
};
