// From a press of the button to the whole picture on the paint box, in an
// offscreen window of the design size, against the renderer alone and the
// plain double loop.

#include "ClientSizes.h"
#include "Mandelbrot.h"
#include "NaiveLoops.h"
#include "RatioReporter.h"
#include "RunOnDesignSize.h"
#include "TApplication.h"
#include "Unit1.h"

#include <QCoreApplication>
#include <QTest>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRepetitions = 9;

void BM_DrawMandelbrot(benchmark::State& state)
{
    runOnDesignSize(state, [](CountingCanvas& canvas) { DrawMandelbrot(canvas); });
}
void BM_NaiveDouble(benchmark::State& state) { runOnDesignSize(state, drawNaiveDouble); }

void BM_PressToPicture(benchmark::State& state)
{
    for (auto _ : state) {
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        // Paints what the drawing left for the event loop.
        QCoreApplication::processEvents();
    }
}

// The plain loop on a counting canvas of the client sizes below.
void BM_NaiveDoubleAtSize(benchmark::State& state)
{
    CountingCanvas canvas(static_cast<std::int32_t>(state.range(0)), static_cast<std::int32_t>(state.range(1)));
    for (auto _ : state) {
        drawNaiveDouble(canvas);
        benchmark::DoNotOptimize(canvas.colorSum());
    }
}

// The cost of a press as the client area grows.
void BM_PressToPictureAtSize(benchmark::State& state)
{
    const QSize client(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Form1->resize(client);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        Form1->Button1->click();
        QCoreApplication::processEvents();
    }
    Form1->resize(kDesignWidth, kDesignHeight);
    QCoreApplication::processEvents();
}

}

BENCHMARK(BM_DrawMandelbrot)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_NaiveDouble)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PressToPicture)->Unit(benchmark::kMillisecond)->Repetitions(kRepetitions);
BENCHMARK(BM_PressToPictureAtSize)->Apply(atClientSizes);
BENCHMARK(BM_NaiveDoubleAtSize)->Apply(atClientSizes);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    RequireDerivedFormResource = true;
    Application->Initialize();
    Application->CreateForm(Form1);
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    std::vector<RatioReporter::Ratio> ratios {
        { "BM_PressToPicture", "BM_NaiveDouble" },
        { "BM_PressToPicture", "BM_DrawMandelbrot" },
        { "BM_DrawMandelbrot", "BM_NaiveDouble" },
    };
    for (const auto& size : kClientSizes) {
        // Named as the library names a run with two arguments.
        const auto named = [&size](const char* function) {
            std::array<char, 80> name {};
            std::snprintf(name.data(), name.size(), "%s/%d/%d", function, size.first, size.second);
            return std::string(name.data());
        };
        ratios.push_back({ named("BM_PressToPictureAtSize"), named("BM_NaiveDoubleAtSize") });
    }
    const int result = runWithRatios(argc, argv, ratios);
    Application->Finalize();
    return result;
}
