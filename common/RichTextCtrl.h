#pragma once
// The rich-edit control inside a rich-text window. Its line mode decides how it takes the
// Enter key and whether it wraps: 0 one visual line of a multi-line control (Enter is
// swallowed), 1 several lines, 2 a single-line control. It forwards the edit commands of
// the text-editor protocol to its window and answers whether it can undo.

#include "platform/richedit/RichEditCtrl.h"

class CRichTextCtrl : public plat::RichEditCtrl {
public:
    // The control's own windows take no class name; identifier 1 inside a rich-text window,
    // 10000 / 10001 for temporary converters. holdLayout as for plat::RichEditCtrl::Create.
    bool Create(bool visible, bool transparent, int lineMode, const plat::Rect& rect, plat::HWND parent, UINT id,
                bool holdLayout = false);
    int GetLineMode() const { return m_lineMode; }
    // Whether a control of the line mode is a multi-line one (2 and unknown modes are not).
    static bool IsMultiLineMode(int lineMode);

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    int m_lineMode = 1;
};
