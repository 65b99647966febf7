#pragma once
// The zoom combo box on tool bar 101 (kZoomComboCommand) with its edit (CFillerZoomEdit): the
// edit takes digits and "%" only, at most 5 characters; Enter sets the control's
// Magnification, a chosen entry sets it too, and losing the focus shows the current zoom.

#include "controls/filler/FillerCommandIds.h"
#include "platform/ui/Window.h"

#include <QStringList>

class CVlxFillerCtrl;
class QFont;
class QComboBox;

class CFillerZoomCombo : public plat::Window {
public:
    static constexpr int kId = filler::kZoomComboCommand;

    explicit CFillerZoomCombo(CVlxFillerCtrl& control) : m_control(control) {}

    bool CreateIn(QWidget* place, const QFont& font);
    void SetItems(const QStringList& items);
    void SetText(const std::string& text);
    std::string Text() const;
    QComboBox* Combo() const { return m_combo; }

private:
    CVlxFillerCtrl& m_control;
    QComboBox* m_combo = nullptr;
};
