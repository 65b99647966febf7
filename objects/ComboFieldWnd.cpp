#include "objects/ComboFieldWnd.h"

CComboFieldWnd::CComboFieldWnd() = default;
CComboFieldWnd::~CComboFieldWnd()
{
    if (GetSafeHwnd()) DestroyWindow();
}

void CComboFieldWnd::SetOwner(IUnknown* owner)
{
    m_owner = owner;
    m_list.SetOwner(owner);
}
void CComboFieldWnd::SetOpenCallback(TextEditCallback open) { m_open = open; }
void CComboFieldWnd::SetCloseCallback(TextEditCallback close) { m_close = close; }
void CComboFieldWnd::SetCallbackArgs(uintptr_t first, uintptr_t second)
{
    m_first = first;
    m_second = second;
}

BOOL CComboFieldWnd::ComboWndCreate(LONG, LONG, LONG, LONG, plat::Window*, LONG) { return FALSE; }

plat::LRESULT CComboFieldWnd::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    return DefWindowProc(message, wParam, lParam);
}
