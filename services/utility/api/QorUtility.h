#pragma once
// The utility component "Karvatek.UtilityComponent": its class, and the message every
// picker posts to its notify window when it closes.

#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Messages.h"

inline const CLSID CLSID_QorUtilityComponent = GuidFromString("{35AD3D92-EB85-11D3-9239-0080C846FE20}");
inline constexpr const char* ProgId_QorUtilityComponent = "Karvatek.UtilityComponent";

// Posted, never sent. wParam 1 chosen, 0 cancelled (the border picker: its accepted
// flag); lParam the chosen colour, fill colour (-2 no fill), pattern key or packed
// alignment, 0 when cancelled (always 0 from the border picker).
inline constexpr UINT PKN_RESULT = plat::WM_USER + 10000;
// WM_COMMAND notification code a picker button sends its parent when its value changed.
inline constexpr UINT PKN_CHANGED = 1000;
