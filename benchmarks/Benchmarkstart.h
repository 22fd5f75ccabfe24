#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

// Runs the registered benchmarks inside a QApplication (offscreen unless a
// platform is named); `danach` releases what the benchmarks kept before Qt goes.
inline int BenchmarksAusfuehren(int argc, char** argv, const std::function<void()>& danach = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QApplication anwendung(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (danach)
        danach();
    return 0;
}
