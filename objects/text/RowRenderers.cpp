/*
 * Keeps one renderer per table row, recognising a new paint solely by a row number that fails to
 * rise.
 */
#include "objects/text/RowRenderers.h"

#include "common/RichTextWnd.h"

RowRenderers::RowRenderers() = default;
RowRenderers::~RowRenderers() = default;

CRichTextWnd* RowRenderers::ForRow(LONG row, bool plainTextMode)
{
    // After rows 3, 4, 5, a call for 3 starts a paint: undrawn rows go, 3 to 5 stay with marks
    // cleared.
    if (m_lastRow && row <= *m_lastRow) {
        std::erase_if(m_rows, [](const auto& entry) { return !entry.second.drawn; });
        for (auto& entry : m_rows) entry.second.drawn = false;
    }
    m_lastRow = row;
    auto found = m_rows.find(row);
    if (found == m_rows.end()) {
        if (m_rows.size() >= kMaxRows) return nullptr;
        auto renderer = std::make_unique<CRichTextWnd>();
        // The mode is applied at creation only; a kept row ignores a later plainTextMode.
        renderer->SetPlainTextMode(plainTextMode);
        found = m_rows.emplace(row, Row{std::move(renderer)}).first;
    }
    found->second.drawn = true;
    return found->second.renderer.get();
}

void RowRenderers::Clear()
{
    m_rows.clear();
    m_lastRow.reset();
}
