#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Passes everything to the display reporter that the command line chose
// (--benchmark_format), then prints each requested ratio of median real
// times on standard error, so that speed is judged against reference loops
// of the same run and standard output stays what the format promises.
class RatioReporter final : public benchmark::BenchmarkReporter {
public:
    using Ratio = std::pair<std::string, std::string>; // numerator, denominator

    RatioReporter(benchmark::BenchmarkReporter& display, std::vector<Ratio> ratios)
        : m_display(display)
        , m_ratios(std::move(ratios))
    {
    }

    bool ReportContext(const Context& context) override;
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    benchmark::BenchmarkReporter& m_display;
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_medians;
};

// Runs the benchmarks the command line selects, with every standard flag
// (--benchmark_out included), and prints the ratios.
int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios);
