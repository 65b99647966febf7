#pragma once
// Command identifiers of the view's mode, page and document commands, and the messages
// only they answer.

#include "platform/com/ComBase.h"
#include "resources/panelry/api/CommandIds.h"

enum : unsigned {
    kCommandCloseItem = ID_CLOSE_ITEM,
    kCommandDesignMode = ID_FORM_DESIGN,
    kCommandFillInTest = ID_FORM_FILL_IN_TEST,
    kCommandManageLayers = ID_FORM_LAYERS,
    kCommandGridSettings = ID_FORM_GRID,
    kCommandPageSetup = ID_FORM_PAGE_SETUP,
    kCommandCancelMode = ID_CANCEL_MODE,
    kCommandManagePages = ID_FORM_PAGES,
    kCommandDocumentPassword = ID_FORM_PASSWORD,
    kCommandFormProtection = ID_FORM_PROTECTION,
};

// A message the view takes and answers with 0, doing nothing.
inline constexpr UINT FVM_QUIETMESSAGE = 0x7EA;
// The help context the view answers to a context-help hit test.
inline constexpr LONG kViewHelpContext = 0x5FFFF;
// The designer cursor of a selection dragged with the Control key down (a copy).
inline constexpr int kDragCopyCursor = 708;
