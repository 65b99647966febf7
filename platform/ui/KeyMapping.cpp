/*
 * Translates Qt input into virtual-key codes and message parameters, without keeping any state.
 * Codes come from ranges first, then from the keypad table, then from the general one.
 * KeyMessageParam uses the same translation to decide on the extended bit, so a change in the
 * tables can change that bit too.
 */
#include "platform/ui/KeyMapping.h"

#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"

#include <QKeyEvent>

namespace plat {
namespace {

struct KeyPair {
    int qt;
    int vk;
};

// Keys whose code does not follow from a range.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL},
    {Qt::Key_Alt, VK_MENU},
    {Qt::Key_AltGr, VK_MENU},
    {Qt::Key_Meta, VK_LWIN},
    {Qt::Key_Menu, VK_APPS},
    {Qt::Key_Return, VK_RETURN},
    {Qt::Key_Enter, VK_RETURN},
    {Qt::Key_Tab, VK_TAB},
    {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Backspace, VK_BACK},
    {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},
    {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},
    {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},
    {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},
    {Qt::Key_Delete, VK_DELETE},
    {Qt::Key_Help, VK_HELP},
    {Qt::Key_Print, VK_SNAPSHOT},
    {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_CapsLock, VK_CAPITAL},
    {Qt::Key_NumLock, VK_NUMLOCK},
    {Qt::Key_ScrollLock, VK_SCROLL},
    {Qt::Key_Clear, VK_CLEAR},
    {Qt::Key_Semicolon, VK_OEM_1},
    {Qt::Key_Colon, VK_OEM_1},
    {Qt::Key_Equal, VK_OEM_PLUS},
    {Qt::Key_Plus, VK_OEM_PLUS},
    {Qt::Key_Comma, VK_OEM_COMMA},
    {Qt::Key_Less, VK_OEM_COMMA},
    {Qt::Key_Minus, VK_OEM_MINUS},
    {Qt::Key_Underscore, VK_OEM_MINUS},
    {Qt::Key_Period, VK_OEM_PERIOD},
    {Qt::Key_Greater, VK_OEM_PERIOD},
    {Qt::Key_Slash, VK_OEM_2},
    {Qt::Key_Question, VK_OEM_2},
    {Qt::Key_QuoteLeft, VK_OEM_3},
    {Qt::Key_AsciiTilde, VK_OEM_3},
    {Qt::Key_BracketLeft, VK_OEM_4},
    {Qt::Key_BraceLeft, VK_OEM_4},
    {Qt::Key_Backslash, VK_OEM_5},
    {Qt::Key_Bar, VK_OEM_5},
    {Qt::Key_BracketRight, VK_OEM_6},
    {Qt::Key_BraceRight, VK_OEM_6},
    {Qt::Key_Apostrophe, VK_OEM_7},
    {Qt::Key_QuoteDbl, VK_OEM_7},
    // Shifted digits of the US layout still name their digit key.
    {Qt::Key_Exclam, '1'},
    {Qt::Key_At, '2'},
    {Qt::Key_NumberSign, '3'},
    {Qt::Key_Dollar, '4'},
    {Qt::Key_Percent, '5'},
    {Qt::Key_AsciiCircum, '6'},
    {Qt::Key_Ampersand, '7'},
    {Qt::Key_Asterisk, '8'},
    {Qt::Key_ParenLeft, '9'},
    {Qt::Key_ParenRight, '0'},
};

// Searched before kKeys, because Qt gives these keys the same code in both places: an asterisk
// from the keypad is VK_MULTIPLY, one from the main block is the digit key 8.
constexpr KeyPair kKeypadKeys[] = {
    {Qt::Key_Asterisk, VK_MULTIPLY}, {Qt::Key_Plus, VK_ADD},        {Qt::Key_Minus, VK_SUBTRACT},
    {Qt::Key_Period, VK_DECIMAL},    {Qt::Key_Comma, VK_SEPARATOR}, {Qt::Key_Slash, VK_DIVIDE},
};

// Takes the translated code, which keeps keys apart that Qt names alike: the keypad slash arrives
// as VK_DIVIDE and is extended, the main one as VK_OEM_2 and is not.
bool IsExtendedKey(int vk)
{
    switch (vk) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_INSERT:
    case VK_DELETE:
    case VK_DIVIDE:
    case VK_NUMLOCK:
    case VK_APPS: return true;
    default: return false;
    }
}

} // namespace

int VirtualKeyFromQt(int qtKey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    // Qt's codes for digits and capital letters are their ASCII values, as are the virtual-key
    // codes, so they pass unchanged. On the keypad, Key_5 becomes VK_NUMPAD0 + 5.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return keypad ? VK_NUMPAD0 + (qtKey - Qt::Key_0) : qtKey;
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return qtKey;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return VK_F1 + (qtKey - Qt::Key_F1);
    if (keypad) {
        for (const KeyPair& pair : kKeypadKeys) {
            if (pair.qt == qtKey) return pair.vk;
        }
    }
    // Also reached by keypad keys not found above, such as Enter and the arrows.
    for (const KeyPair& pair : kKeys) {
        if (pair.qt == qtKey) return pair.vk;
    }
    return 0;
}

LPARAM KeyMessageParam(const QKeyEvent& event, bool release)
{
    const uint32_t scanCode = event.nativeScanCode() & 0xFF;
    // Only the low 8 bits of the scan code fit into bits 16 to 23. Scan code 0x1E without Alt or
    // the extended bit gives 0x001E0001 for a first press, 0x401E0001 for a repeat and 0xC01E0001
    // for the release.
    uint32_t value = 1 | (scanCode << 16);
    if (IsExtendedKey(VirtualKeyFromQt(event.key(), event.modifiers()))) value |= 1u << 24;
    if (event.modifiers().testFlag(Qt::AltModifier)) value |= 1u << 29;
    // A key being released was down before, so a release sets this bit as well as bit 31.
    if (release || event.isAutoRepeat()) value |= 1u << 30;
    if (release) value |= 1u << 31;
    // The value is unsigned until here, so with a 64-bit LPARAM bit 31 does not spread into the
    // upper half.
    return static_cast<LPARAM>(value);
}

UINT MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons.testFlag(Qt::LeftButton)) flags |= MK_LBUTTON;
    if (buttons.testFlag(Qt::RightButton)) flags |= MK_RBUTTON;
    if (buttons.testFlag(Qt::MiddleButton)) flags |= MK_MBUTTON;
    if (modifiers.testFlag(Qt::ShiftModifier)) flags |= MK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier)) flags |= MK_CONTROL;
    return flags;
}

} // namespace plat
