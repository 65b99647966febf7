#pragma once
// Follows every input event of the application to know which keys and mouse buttons are
// down as of the event being handled.

#include <QObject>

#include <bitset>

namespace plat {

class KeyboardTracker : public QObject {
public:
    // The tracker, installed on the application at first use.
    static KeyboardTracker& Instance();

    bool IsDown(int virtualKey) const;
    bool IsToggled(int virtualKey) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardTracker();
    void Apply(const QEvent* event);

    std::bitset<256> m_down;
    std::bitset<256> m_toggled;
};

} // namespace plat
