#pragma once
// An up-down control with a buddy edit: two arrow buttons that step the number shown in
// the edit within a range. The edit stays free text (a page may show it empty or let the
// user type a value out of range, which the page's validation then refuses).

#include <functional>

#include <QWidget>

class QLineEdit;

class CSpinButton : public QWidget {
public:
    // Makes the control a child of parent named by its id.
    CSpinButton(QWidget* parent, int id);

    void SetBuddy(QLineEdit* buddy) { m_buddy = buddy; }
    QLineEdit* Buddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    // Moves to position (kept within the range) and shows it in the buddy.
    void SetPos(int position);
    // The buddy's number, or the last position when the buddy holds none.
    int GetPos() const;
    // One step up (delta 1) or down (-1), as the arrows do. The step is offered to
    // m_onDelta first (old position and delta); a false answer cancels it.
    void Step(int delta);

    std::function<bool(int position, int delta)> m_onDelta;
    // After every position change by the arrows.
    std::function<void(int position)> m_onChanged;

private:
    QLineEdit* m_buddy = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_position = 0;
};
