#pragma once
// While a window's modal loop runs, reports every key press dispatched in the process, as
// a WM_KEYDOWN, once the press has been dispatched to its own window.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <QObject>

#include <functional>

namespace plat {

class ModalKeyObserver : public QObject {
public:
    using Observer = std::function<void(UINT message, WPARAM, LPARAM)>;
    explicit ModalKeyObserver(Observer observer);
    ~ModalKeyObserver() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Observer m_observer;
    const QEvent* m_lastEvent = nullptr;
    quint64 m_lastTimestamp = 0;
};

} // namespace plat
