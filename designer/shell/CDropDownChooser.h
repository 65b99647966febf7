#pragma once
// The drop-down list of a view's undo or redo steps under the tool bar's undo or redo
// button: one line per step, newest first; the user marks the newest n lines and confirms,
// and the view undoes or redoes n steps (FVM_UNDOSTEPS). It is a popup that runs a modal
// loop of its own and closes on a press outside its controls, on focus leaving them and on
// its cancel button.

#include "designer/pages/CHoverListBox.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Window.h"
#include "resources/panelry/api/CommandIds.h"

#include <QFont>
#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class CVellumixView;
class QAbstractButton;
class QWidget;

// The commands that open the chooser of the undo steps and of the redo steps.
constexpr bool IsStepChooserCommand(unsigned command)
{
    return command == ID_EDIT_UNDO_LIST || command == ID_EDIT_REDO_LIST;
}

// Posted by the chooser to itself: end the modal loop and destroy the window.
inline constexpr UINT DCM_CLOSE = plat::WM_USER + 1035;

class CDropDownChooser : public plat::Window {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 204;
    enum : int { kListId = 1000, kConfirmId = 1001, kCancelId = 1002 };

    CDropDownChooser();
    ~CDropDownChooser() override;

    // The chooser's screen rectangle under a tool-bar button (screen pixels); the redo
    // chooser sits one pixel lower.
    static plat::Rect PlaceUnder(const plat::Rect& button, bool undo);
    // Opens the chooser of the view's undo (undo true) or redo steps under the button, owned
    // by owner, without activating it. False, with nothing done, when the list is empty,
    // the view is in the fill-in mode or the chooser is already open.
    bool Open(CVellumixView& view, bool undo, const plat::Rect& button, plat::HWND owner);
    // Runs the chooser's modal loop until it closes.
    void Run();

    bool IsUndo() const { return m_undo; }
    CHoverListBox& ListBox() { return m_list; }
    QAbstractButton* ConfirmButton() const;
    QAbstractButton* CancelButton() const;
    // The number of steps the marked lines stand for (the selected line's index + 1).
    int MarkedSteps() const;
    // The count line: "n steps" in the undo or redo wording.
    std::string CountText() const;

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;
    void OnPaint(QPainter& painter, const plat::Rect& update) override;

private:
    class InputFilter;
    friend class InputFilter;

    int OnCreate();
    void OnSize(int cx, int cy);
    void OnClose();
    void OnConfirm();
    // Focus left one of the controls for now: the chooser closes unless now is another of them.
    void OnFocusChanged(QWidget* old, QWidget* now);
    // True for a point (screen pixels) over the list or either button.
    bool IsOverControls(const QPoint& global) const;
    bool IsControl(const QWidget* widget) const;
    plat::Rect TextStrip() const;
    QAbstractButton* MakeButton(int id, unsigned upBitmap, unsigned downBitmap);

    CHoverListBox m_list;
    // The step descriptions, oldest first, as the list box reads them.
    std::vector<std::string> m_steps;
    QFont m_font;
    QPointer<QAbstractButton> m_confirm;
    QPointer<QAbstractButton> m_cancel;
    bool m_undo = true;
    plat::HWND m_view = nullptr;
    std::unique_ptr<InputFilter> m_filter;
};
