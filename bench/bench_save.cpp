// Save and load costs on a save-sized value (about 50 KB of text): encoding, decoding, the
// atomic write, and the whole cycle a save followed by a load goes through.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "runtime/io/atomic_file.h"
#include "runtime/io/serializer.h"

namespace {

// Keys run from prefix + "0" to prefix + (count - 1), and the first true_count of them are true:
// flag_table("deck_", 24, 3) sets deck_0 to deck_2 true and deck_3 to deck_23 false.
rt::Value flag_table(const char* prefix, int count, int true_count) {
  rt::Value table = rt::Value::dict();
  for (int i = 0; i < count; ++i) table[prefix + std::to_string(i)] = i < true_count;
  return table;
}

// Every field follows from i alone, so each run encodes the same bytes, while the different moduli
// keep neighbouring records from being alike. For i = 100: Species40, level 11, exp 25, all four
// stats 25, moves Move10 to Move13, not shiny.
rt::Value unit_record(int i) {
  rt::Value unit;
  unit["species"] = "Species" + std::to_string(i % 60);
  unit["rix"] = i;
  unit["lv"] = 1 + i % 30;
  unit["exp"] = 0.25 * i;
  for (const char* stat : {"hp", "atk", "def", "spd"}) unit["stats"][stat] = 10 + i % 17;
  for (int m = 0; m < 4; ++m) unit["moves"].push_back("Move" + std::to_string((i + m) % 90));
  unit["spawn"] = rt::Point2{768.0 + i, 432.5};
  unit["shiny"] = i % 13 == 0;
  return unit;
}

rt::Value save_sized_value() {
  rt::Value save;
  save["player_bp"] = 48210;
  save["options"]["bgm_volume"] = 0.8;
  save["options"]["se_volume"] = 1.0;
  save["options"]["v-sync"] = 1;
  save["options"]["fullscreen"] = false;
  save["decks"] = flag_table("deck_", 24, 3);
  save["decks_cleared"] = flag_table("deck_", 24, 0);
  save["LC"] = flag_table("character_", 84, 1);
  save["LC_cleared"] = flag_table("character_", 84, 0);
  save["event_flags"] = flag_table("event_", 5, 2);
  // A reference into save, so the records pushed below land in the value that is returned.
  rt::Value& run = save["suspended_game"];
  for (int i = 0; i < 6; ++i) run["player_party"].push_back(unit_record(i));
  // Numbers 100 to 324, clear of the party's 0 to 5.
  for (int i = 0; i < 225; ++i) run["sv_box"].push_back(unit_record(100 + i));
  return save;
}

// A temporary directory that lives as long as one benchmark run. An empty folder_ means that it
// could not be made, so callers ask ok() before they use save_path().
class SaveFolder {
 public:
  SaveFolder() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "vesling-bench-XXXXXX").string();
    // mkdtemp writes the final name over the X's in place, hence the writable string, which is
    // kept only on success.
    if (::mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~SaveFolder() {
    // With an error code the removal reports failure without throwing, which a destructor must not
    // do.
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
  }
  bool ok() const { return !folder_.empty(); }
  std::string save_path() const { return folder_ + "/bench.save"; }

 private:
  std::string folder_;
};

// Call it after the timing loop, when iterations() is the final count: 1,000 iterations on 50,000
// bytes make 50,000,000 bytes processed.
void report_size(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
  state.counters["save_bytes"] = static_cast<double>(text.size());
}

void BM_encode(benchmark::State& state) {
  const rt::Value save = save_sized_value();
  std::string text;
  for (auto _ : state) {
    text = rt::encode_value(save);
    benchmark::DoNotOptimize(text.data());
  }
  report_size(state, text);
}
BENCHMARK(BM_encode);

void BM_decode(benchmark::State& state) {
  // Encoded once, ahead of the loop, so only decoding is timed.
  const std::string text = rt::encode_value(save_sized_value());
  for (auto _ : state) {
    rt::DecodeResult decoded = rt::decode_value(text);
    if (!decoded.ok()) state.SkipWithError(decoded.error.c_str());
    benchmark::DoNotOptimize(decoded);
  }
  report_size(state, text);
}
BENCHMARK(BM_decode);

void BM_atomic_write(benchmark::State& state) {
  const std::string text = rt::encode_value(save_sized_value());
  SaveFolder folder;
  // An error set before the loop keeps its body from running, so nothing is written under an empty
  // folder name.
  if (!folder.ok()) state.SkipWithError("no temporary folder");
  std::string error;
  for (auto _ : state) {
    if (!rt::write_file_atomic(folder.save_path(), text, &error))
      state.SkipWithError(error.c_str());
  }
  report_size(state, text);
}
BENCHMARK(BM_atomic_write)->Unit(benchmark::kMicrosecond);

void BM_save_then_load(benchmark::State& state) {
  const rt::Value save = save_sized_value();
  SaveFolder folder;
  if (!folder.ok()) state.SkipWithError("no temporary folder");
  std::string error;
  for (auto _ : state) {
    // Encoding is part of the timed cycle here, unlike in BM_atomic_write. SkipWithError does not
    // leave the loop, hence the break.
    if (!rt::write_file_atomic(folder.save_path(), rt::encode_value(save), &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    const auto bytes = rt::read_file(folder.save_path(), rt::max_save_bytes, &error);
    rt::DecodeResult decoded = rt::decode_value(bytes.value_or(""));
    if (!decoded.ok()) state.SkipWithError(decoded.error.c_str());
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_save_then_load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
