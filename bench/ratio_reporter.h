#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Console output plus, at the end, the ratio of each benchmark to its floor. A pair is named
// "<Name>/<arg>" and "<Name>Floor/<arg>". A benchmark run with repetitions counts by the median
// of its repetitions, which a machine busy with other work disturbs least.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            if (run.error_occurred) continue;
            if (run.run_type == Run::RT_Iteration)
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            else if (run.aggregate_name == "median")
                times_[run.run_name.str()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    /// The real time of one iteration of `name` in its time unit, or 0 when it did not run.
    double TimeOf(const std::string& name) const {
        auto it = times_.find(name);
        return it == times_.end() ? 0 : it->second;
    }

    void PrintRatios() const {
        std::printf("\nratio to floor (same run):\n");
        for (const auto& [name, t] : times_) {
            auto slash = name.find('/');
            std::string base = name.substr(0, slash);
            std::string arg = slash == std::string::npos ? "" : name.substr(slash);
            if (base.size() > 5 && base.ends_with("Floor")) continue;
            auto floor = times_.find(base + "Floor" + arg);
            if (floor == times_.end() || floor->second <= 0) continue;
            std::printf("  %-40s %8.1fx\n", name.c_str(), t / floor->second);
        }
    }

    /// The ratio of `name` ("<Name>/<arg>") to its floor; 0 when either was not measured.
    double Ratio(const std::string& name) const {
        auto slash = name.find('/');
        std::string base = name.substr(0, slash);
        std::string arg = slash == std::string::npos ? "" : name.substr(slash);
        auto run = times_.find(name);
        auto floor = times_.find(base + "Floor" + arg);
        if (run == times_.end() || floor == times_.end() || floor->second <= 0) return 0;
        return run->second / floor->second;
    }

private:
    std::map<std::string, double> times_;
};

inline int RunWithRatios(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
