/*
 * Setters record each setting and also pass it to a live window, so Get can replay the record into
 * one made later.
 */
#include "objects/text/LazyRichTextWnd.h"

CRichTextWnd& LazyRichTextWnd::Get()
{
    if (!m_window) {
        m_window = std::make_unique<CRichTextWnd>();
        m_window->SetPlainTextMode(m_plainTextMode);
        if (m_defaultFormat) m_window->SetDefaultFormat(&*m_defaultFormat);
    }
    return *m_window;
}

void LazyRichTextWnd::SetPlainTextMode(bool plain)
{
    m_plainTextMode = plain;
    if (m_window) m_window->SetPlainTextMode(plain);
}

void LazyRichTextWnd::SetDefaultFormat(const plat::CharFormat2& format)
{
    m_defaultFormat = format;
    if (m_window) m_window->SetDefaultFormat(&format);
}

void LazyRichTextWnd::GetDefaultFormat(plat::CharFormat2* format)
{
    if (!format) return;
    // A live window outranks the stored copy, since callers holding Get's reference can change its
    // format directly.
    if (m_window || !m_defaultFormat) Get().GetDefaultFormat(format);
    else *format = *m_defaultFormat;
}

void LazyRichTextWnd::DestroyOpenWindow()
{
    // Only the control goes; the CRichTextWnd object stays, so references from Get remain valid.
    if (m_window && m_window->GetSafeHwnd()) m_window->DestroyWindow();
}
