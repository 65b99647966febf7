// The application answers the pages and the view through its registered host.
#include "designer/model/DesignerHost.h"
#include "designer/shell/CVellumixApp.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(AppDesignerHost, RegisteredForTheApplicationsLifeAndAnswersWithItsOptions)
{
    ASSERT_EQ(GetDesignerHost(), nullptr);
    auto app = std::make_unique<CVellumixApp>();
    DesignerHost* host = GetDesignerHost();
    ASSERT_NE(host, nullptr);

    app->m_dragMode = 1;
    app->m_documentFolder = "/forms";
    host->SetGuideLineColour(0x123456);
    EXPECT_TRUE(host->ClickMode());
    EXPECT_EQ(host->DocumentFolder(), "/forms");
    EXPECT_EQ(app->m_crGuideLine, 0x123456u);
    // Before start-up made the main frame and the settings: nothing to redraw, any view
    // may take a drop, and the tool bars keep their default flat look.
    EXPECT_FALSE(host->RedrawAllFrames());
    EXPECT_TRUE(host->IsActiveView(nullptr));
    EXPECT_TRUE(host->FlatToolBars());
    EXPECT_FALSE(host->HasExportFilters());

    app.reset();
    EXPECT_EQ(GetDesignerHost(), nullptr);
}

} // namespace
