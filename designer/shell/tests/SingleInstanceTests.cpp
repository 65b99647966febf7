// One designer per user: a later start hands its paths to the first one.
#include "designer/shell/SingleInstance.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

std::string TestInstanceName(const char* what)
{
    return "Vellumix_Test-" + std::to_string(QCoreApplication::applicationPid()) + "-" + what;
}

TEST(SingleInstance, ALaterStartHandsItsPathsToTheFirstWithinTheBounds)
{
    const std::string name = TestInstanceName("handover");
    SingleInstance first(name);
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.Listen([&received](const std::vector<std::string>& paths) { received.push_back(paths); }));

    // 300 paths, one of them too long to pass and one empty: the first 256 usable ones arrive.
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) paths.push_back("/forms/" + std::to_string(i) + ".vlx");
    paths.insert(paths.begin() + 1, "/" + std::string(SingleInstance::kMaxPathBytes, 'x'));
    paths.insert(paths.begin() + 2, std::string());
    SingleInstance later(name);
    ASSERT_TRUE(later.HandOver(paths));
    QElapsedTimer waited;
    waited.start();
    while (received.empty() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), SingleInstance::kMaxPaths);
    EXPECT_EQ(received[0].front(), "/forms/0.vlx");
    EXPECT_EQ(received[0][1], "/forms/1.vlx");
    EXPECT_EQ(received[0].back(), "/forms/255.vlx");
}

TEST(SingleInstance, WithoutARunningInstanceNothingIsHandedOver)
{
    EXPECT_FALSE(SingleInstance(TestInstanceName("alone")).HandOver({"/forms/a.vlx"}));
}

} // namespace
