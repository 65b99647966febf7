#pragma once
// The object order dialog's request, run on the modal hook under "CObjectOrderDlg": the
// current page's layers and current layer, the view, and the page's name. The dialog
// answers IDOK when it changed the drawing order.

#include "common/VlxLists.h"
#include "platform/com/ComBase.h"

#include <string>

class CVellumixView;

struct ObjectOrderRequest {
    VlxLayerList* layers = nullptr;
    LONG currentLayer = 0;
    CVellumixView* view = nullptr;
    std::string pageName;
};
