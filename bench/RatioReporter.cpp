/*
 * Notes each benchmark's median real time as the display reporter prints the runs, then compares
 * the requested pairs at the end.
 */
#include "RatioReporter.h"

#include <cstdio>

bool RatioReporter::ReportContext(const Context& context) { return m_display.ReportContext(context); }

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const auto& run : runs) {
        // Only a benchmark with repetitions yields a median. Its key is the function name plus any
        // arguments, as in BM_NaiveDoubleAtSize/1920/1080. The time is in that benchmark's own
        // unit, so both sides of a ratio must share one.
        if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
            m_medians[run.run_name.args.empty() ? run.run_name.function_name
                                                : run.run_name.function_name + "/" + run.run_name.args]
                = run.GetAdjustedRealTime();
    }
    m_display.ReportRuns(runs);
}

void RatioReporter::Finalize()
{
    m_display.Finalize();
    for (const auto& [numerator, denominator] : m_ratios) {
        const auto top = m_medians.find(numerator);
        const auto bottom = m_medians.find(denominator);
        // A side that was filtered out or not registered has no median, so its ratio is left out.
        if (top == m_medians.end() || bottom == m_medians.end())
            continue;
        std::fprintf(
            stderr, "ratio %s / %s = %.3f\n", numerator.c_str(), denominator.c_str(), top->second / bottom->second);
    }
}

int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // The library keeps the default display reporter for the whole run.
    RatioReporter reporter(*benchmark::CreateDefaultDisplayReporter(), std::move(ratios));
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
