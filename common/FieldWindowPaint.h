#pragma once
// What the fill-in windows with a drop button (combo box, date) share: the keys that open the
// drop-down, the button, and the field's text drawn by the host's renderer when the field takes
// no typing.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"

class CRichTextWnd;
class QPainter;
struct IFileComponent;
struct TextFormat;

namespace plat {
class DeviceContext;
}

// F4 and Alt+Down open the list or calendar, as in a desktop combo box.
bool OpensDropDown(UINT message, plat::WPARAM key);

// The drop button with its arrow, pressed while its list or calendar is shown.
void PaintDropButton(QPainter& painter, const plat::Rect& button, bool pressed);

// Fills area with the window colour (the document's highlight colour while it highlights fill
// areas), draws the rtf block through renderer in the document's zoom, aligned as format says,
// and the focus rectangle when focused. Without a renderer only the background and focus show.
void PaintFieldWindowText(plat::DeviceContext* dc, const plat::Rect& area, IFileComponent* document,
                          CRichTextWnd* renderer, plat::HGLOBAL rtf, const TextFormat& format, bool focused);
