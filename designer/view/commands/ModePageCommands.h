#pragma once
// Command identifiers of the view's mode, page and document commands, and the messages
// only they answer.

#include "platform/com/ComBase.h"

enum : unsigned {
    kCommandCloseItem = 32768,
    kCommandDesignMode = 32770,
    kCommandFillInTest = 32771,
    kCommandManageLayers = 32775,
    kCommandGridSettings = 32776,
    kCommandPageSetup = 32791,
    kCommandCancelMode = 32792,
    kCommandManagePages = 32793,
    kCommandDocumentPassword = 32814,
    kCommandFormProtection = 32938,
};

// A message the view takes and answers with 0, doing nothing.
inline constexpr UINT FVM_QUIETMESSAGE = 0x7EA;
// The help context the view answers to a context-help hit test.
inline constexpr LONG kViewHelpContext = 0x5FFFF;
// The designer cursor of a selection dragged with the Control key down (a copy).
inline constexpr int kDragCopyCursor = 708;
