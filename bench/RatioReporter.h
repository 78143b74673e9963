#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

// Reports as the console does, then prints each requested ratio of median
// real times, so that speed is judged against reference loops of the same run.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    using Ratio = std::pair<std::string, std::string>; // numerator, denominator

    explicit RatioReporter(std::vector<Ratio> ratios)
        : m_ratios(std::move(ratios))
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    std::vector<Ratio> m_ratios;
    std::map<std::string, double> m_medians;
};

// Runs the benchmarks the command line selects and prints the ratios.
int runWithRatios(int argc, char** argv, std::vector<RatioReporter::Ratio> ratios);
