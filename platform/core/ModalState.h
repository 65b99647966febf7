#pragma once
// Modal runs announce themselves: a run begins for the window that owns it and ends when
// the run returns. Runs on the user-interface thread nest, so ends come in the reverse order
// of their beginnings. The windows library listens and tells the windows of the owner's
// top-level window; a test may listen too.

#include <functional>

namespace plat {

using HWND = void*;

// Called with true when a run owned by owner (null when the runner names none) begins and
// with false when it ends.
using ModalStateObserver = std::function<void(HWND owner, bool begins)>;

// Returns a token for RemoveModalStateObserver.
int AddModalStateObserver(ModalStateObserver observer);
void RemoveModalStateObserver(int token);

// Announces a run for its lifetime: the beginning now, the end when the scope closes, even
// when the run throws.
class ModalStateScope {
public:
    explicit ModalStateScope(HWND owner);
    ~ModalStateScope();
    ModalStateScope(const ModalStateScope&) = delete;
    ModalStateScope& operator=(const ModalStateScope&) = delete;

private:
    HWND m_owner;
};

} // namespace plat
