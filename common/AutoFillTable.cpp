/*
 * Keeps the grid of an auto-fill definition: a header list whose length is the column count, and a
 * vector of owned row lists. AddColumn and RemoveColumn change header and rows together, and
 * AddRow sizes a new row from the header, which keeps the widths equal. SetColumnCount alters the
 * header alone, so it suits a table that has no rows yet. Loading rejects rows of another width.
 */
#include "common/AutoFillTable.h"

#include "platform/archive/Archive.h"

#include <algorithm>
#include <utility>

VLX_IMPLEMENT_SERIAL(CAutoFillTable, nullptr, 0xFFFF)

CAutoFillTable::CAutoFillTable() = default;
CAutoFillTable::~CAutoFillTable() = default;

// Acts only when the vector is full. At 16 rows, 16 / 8 = 2 is raised to 4; at 80 the step is 10;
// at 10000 the result 1250 is cut to 1024.
void CAutoFillTable::ReserveForOneMore()
{
    // Grow by an eighth of the current size, at least 4 and at most 1024 slots.
    if (m_rows.size() < m_rows.capacity()) return;
    const size_t step = std::clamp<size_t>(m_rows.size() / 8, 4, 1024);
    m_rows.reserve(m_rows.size() + step);
}

int CAutoFillTable::AddRow()
{
    ReserveForOneMore();
    auto row = std::make_unique<CAutoFillList>();
    // The new list is empty, so adding the column count gives it the header's width.
    row->SetSize(GetColumnCount());
    m_rows.push_back(std::move(row));
    return 1;
}

int CAutoFillTable::RemoveRow(int row)
{
    if (row < 0 || row >= GetRowCount()) return 0;
    // Destroys the list, so a pointer that GetRow gave for this row must not be used afterwards.
    m_rows.erase(m_rows.begin() + row);
    return 1;
}

int CAutoFillTable::SetCell(int row, int column, const std::string& text)
{
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= GetColumnCount()) return 0;
    m_rows[static_cast<size_t>(row)]->SetAt(column, text);
    return 1;
}

const char* CAutoFillTable::GetCell(int row, int column) const
{
    // The row's own length is the bound here, not the header's, as SetColumnCount can make the two
    // differ.
    if (row < 0 || row >= GetRowCount() || column < 0 || column >= m_rows[static_cast<size_t>(row)]->GetCount())
        return nullptr;
    return m_rows[static_cast<size_t>(row)]->GetAt(column).c_str();
}

int CAutoFillTable::SetColumnName(int column, const std::string& text)
{
    if (column < 0 || column >= GetColumnCount()) return 0;
    m_header.SetAt(column, text);
    return 1;
}

const char* CAutoFillTable::GetColumnName(int column) const
{
    if (column < 0 || column >= GetColumnCount()) return nullptr;
    return m_header.GetAt(column).c_str();
}

int CAutoFillTable::MoveRowUp(int row)
{
    if (row <= 0 || row >= GetRowCount()) return 0;
    // Only the owning pointers change places; a pointer from GetRow still leads to the same list,
    // now at another index.
    std::swap(m_rows[static_cast<size_t>(row)], m_rows[static_cast<size_t>(row - 1)]);
    return 1;
}

int CAutoFillTable::MoveRowDown(int row)
{
    if (row < 0 || row >= GetRowCount() - 1) return 0;
    std::swap(m_rows[static_cast<size_t>(row)], m_rows[static_cast<size_t>(row + 1)]);
    return 1;
}

int CAutoFillTable::SetColumnCount(int n)
{
    if (n < 0) return 0;
    while (m_header.GetCount() > n) m_header.RemoveAt(m_header.GetCount() - 1);
    // The loop has cut the header to at most n, so the difference is not negative: going from 5 to
    // 3 it is 0, from 3 to 5 it is 2.
    m_header.SetSize(n - m_header.GetCount());
    return 1;
}

void CAutoFillTable::RemoveAll()
{
    m_rows.clear();
    while (m_header.GetCount() > 0) m_header.RemoveAt(m_header.GetCount() - 1);
}

int CAutoFillTable::AddColumn()
{
    m_header.AddEmpty();
    for (auto& row : m_rows) row->AddEmpty();
    return 1;
}

int CAutoFillTable::RemoveColumn(int column)
{
    if (column < 0 || column >= GetColumnCount()) return 0;
    m_header.RemoveAt(column);
    for (auto& row : m_rows) row->RemoveAt(column);
    return 1;
}

CAutoFillList* CAutoFillTable::GetRow(int index)
{
    if (index < 0 || index >= GetRowCount()) return nullptr;
    return m_rows[static_cast<size_t>(index)].get();
}

const CAutoFillList* CAutoFillTable::GetRow(int index) const
{
    if (index < 0 || index >= GetRowCount()) return nullptr;
    return m_rows[static_cast<size_t>(index)].get();
}

void CAutoFillTable::Serialize(plat::Archive& archive)
{
    if (archive.IsStoring()) {
        m_header.Serialize(archive);
        archive << static_cast<uint32_t>(m_rows.size());
        for (auto& row : m_rows) row->Serialize(archive);
        return;
    }
    // The old rows belong to the old header, so they go first; a load that fails later leaves the
    // table without rows.
    m_rows.clear();
    m_header.Serialize(archive);
    const uint32_t count = archive.ReadUInt32();
    // Every row takes at least its 32-bit string count.
    archive.Require(uint64_t{count} * 4);
    std::vector<std::unique_ptr<CAutoFillList>> rows;
    rows.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        auto row = std::make_unique<CAutoFillList>();
        // Taken before the row is read, so that the error gives the row's start.
        const uint64_t start = archive.Position();
        row->Serialize(archive);
        // Cells are addressed by the header's columns; a row of another width would
        // leave columns without cells.
        if (row->GetCount() != m_header.GetCount())
            throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, start,
                                         "auto-fill row width differs from its header");
        rows.push_back(std::move(row));
    }
    m_rows = std::move(rows);
}

// The dimensions are matched first because CopyAutoFillList writes only to strings that exist.
// Columns come before rows so that AddRow creates rows of the final width. Removing at index 0
// loses nothing, as the cells that remain are overwritten below.
void CopyAutoFillTable(CAutoFillTable& destination, const CAutoFillTable& source)
{
    while (destination.GetColumnCount() < source.GetColumnCount()) destination.AddColumn();
    while (destination.GetColumnCount() > source.GetColumnCount()) destination.RemoveColumn(0);
    while (destination.GetRowCount() < source.GetRowCount()) destination.AddRow();
    while (destination.GetRowCount() > source.GetRowCount()) destination.RemoveRow(0);
    CopyAutoFillList(destination.Header(), source.Header());
    for (int i = 0; i < source.GetRowCount(); ++i) CopyAutoFillList(*destination.GetRow(i), *source.GetRow(i));
}
