// Test entry point: Qt runs offscreen, the user's registry keys live in a fresh temporary
// folder, and message boxes and modal dialogs are answered instead of blocking.
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vlxtest::IsolateUserSettings();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    vlxtest::InstallDefaultAnswers();
    return RUN_ALL_TESTS();
}
