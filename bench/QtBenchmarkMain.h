#pragma once
// The main of a benchmark program that needs Qt: an offscreen application of type App
// (QGuiApplication, or QApplication where widgets are made) around Google Benchmark's run.

#include "platform/core/Locale.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

template <class App>
int RunQtBenchmarks(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    App app(argc, argv);
    plat::UseCNumericConversions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
