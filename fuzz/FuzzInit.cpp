// Start-up shared by every fuzz target and corpus replay. Components log why each load
// fails; on a fuzzer's stream of broken inputs that log is only noise and slows each run.
#include <QLoggingCategory>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("vellumix.*=false"));
    return 0;
}
