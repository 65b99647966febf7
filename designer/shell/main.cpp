// The designer program.
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/RulerBar.h"
#include "platform/core/AllocatorTuning.h"
#include "platform/core/Locale.h"

#include <QApplication>

int main(int argc, char** argv)
{
    plat::TuneAllocator();
    QApplication qtApp(argc, argv);
    plat::UseCNumericConversions();
    QApplication::setApplicationName(QStringLiteral("Vellumix"));
    // Forms to open, or a print of them ("--print FILE...", "--print-to PRINTER FILE...").
    std::vector<std::string> commandLine;
    for (const QString& argument : QApplication::arguments().mid(1)) commandLine.push_back(argument.toStdString());

    // Every child frame gets the two rulers and the object list bar.
    RegisteredChildFrameBars().ruler = MakeRulerBar;
    RegisteredChildFrameBars().objectList = MakeObjectListBar;
    CVellumixApp app;
    if (!app.InitInstance(commandLine)) {
        app.ExitInstance();
        return app.HandedOver() || app.PrintedAtStart() ? 0 : 1;
    }
    const int result = QApplication::exec();
    app.ExitInstance();
    return result;
}
