#pragma once
// The record-set number edit on tool bar 100 (kNumberEditCommand): shows the current display position
// plus 1, takes digits only, at most 5; Enter moves to the record set of that number.

#include "controls/filler/FillerCommandIds.h"
#include "platform/ui/Window.h"

class CVlxFillerCtrl;
class QFont;
class QLineEdit;

class CRecordSetNumberEdit : public plat::Window {
public:
    static constexpr int kId = filler::kNumberEditCommand;

    CRecordSetNumberEdit(CVlxFillerCtrl& control, const LONG* position) : m_control(control), m_position(position) {}

    bool CreateIn(QWidget* place, const QFont& font);
    void UpdateRecordSetNumber();
    QLineEdit* Edit() const { return m_edit; }

private:
    CVlxFillerCtrl& m_control;
    const LONG* m_position;
    QLineEdit* m_edit = nullptr;
};
