// The groups a table hands the RTF filter: one for its label row, shown or not, and one per
// data row that starts inside its rectangle.

#include "objects/api/IDrawObject.h"
#include "objects/api/testing/RecordingExportSinks.h"
#include "objects/tests/TableTestDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using exporttest::ExportCall;
using exporttest::RecordingExportSinks;

std::vector<LONG> RtfKinds(ITableObject* table)
{
    auto sinks = RecordingExportSinks::Create({.html = false, .rtf = true, .pdf = false});
    plat::ComPtr<IDrawObject> draw;
    table->QueryInterface(IID_IDrawObject, draw.PutVoid());
    EXPECT_EQ(draw->Export(static_cast<IUnknown*>(sinks.Get()), 0, 0, 0), S_OK);
    std::vector<LONG> kinds;
    for (const ExportCall& call : sinks->Calls()) kinds.push_back(call.kind);
    return kinds;
}

TEST(TableRtfGroups, ALabelGroupGoesOutWithOrWithoutTheLabelRow)
{
    // The field row's one edit field is a cell (101) of each data row.
    const std::vector<std::pair<int32_t, std::vector<LONG>>> cases{
        {1, {100, 101, 102, 100, 101, 102, 100, 101, 102, 12}},
        {0, {100, 102, 100, 101, 102, 100, 101, 102, 12}},
    };
    for (const auto& [shown, expected] : cases) {
        auto document = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
        auto table = NewTable(document.Get());
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.rows = 2;
        format.labelRowShown = shown;
        table->SetTableFormat(&format);
        EXPECT_EQ(RtfKinds(table.Get()), expected) << "label row shown " << shown;
    }
}

TEST(TableRtfGroups, RowsStartingBelowTheRectangleSendNoGroup)
{
    auto document = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
    auto table = NewTable(document.Get());
    TableFormatBlock format;
    table->GetTableFormat(&format);
    format.rows = 50; // the rectangle holds the label row and 10 rows
    table->SetTableFormat(&format);
    const std::vector<LONG> kinds = RtfKinds(table.Get());
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), LONG{100}), 11);
    EXPECT_EQ(kinds.back(), kKindTable);
}

} // namespace
