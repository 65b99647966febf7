/*
 * Gathers PDF-escaped text in a current run, which Flush copies to the list unless empty.
 */
#include "export/common/RTFReaderRuns.h"

void RTFRunReader::Text(std::string_view utf8)
{
    for (char c : utf8) {
        if (c == '(' || c == ')' || c == '\\') m_run.text += '\\';
        m_run.text += c;
    }
}

void RTFRunReader::Flush()
{
    if (m_run.text.empty()) return;
    m_runs.push_back(m_run);
    m_run.text.clear();
}
