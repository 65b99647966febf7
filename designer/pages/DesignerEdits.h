#pragma once
// Small edits of the designer's windows: the editable list's in-place edit, the manual-fill
// grid's cell edit and the tool bar's line-spacing edit.

#include "platform/ui/Window.h"
#include "resources/panelry/api/CommandIds.h"

#include <functional>
#include <string>

class QLineEdit;
class QWidget;

// To the editable list: store the edited text; move to the item above or below (wParam
// the key).
constexpr UINT ELM_COMMITEDIT = 0x7EB;
constexpr UINT ELM_KEY = 0x7EC;
// The command the line-spacing edit sends the main frame (notification 1).
constexpr UINT kApplyLineSpacingCommand = ID_LINE_SPACING_BOX;

// An edit control of the designer: a new edit, or the edit field of a box it subclasses.
class CAttachedEdit : public plat::Window {
public:
    // Makes the edit a child of parent named by its id.
    QLineEdit* CreateEdit(QWidget* parent, int id);
    // Takes over an existing edit (the edit field of an editable combo box).
    bool SubclassEdit(QLineEdit* edit, int id);
    QLineEdit* Edit() const;
};

// Commits on Return, Tab and losing the focus, and passes Tab and the up and down arrows
// on to its parent. The input method opens while it has the focus.
class CListItemEdit : public CAttachedEdit {
protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};

// Hands its text to the grid when it loses the focus.
class CGridCellEdit : public CAttachedEdit {
public:
    std::function<void(const std::string&)> m_commit;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};

// When it loses the focus with changed text while the form view in design mode is active,
// asks the main frame to apply the text.
class CToolBarEdit : public CAttachedEdit {
public:
    // Whether the active view is the form view in design mode; set by the main frame.
    std::function<bool()> m_designViewActive;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
};
