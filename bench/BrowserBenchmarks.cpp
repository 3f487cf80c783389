/*
 * Runs a node script through the shell, turns the figures it prints into benchmark counters and
 * offers them as goals. The counter name ties the halves together: the script prints it,
 * browserPage stores it and a goal looks it up under kBrowserPage, so a name changed in one place
 * must change in all. The goals use these counters and not the benchmark's own time.
 */
#include "BrowserBenchmarks.hpp"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace hh::bench {

namespace {

constexpr const char* kBrowserPage = "browser page, 1024x768";  // and the page on a phone's connection

/// Runs the page's benchmark script once and hands its "name=value" lines to the counters.
void browserPage(benchmark::State& state) {
    const std::filesystem::path repo = HH_SOURCE_DIR;
    const std::filesystem::path page = repo / "build/web";
    const std::filesystem::path modules = repo / "build/web-test-node/node_modules";
    if (!std::filesystem::exists(page / "hidden-home.wasm") ||
        !std::filesystem::exists(modules / "puppeteer-core")) {
        state.SkipWithError("no page or no puppeteer-core: run make web and make web-test-deps");
        return;
    }
    // Standard error joins standard output, so a failing script's message ends up in the text
    // reported below.
    const std::string command = "NODE_PATH='" + modules.string() + "' node '" +
                                (repo / "hosts/web/tests/browser_bench.js").string() + "' '" + page.string() +
                                "' 2>&1";
    for (auto _ : state) {
        // The deleter closes the pipe on an early exit; unique_ptr does not call it for null.
        std::unique_ptr<FILE, int (*)(FILE*)> run(popen(command.c_str(), "r"), pclose);
        if (!run) {
            state.SkipWithError("node could not be started");
            return;
        }
        char line[512];
        std::string output;
        while (std::fgets(line, sizeof line, run.get()) != nullptr) {
            output += line;
            const std::string text(line);
            const std::size_t equals = text.find('=');
            // A line such as "frame_median_ms=1.5" sets that counter to 1.5; a line with a space
            // in it counts as a message and is kept only in output.
            if (equals != std::string::npos && text.find(' ') == std::string::npos) {
                state.counters[text.substr(0, equals)] = std::stod(text.substr(equals + 1));
            }
        }
        // release() gives up the pipe first, so that it is closed once and its exit status can be
        // read. A shell that finds no node exits with 127 and is reported here too.
        if (pclose(run.release()) != 0) {
            state.SkipWithError(("the browser benchmark failed: " + output).c_str());
            return;
        }
    }
}

}  // namespace

std::vector<Goal> registerBrowserBenchmarks() {
    // One iteration, because each one is a whole run of the script.
    benchmark::RegisterBenchmark(kBrowserPage, browserPage)->Unit(benchmark::kMillisecond)->Iterations(1);
    using Kind = Goal::Kind;
    // scale converts the script's unit to the one shown: 8000 ms * 1/1000 = 8.0 s. An absent
    // counter stays nullopt, since a 0 would pass for a met AtMost goal.
    const auto value = [](const char* name, double scale) {
        return [name, scale](const SummaryReporter& r) -> std::optional<double> {
            const std::optional<double> counted = r.counter(kBrowserPage, name);
            return counted ? std::optional(*counted * scale) : std::nullopt;
        };
    };
    return {
        {"busiest frame (tick + draw + finish), headless Chromium WebGL 1024x768, median",
         value("frame_median_ms", 1.0), "ms", Kind::AtMost, 2.0},
        {"busiest frame, headless Chromium, worst of 80 (the machine's load shows here)",
         value("frame_worst_ms", 1.0), "ms", Kind::Shown, 0},
        {"page download, gzip (html + js + wasm + the pack's parts)",
         value("download_gzip_bytes", 1.0 / (1024 * 1024)), "MiB", Kind::AtMost, 13.0},
        {"page code alone, gzip (html + js + wasm)", value("code_gzip_bytes", 1.0 / 1024), "KiB", Kind::Shown,
         0},
        {"page on 1.6 Mbit/s, 150 ms: main menu's first frame, first visit",
         value("first_visit_first_frame_ms", 1.0 / 1000), "s", Kind::AtMost, 8.0},
        {"page on 1.6 Mbit/s, 150 ms: level 1 shown after its button on the map, first visit",
         value("first_visit_level1_after_tap_ms", 1.0 / 1000), "s", Kind::AtMost, 3.0},
        {"page on 1.6 Mbit/s, 150 ms: first frame, repeat visit",
         value("repeat_visit_first_frame_ms", 1.0 / 1000), "s", Kind::AtMost, 1.5},
        {"page on 1.6 Mbit/s, 150 ms: repeat visit, bytes of the pack over the network",
         value("repeat_visit_pack_network_bytes", 1.0), "B", Kind::AtMost, 0.0},
        {"page on 1.6 Mbit/s, 150 ms: bytes before the first frame, first visit",
         value("first_visit_bytes_before_first_frame", 1.0 / 1024), "KiB", Kind::Shown, 0},
    };
}

}  // namespace hh::bench
