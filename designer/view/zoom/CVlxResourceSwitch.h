#pragma once
// Holds the resource library Vlx loaded while one of its dialogs is in use and frees it
// when the switch goes. A dialog whose library cannot be loaded stays unprepared and shows
// nothing.

#include "platform/ui/Handles.h"

class CVlxResourceSwitch {
public:
    CVlxResourceSwitch() = default;
    ~CVlxResourceSwitch();
    CVlxResourceSwitch(const CVlxResourceSwitch&) = delete;
    CVlxResourceSwitch& operator=(const CVlxResourceSwitch&) = delete;

    // Loads the library and prepares dialog templateId; false when either is missing.
    bool LoadDialog(int templateId);
    // Runs the prepared zoom dialog (template 193) starting at *percent: IDOK with the
    // confirmed percent, IDCANCEL when cancelled or unprepared.
    int DoModalZoom(plat::HWND owner, unsigned* percent) const;

private:
    void* m_library = nullptr;
    void* m_entry = nullptr;
};
