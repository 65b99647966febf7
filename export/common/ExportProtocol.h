#pragma once
// What the three filters do alike beyond their interfaces.

#include "platform/com/ComBase.h"

#include <map>
#include <string>
#include <utility>

struct IDispatch;

// Object kinds a filter could not write during one export. The user is told once, when the
// file is finished, in words, what it leaves out: a message per object with a bare kind
// number (an add-in rectangle reads as -2147483647) helped nobody and came many times over.
class UnsupportedKinds {
public:
    // An add-in object counts under the name its library gives its kind (what the object bar
    // shows) when the data object carries one, so that bar codes and combs are told apart.
    void Note(LONG kind, IDispatch* data);
    // The same with the add-in kind's name already read (ignored for the system's own kinds).
    void Note(LONG kind, const std::string& addInName);
    void Clear() { m_counts.clear(); }
    // Shows one message naming every kind left out and how many of each, followed by more
    // (what else the file shows otherwise than the form, a sentence or more), then forgets
    // them; nothing when there is nothing to say.
    void Report(const std::string& more = {});

private:
    // "1 polyline, 2 Bar Code objects, 1 Comb object": the list Report shows.
    std::string Summary() const;

    // By kind code and add-in kind name (empty for the system's own kinds).
    std::map<std::pair<LONG, std::string>, int> m_counts;
};

// The output file's name without folder and last extension ("form" of ".../form.pdf").
std::string OutputBaseName(const std::string& path);
