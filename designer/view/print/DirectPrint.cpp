/*
 * Keeps nested direct prints as a stack linked through m_outer; they must end in reverse order of
 * their start.
 */
#include "designer/view/print/DirectPrint.h"

namespace {

DirectPrint* g_current = nullptr;

} // namespace

DirectPrint::DirectPrint(const plat::PrinterSettings& printer) : m_printer(printer), m_outer(g_current)
{
    g_current = this;
}

DirectPrint::~DirectPrint() { g_current = m_outer; }

DirectPrint* DirectPrint::Current() { return g_current; }
