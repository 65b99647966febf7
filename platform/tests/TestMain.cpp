// Test entry point: Qt runs offscreen, the user's registry keys and settings live in fresh
// temporary folders, the system locale is en-US (1033) whatever the machine's, and message
// boxes and modal dialogs are answered instead of blocking.
#include "platform/core/DialogHook.h"
#include "platform/core/Locale.h"
#include "platform/tests/TestSupport.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    vlxtest::IsolateUserSettings();
    plat::SetLocaleOverride(plat::LOCALE_EN_US);
    QApplication app(argc, argv);
    plat::UseCNumericConversions();
    ::testing::InitGoogleTest(&argc, argv);
    vlxtest::InstallDefaultAnswers();
    return RUN_ALL_TESTS();
}
