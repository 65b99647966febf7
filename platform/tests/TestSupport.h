#pragma once
// Shared by every test program.

#include <string>
#include <vector>

namespace vlxtest {

// Points the user's registry keys at a new temporary folder (before anything reads them).
void IsolateUserSettings();
// Message boxes answer with their default button and modal dialogs are cancelled, each
// recorded so tests can check what was shown.
void InstallDefaultAnswers();

struct ShownMessage {
    std::string text;
    std::string caption;
    unsigned style = 0;
};
// Message boxes shown since the last call, oldest first; clears the record.
std::vector<ShownMessage> TakeShownMessages();

// A folder of the test data beside the test sources (VLX_TEST_DATA).
std::string TestDataPath(const std::string& name);
// A fresh temporary folder, removed when the test program ends.
std::string MakeTempDir();

} // namespace vlxtest
