// The table readers on the shipped spawn table grown to 1,000 and 100,000 rows: ReadPro (columns)
// and Deserialize (typed records), each beside a floor of splitting the same text into lines.
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/log.h"
#include "engine/platform/resources.h"
#include "games/box_sort/template/csv_record_reader.h"
#include "games/box_sort/template/csv_samples.h"
#include "games/box_sort/template/csv_table_reader.h"
#include "ratio_reporter.h"

namespace {

/// The spawn table's header and its data lines repeated to `rows` lines.
std::string SpawnTable(int rows) {
    auto text = engine::Resources::LoadText("box_sort/spawn_enemy.csv").value_or("a\n1\n");
    auto headerEnd = text.find('\n');
    std::string header = text.substr(0, headerEnd + 1);
    std::vector<std::string> lines;
    for (std::size_t start = headerEnd + 1; start < text.size();) {
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start + 1));
        start = end + 1;
    }
    std::string table = header;
    for (int i = 0; i < rows; ++i) table += lines[static_cast<std::size_t>(i) % lines.size()];
    return table;
}

/// What any reader must do at least: find every line end and copy each line out.
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', start)) {
        lines.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
    lines.emplace_back(text.substr(start));
    return lines;
}

void Floor(benchmark::State& state) {
    const std::string text = SpawnTable(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(SplitLines(text));
}

void BM_ReadPro(benchmark::State& state) {
    const engine::TextAsset asset{"spawn", SpawnTable(static_cast<int>(state.range(0)))};
    for (auto _ : state) benchmark::DoNotOptimize(game_template::CSVReader::ReadPro(asset));
}
void BM_ReadProFloor(benchmark::State& state) {
    Floor(state);
}

void BM_Deserialize(benchmark::State& state) {
    const std::string text = SpawnTable(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Tavrel::CsvTools::CsvReader::Deserialize<Tavrel::CsvTools::Tutorials::SpawnEnemy>(
                text));
}
void BM_DeserializeFloor(benchmark::State& state) {
    Floor(state);
}

BENCHMARK(BM_ReadPro)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadProFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Deserialize)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DeserializeFloor)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::DisableConsole();
    return RunWithRatios(argc, argv);
}
