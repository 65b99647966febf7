#pragma once
// Sending the objects' messages to the document's view, or to the view's parent (the
// frame, which passes them on to the object bar). Nothing is sent without a view.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

struct IFileComponent;

plat::LRESULT SendToView(IFileComponent* document, UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
plat::LRESULT SendToViewParent(IFileComponent* document, UINT message, plat::WPARAM wParam, plat::LPARAM lParam);
// FVM_ADDUNDO with the type in the low word and the pending flag in the high word.
plat::LRESULT SendUndo(IFileComponent* document, LONG type, const void* data, bool pending = false);
