#pragma once
// The screen renderers of a text field that a table draws once per row: one for each row,
// so that every row keeps its laid-out value from paint to paint instead of laying out
// again whenever the next row's value replaces the last. A paint visits the rows in rising
// order; a row at or before the last one drawn starts the next paint, and the rows the
// paint before did not draw (scrolled away, or gone from the table) are freed then. At most
// kMaxRows renderers live; rows beyond them share the object's own renderer.

#include "platform/com/ComBase.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>

class CRichTextWnd;

class RowRenderers {
public:
    static constexpr size_t kMaxRows = 128;

    RowRenderers();
    ~RowRenderers();
    RowRenderers(const RowRenderers&) = delete;
    RowRenderers& operator=(const RowRenderers&) = delete;

    // The renderer of row, made in plain-text mode or not; null once kMaxRows others live.
    CRichTextWnd* ForRow(LONG row, bool plainTextMode);
    // Frees every renderer (the object no longer draws in a table).
    void Clear();
    size_t Count() const { return m_rows.size(); }

private:
    struct Row {
        std::unique_ptr<CRichTextWnd> renderer;
        bool drawn = false; // in the present paint
    };
    std::map<LONG, Row> m_rows;
    std::optional<LONG> m_lastRow;
};
