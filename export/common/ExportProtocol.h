#pragma once
// What the three filters do alike beyond their interfaces.

#include "platform/com/ComBase.h"

#include <map>
#include <string>

// Object kinds a filter could not write during one export. The user is told once, when the
// file is finished, in words, what it leaves out: a message per object with a bare kind
// number (an add-in rectangle reads as -2147483647) helped nobody and came many times over.
class UnsupportedKinds {
public:
    void Note(LONG kind) { ++m_counts[kind]; }
    void Clear() { m_counts.clear(); }
    // Shows one message naming every kind left out and how many of each, then forgets them.
    void Report();

private:
    // "1 polyline, 3 add-in rectangle objects": the list Report shows.
    std::string Summary() const;

    std::map<LONG, int> m_counts;
};

// The output file's name without folder and last extension ("form" of ".../form.pdf").
std::string OutputBaseName(const std::string& path);
