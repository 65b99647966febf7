/*
 * Strips trailing slashes from the program folder, sparing a lone "/", and derives the help
 * folder.
 */
#include "designer/shell/CGlobal.h"

CGlobal::CGlobal(std::string programFolder) : m_programFolder(std::move(programFolder))
{
    while (m_programFolder.size() > 1 && m_programFolder.back() == '/') m_programFolder.pop_back();
    m_helpPath = m_programFolder + "/help";
}
