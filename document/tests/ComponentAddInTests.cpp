// Add-ins a document needs but could not find: collected once per identifier and
// reported in one message that empties the list.
#include "document/tests/ComponentTestSupport.h"

#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

using formtest::Document;

namespace {

const GUID kBarCodes = GuidFromString("{11111111-7CCE-11D4-923B-0080C846FE20}");
const GUID kCombs = GuidFromString("{22222222-7CCE-11D4-923B-0080C846FE20}");

} // namespace

TEST(ComponentAddIns, ReportListsEachMissingAddInOnceAndEmptiesTheList)
{
    Document doc;
    doc->AddMissingAddIn(kBarCodes, "Bar codes");
    doc->AddMissingAddIn(kCombs, "Combs");
    // Identity rests on the GUID alone: this third call repeats kBarCodes, so the first name stays
    // in the report and "Another name" appears nowhere.
    doc->AddMissingAddIn(kBarCodes, "Another name");
    // Drops messages shown so far, so that the count of one below covers the report alone.
    vlxtest::TakeShownMessages();

    EXPECT_EQ(doc->ReportMissingAddIns(nullptr), S_OK);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text,
              "You need the following Add-in component(s)\n< Bar codes >\n< Combs >\nfor this Vellumix file");
    EXPECT_EQ(shown[0].caption, "Warning");
    EXPECT_EQ(shown[0].style, plat::MB_ICONWARNING);

    EXPECT_TRUE(doc.Impl().MissingAddIns().empty());
    // The first report emptied the list, so a second call finds nothing to say, still returns S_OK
    // and stays silent.
    EXPECT_EQ(doc->ReportMissingAddIns(nullptr), S_OK);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST(ComponentAddIns, NothingMissingShowsNothing)
{
    Document doc;
    vlxtest::TakeShownMessages();
    // An empty list counts as success: the result is S_OK, as it is after a real report.
    EXPECT_EQ(doc->ReportMissingAddIns(nullptr), S_OK);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}
