/*
 * Keeps one process-wide list of observers and calls them as ModalStateScope objects are made and
 * destroyed. The list has no lock, so adding, removing and announcing belong on one thread.
 */
#include "platform/core/ModalState.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace plat {
namespace {

struct Registered {
    int token;
    ModalStateObserver observer;
};

std::vector<Registered>& observers()
{
    static std::vector<Registered> list;
    return list;
}

// Observers may come and go while they are told, so each round tells a copy of the list.
void announce(HWND owner, bool begins)
{
    // An observer removed during a round is still called in that round; one added waits for the
    // next.
    const std::vector<Registered> round = observers();
    if (begins) {
        for (const Registered& entry : round) entry.observer(owner, true);
    } else {
        // Observers registered as A, B hear a beginning as A, B and an end as B, A.
        for (auto entry = round.rbegin(); entry != round.rend(); ++entry) entry->observer(owner, false);
    }
}

} // namespace

int AddModalStateObserver(ModalStateObserver observer)
{
    static int next = 0;
    observers().push_back({++next, std::move(observer)});
    return next;
}

void RemoveModalStateObserver(int token)
{
    std::erase_if(observers(), [token](const Registered& entry) { return entry.token == token; });
}

ModalStateScope::ModalStateScope(HWND owner) : m_owner(owner) { announce(m_owner, true); }

ModalStateScope::~ModalStateScope() { announce(m_owner, false); }

} // namespace plat
