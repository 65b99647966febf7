#include "common/ComboBoxObject_Base.h"

#include "document/api/IFileComponent.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

namespace {
// The fill-in window's drop button: its right end.
constexpr LONG kDropButtonWidth = 16;
} // namespace

VLX_IMPLEMENT_SERIAL(CComboBoxObject_Base, &CRectObject_Base::ClassRecord(), 1)

void CComboBoxObject_Base::AttachComObject(IUnknown* object)
{
    CRectObject_Base::AttachComObject(object);
    m_text.Reset();
    m_textEditing.Reset();
    m_combo.Reset();
    if (!object) return;
    object->QueryInterface(IID_ITextObject, m_text.PutVoid());
    object->QueryInterface(IID_ITextEditing, m_textEditing.PutVoid());
    object->QueryInterface(IID_IComboObject, m_combo.PutVoid());
}

BOOL CComboBoxObject_Base::HitTest(LONG x, LONG y) { return HitTestRect(x, y, true); }

LONG CComboBoxObject_Base::OnFillClick(LONG x, LONG y)
{
    if (HasFillWindow() == 0 || !CreateFillWindow()) return 1;
    // The click that opened the field on its drop button works there too: one click on the
    // arrow drops the list, as on any combo box.
    plat::HWND window = nullptr;
    plat::HWND view = nullptr;
    if (!m_owner || FAILED(m_owner->GetEditWindow(&window)) || !window || !(view = plat::GetParent(window))) return 0;
    m_owner->DocToClient(&x, &y);
    plat::Point point{x, y};
    plat::ClientToScreen(view, &point);
    plat::ScreenToClient(window, &point);
    plat::Rect client;
    plat::GetClientRect(window, &client);
    plat::Rect button = client;
    button.left = button.right - kDropButtonWidth;
    if (button.PtInRect(point))
        plat::SendMessage(window, plat::WM_LBUTTONDOWN, plat::MK_LBUTTON,
                          plat::MAKELPARAM(static_cast<uint16_t>(point.x), static_cast<uint16_t>(point.y)));
    return 0;
}
