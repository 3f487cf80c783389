#include "GameBenchmarks.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

#include <GLES2/gl2.h>

#include "RawGlesFrame.hpp"
#include "RawSdlFrame.hpp"
#include "ResidentMemory.hpp"
#include "engine/Renderer.hpp"
#include "engine/SceneManager.hpp"
#include "engine/TextRasterizer.hpp"
#include "engine/backends/EglOffscreen.hpp"
#include "engine/backends/GlesRenderer.hpp"
#include "engine/backends/SdlCanvas.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "play/Player.hpp"

namespace hh::bench {

namespace {

using Clock = std::chrono::steady_clock;
using test::Player;

constexpr const char* kFrameSilent = "frame/busiest/silent";
constexpr const char* kFrameSdl = "frame/busiest/sdl";
constexpr const char* kDrawSdl = "draw/busiest/sdl";
constexpr const char* kDrawRaw = "draw/busiest/raw_sdl";
constexpr const char* kFrameGles = "frame/busiest/gles2";
constexpr const char* kFrameGlesLarge = "frame/busiest/gles2_2048x1536";
constexpr const char* kDrawGlesOverRaw = "draw/busiest/gles2_and_raw_gles2";
constexpr const char* kBuildLevel = "build/level";
constexpr const char* kBuildMenu = "build/main_menu";
constexpr const char* kPlayThrough = "play/all_levels";
constexpr const char* kLabelBitmaps = "play/all_levels/label_bitmaps";
constexpr const char* kFindCommit = "store/find_commit";
constexpr const char* kTextureBytes = "textures/all_levels_and_house";
constexpr const char* kPictureMemoryGles = "textures/all_levels_and_house/gles2_decoded_and_uploaded";
constexpr const char* kBuildLevelCold = "build/level/cold_cache_gles2";
constexpr const char* kResidentMemory = "memory/resident_all_levels";

/// Runs `body`; a play that goes wrong ends the benchmark with its reason instead of a crash.
template <class F>
void guarded(benchmark::State& state, F body) {
    try {
        body();
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

/// The busiest level there is: level 1 after a full play with a hint before every find (ten hint
/// sparkles, ten star bursts, the background effect) and the completion box open.
std::unique_ptr<sim::Simulator> busiestLevel(Size window = {1024, 768}) {
    sim::SimOptions options;
    options.window = window;
    auto sim = std::make_unique<sim::Simulator>(options);
    Player player(*sim);
    player.enterLevel(1);
    player.findAll(0.0, true);
    player.awaitCompletion();
    sim->engine().textures().finishDecodes();  // the raw frames read the pixels themselves
    return sim;
}

/// The frame as the player sees it: one tick when `tick` is set, then the whole scene drawn.
void drawFrame(sim::Simulator& sim, Renderer& renderer, bool tick) {
    if (tick) {
        sim.frame();
    }
    SceneManager& scenes = sim.engine().scenes();
    renderer.beginFrame(scenes.windowSize());
    scenes.draw(renderer);
    renderer.endFrame();
}

void busiestFrame(benchmark::State& state, bool sdl, bool tick) {
    guarded(state, [&] {
        auto sim = busiestLevel();
        NullRenderer silent;
        std::unique_ptr<SdlCanvas> canvas;
        Renderer* renderer = &silent;
        if (sdl) {
            canvas = SdlCanvas::create(1024, 768, sim->engine().text());
            if (!canvas) {
                throw std::runtime_error("no SDL software renderer");
            }
            renderer = &canvas->renderer();
        }
        drawFrame(*sim, *renderer, tick);  // uploads every picture once
        const long before = silent.draws();
        for (auto _ : state) {
            drawFrame(*sim, *renderer, tick);
        }
        if (!sdl) {
            state.counters["quads"] =
                static_cast<double>(silent.draws() - before) /
                static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        }
    });
}

void rawSdlFrame(benchmark::State& state) {
    guarded(state, [&] {
        auto sim = busiestLevel();
        const auto frame = RawSdlFrame::record(sim->engine().scenes(), sim->engine().text());
        if (!frame) {
            throw std::runtime_error("no SDL software renderer");
        }
        frame->draw();
        for (auto _ : state) {
            frame->draw();
        }
        state.counters["quads"] = static_cast<double>(frame->quads());
    });
}

/// A windowless GLES2 frame of `window`'s size (llvmpipe here), current on this thread.
std::unique_ptr<EglOffscreen> glesContext(Size window) {
    std::string error;
    auto offscreen =
        EglOffscreen::create(static_cast<int>(window.width), static_cast<int>(window.height), &error);
    if (!offscreen) {
        throw std::runtime_error("no GLES2: " + error);
    }
    return offscreen;
}

/// The busiest frame drawn by the GLES2 renderer, glFinish at the end of every frame so the GPU's
/// work is counted; the frame's draw calls and texture runs as counters.
void glesFrame(benchmark::State& state, Size window, bool tick) {
    guarded(state, [&] {
        auto sim = busiestLevel(window);
        auto offscreen = glesContext(window);
        GlesRenderer gles(sim->engine().text(), sim->engine().log());
        const RendererAttachment link = sim->engine().attach(gles);
        drawFrame(*sim, gles, tick);  // uploads every picture once
        glFinish();
        for (auto _ : state) {
            drawFrame(*sim, gles, tick);
            glFinish();
        }
        state.counters["quads"] = static_cast<double>(gles.lastFrame().quads);
        state.counters["draw_calls"] = static_cast<double>(gles.lastFrame().drawCalls);
        state.counters["texture_runs"] = static_cast<double>(gles.lastFrame().textureRuns);
        if (gles.glErrors() != 0) {
            state.SkipWithError("GL errors while drawing");
        }
    });
}

/// The median of `values` (reordered).
double median(std::vector<double>& values) {
    if (values.empty()) {
        return 0.0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

/// The busiest frame drawn without ticking, by the GLES2 renderer and by hand-batched raw GLES2
/// (the same quads), one after the other in the same context, so that both meet the same load on a
/// shared machine: the median of each, glFinish included.
void glesOverRaw(benchmark::State& state) {
    guarded(state, [&] {
        auto sim = busiestLevel();
        auto offscreen = glesContext(sim->engine().scenes().windowSize());
        GlesRenderer gles(sim->engine().text(), sim->engine().log());
        const RendererAttachment link = sim->engine().attach(gles);
        const auto raw = RawGlesFrame::record(sim->engine().scenes(), sim->engine().text());
        if (!raw) {
            throw std::runtime_error("the raw GLES2 shaders do not compile");
        }
        drawFrame(*sim, gles, false);
        glFinish();
        raw->draw();
        std::vector<double> engineMs;
        std::vector<double> rawMs;
        for (auto _ : state) {
            const auto start = Clock::now();
            drawFrame(*sim, gles, false);
            glFinish();
            const auto between = Clock::now();
            raw->draw();
            const auto end = Clock::now();
            engineMs.push_back(std::chrono::duration<double, std::milli>(between - start).count());
            rawMs.push_back(std::chrono::duration<double, std::milli>(end - between).count());
        }
        state.counters["engine_ms"] = median(engineMs);
        state.counters["raw_ms"] = median(rawMs);
        state.counters["quads"] = static_cast<double>(gles.lastFrame().quads);
        state.counters["raw_quads"] = static_cast<double>(raw->quads());
        if (gles.glErrors() != 0) {
            state.SkipWithError("GL errors while drawing");
        }
    });
}

void buildLevel(benchmark::State& state) {
    guarded(state, [&] {
        sim::Simulator sim;
        sim.engine().platform().openUrl = [](const std::string&) {};
        for (int n = 1; n <= kLevelCount; ++n) {
            Level::scene(n);  // every picture decoded once: the cache is warm
        }
        int n = 0;
        for (auto _ : state) {
            auto scene = Level::scene(n % kLevelCount + 1);
            benchmark::DoNotOptimize(scene.get());
            ++n;
        }
    });
}

void buildMainMenu(benchmark::State& state) {
    guarded(state, [&] {
        sim::Simulator sim;
        sim.engine().platform().openUrl = [](const std::string&) {};
        auto first = buildScene(ScreenId::MainMenu);
        state.SetLabel(first && first->layer() ? first->layer()->className() : "none");
        for (auto _ : state) {
            auto scene = buildScene(ScreenId::MainMenu);
            benchmark::DoNotOptimize(scene.get());
        }
    });
}

void playThrough(benchmark::State& state) {
    guarded(state, [&] {
        double simulated = 0.0;
        double wall = 0.0;
        int levels = 0;
        int items = 0;
        for (auto _ : state) {
            const auto start = Clock::now();
            sim::Simulator sim;
            Player player(sim);
            levels = test::playThrough(player, 2.0);
            simulated += sim.time();
            wall += std::chrono::duration<double>(Clock::now() - start).count();
            items = 0;
            for (int k = 1; k <= test::kHouseItems; ++k) {
                items += savedInteger(keys::itemKey(k)) == kDone ? 1 : 0;
            }
        }
        state.counters["sim_per_wall"] = wall > 0.0 ? simulated / wall : 0.0;
        state.counters["levels"] = levels;
        state.counters["items"] = items;
    });
}

/// Passes every call on to the renderer below and counts label text changes: a label drawn with a
/// look (text, font, pixel size, colour) that no label had in the frame before. Labels are not told
/// apart, so two showing the same text count as one look until a third joins them.
class LookCounter final : public Renderer {
  public:
    explicit LookCounter(Renderer& inner) : inner_(inner) {}

    void beginFrame(Size window) override {
        inner_.beginFrame(window);
        previous_.swap(current_);
        current_.clear();
    }
    void drawImage(const Texture& texture, const Rect& dest, Color4f tint) override {
        inner_.drawImage(texture, dest, tint);
    }
    void drawText(const std::string& text, const TextStyle& style, const Rect& dest, float opacity) override {
        inner_.drawText(text, style, dest, opacity);
        const Look look{text, style.font, TextRasterizer::pixelSize(style.size),
                        (style.color.r << 16) | (style.color.g << 8) | style.color.b};
        const int shown = ++current_[look];
        const auto before = previous_.find(look);
        if (before == previous_.end() || shown > before->second) {
            ++changes_;
        }
    }
    void fillRect(const Rect& dest, Color4f colour) override { inner_.fillRect(dest, colour); }
    void endFrame() override { inner_.endFrame(); }

    long changes() const { return changes_; }

  private:
    using Look = std::tuple<std::string, std::string, int, int>;
    Renderer& inner_;
    std::map<Look, int> previous_;  ///< look -> labels showing it in the frame before
    std::map<Look, int> current_;
    long changes_ = 0;
};

/// The play-through again, every frame drawn by the simulator's renderer (into a 1 x 1 canvas: the
/// pixels are not the point), counting the label bitmaps it has made against the label changes.
void labelBitmaps(benchmark::State& state) {
    guarded(state, [&] {
        long bitmaps = 0;
        long changes = 0;
        for (auto _ : state) {
            std::unique_ptr<SdlCanvas> canvas;
            std::unique_ptr<LookCounter> counter;
            sim::Simulator* running = nullptr;
            sim::SimOptions options;
            options.afterFrame = [&] {
                if (counter) {
                    drawFrame(*running, *counter, false);
                }
            };
            sim::Simulator sim(options);
            running = &sim;
            canvas = SdlCanvas::create(1, 1, sim.engine().text());
            if (!canvas) {
                throw std::runtime_error("no SDL software renderer");
            }
            counter = std::make_unique<LookCounter>(canvas->renderer());
            const long before = sim.engine().text().renders();
            Player player(sim);
            test::playThrough(player, 2.0);
            bitmaps = sim.engine().text().renders() - before;
            changes = counter->changes();
            counter.reset();
            canvas.reset();
        }
        state.counters["bitmaps"] = static_cast<double>(bitmaps);
        state.counters["changes"] = static_cast<double>(changes);
    });
}

/// The texture cache over a play of every level and the house: the most decoded bytes it held at
/// once, and the most that one screen (no fade running) showed.
void textureBytes(benchmark::State& state) {
    guarded(state, [&] {
        std::size_t peak = 0, largestScreen = 0;
        for (auto _ : state) {
            sim::Simulator sim;
            const TextureCache& cache = sim.engine().textures();
            Player player(sim);
            player.setFrameListener([&] {
                if (!sim.engine().scenes().fading()) {
                    largestScreen = std::max(largestScreen, cache.bytesInUse());
                }
            });
            if (test::playThrough(player, 0.2) != kLevelCount) {
                throw std::runtime_error("not every level was played");
            }
            peak = cache.peakBytes();
        }
        constexpr double kMiB = 1024.0 * 1024.0;
        state.counters["peak_mib"] = static_cast<double>(peak) / kMiB;
        state.counters["largest_screen_mib"] = static_cast<double>(largestScreen) / kMiB;
    });
}

/// The same play with every frame drawn by the GLES2 renderer: the most picture memory held at once,
/// the decoded pixels in the cache and the uploads on the GPU together. Measured before each frame is
/// drawn (a screen just built holds its decoded pixels beside the uploads of the screen it replaces)
/// and after (its uploads).
void pictureMemoryGles(benchmark::State& state) {
    guarded(state, [&] {
        std::size_t peak = 0, peakDecoded = 0, peakUploaded = 0;
        for (auto _ : state) {
            sim::Simulator sim;
            auto offscreen = glesContext(sim.engine().scenes().windowSize());
            GlesRenderer gles(sim.engine().text(), sim.engine().log());
            const RendererAttachment link = sim.engine().attach(gles);
            const TextureCache& cache = sim.engine().textures();
            const auto sample = [&] {
                const std::size_t decoded = cache.decodedBytes();
                const std::size_t uploaded = sim.engine().uploadedPictureBytes();
                peak = std::max(peak, decoded + uploaded);
                peakDecoded = std::max(peakDecoded, decoded);
                peakUploaded = std::max(peakUploaded, uploaded);
            };
            Player player(sim);
            player.setFrameListener([&] {
                sample();
                drawFrame(sim, gles, false);
                offscreen->present();
                sample();
            });
            if (test::playThrough(player, 0.2) != kLevelCount) {
                throw std::runtime_error("not every level was played");
            }
            if (gles.glErrors() != 0) {
                throw std::runtime_error("GL errors while drawing");
            }
        }
        constexpr double kMiB = 1024.0 * 1024.0;
        state.counters["peak_mib"] = static_cast<double>(peak) / kMiB;
        state.counters["peak_decoded_mib"] = static_cast<double>(peakDecoded) / kMiB;
        state.counters["peak_uploaded_mib"] = static_cast<double>(peakUploaded) / kMiB;
    });
}

/// The frame in which a level is built with none of its pictures in the cache, as the game makes it:
/// on the level map, the move to level n (built through the move table, its pictures decoding on
/// the cache's workers) and that frame's tick and GLES2 draw, glFinish included. Beside it, the
/// worst frame of the fade that follows (the one that first shows the level takes its pictures in
/// and uploads them), and the build alone with every picture decoded on the main thread.
void buildLevelCold(benchmark::State& state) {
    guarded(state, [&] {
        sim::Simulator sim;
        sim.engine().platform().openUrl = [](const std::string&) {};
        auto offscreen = glesContext(sim.engine().scenes().windowSize());
        GlesRenderer gles(sim.engine().text(), sim.engine().log());
        const RendererAttachment link = sim.engine().attach(gles);
        TextureCache& cache = sim.engine().textures();
        SceneManager& scenes = sim.engine().scenes();
        const auto ms = [](Clock::time_point from) {
            return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
        };
        const auto step = [&] {
            scenes.tick(1.0 / 60.0);
            drawFrame(sim, gles, false);
            glFinish();
        };
        int n = 0;
        int decodes = 0;
        double worstFadeMs = 0.0;
        double mainThreadMs = 0.0;
        double plainMs = 0.0;
        for (auto _ : state) {
            state.PauseTiming();
            scenes.runWithScene(buildScene(ScreenId::LevelMap));  // the level before is gone
            cache.dropUnused();
            step();  // the map drawn; the dropped textures deleted
            const auto plain = Clock::now();
            step();
            plainMs += ms(plain);
            const int level = n % kLevelCount + 1;
            const int before = cache.decodes();
            state.ResumeTiming();
            moveTo(ScreenId::Level, kFade, level);
            step();
            state.PauseTiming();
            decodes += cache.decodes() - before;
            for (int frame = 0; frame < 62; ++frame) {  // the 1 s fade
                const auto start = Clock::now();
                step();
                worstFadeMs = std::max(worstFadeMs, ms(start));
            }
            // The same level built again with its pictures decoded one after the other, for comparison.
            scenes.runWithScene(buildScene(ScreenId::LevelMap));
            cache.dropUnused();
            const auto start = Clock::now();
            auto serial = Level::scene(level);
            mainThreadMs += ms(start);
            serial.reset();
            ++n;
            state.ResumeTiming();
        }
        state.counters["pictures_decoded"] = n > 0 ? static_cast<double>(decodes) / n : 0.0;
        state.counters["worst_fade_frame_ms"] = worstFadeMs;
        state.counters["map_frame_ms"] = n > 0 ? plainMs / n : 0.0;  // a frame of the map alone
        state.counters["build_decoding_on_main_ms"] = n > 0 ? mainThreadMs / n : 0.0;
        if (gles.glErrors() != 0) {
            state.SkipWithError("GL errors while drawing");
        }
    });
}

/// The desktop game's resident memory after level 1, 5 and 15, from a fresh process that plays them
/// as the desktop draws (see ResidentMemory.hpp).
void residentMemory(benchmark::State& state) {
    guarded(state, [&] {
        std::vector<double> bytes;
        for (auto _ : state) {
            std::string why;
            // This program, by its real path: in the shell that starts it, /proc/self is the shell.
            const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
            const auto measured = residentMemoryOfAPlay(self, &why);
            if (!measured) {
                throw std::runtime_error(why);
            }
            bytes = *measured;
        }
        constexpr double kMiB = 1024.0 * 1024.0;
        state.counters["level1_mib"] = bytes.front() / kMiB;
        state.counters["level5_mib"] = bytes[4] / kMiB;
        state.counters["level15_mib"] = bytes.back() / kMiB;
    });
}

void findCommit(benchmark::State& state) {
    guarded(state, [&] {
        std::string folder = (std::filesystem::temp_directory_path() / "hh-bench-XXXXXX").string();
        if (!mkdtemp(folder.data())) {
            throw std::runtime_error("no temporary folder");
        }
        std::vector<double> ms;
        {
            Log log;
            auto store = SqliteStore::open(folder + "/store.sqlite", log);
            std::int32_t money = 0;
            for (auto _ : state) {
                const auto start = Clock::now();
                store->setInteger("get_Money", money += 20);
                const bool saved = store->flush();
                ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                if (!saved) {
                    state.SkipWithError("the commit failed");
                    break;
                }
            }
        }
        std::filesystem::remove_all(folder);
        if (!ms.empty()) {
            std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
            state.counters["median_ms"] = ms[ms.size() / 2];
        }
    });
}

}  // namespace

std::vector<Goal> registerGameBenchmarks() {
    using Kind = Goal::Kind;
    const auto ms = benchmark::kMillisecond;
    benchmark::RegisterBenchmark(kFrameSilent, busiestFrame, false, true)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kFrameSdl, busiestFrame, true, true)->Unit(ms);
    // The ratio of these two is the figure: repeated, their medians steady it on a busy machine.
    benchmark::RegisterBenchmark(kDrawSdl, busiestFrame, true, false)->Unit(ms)->Repetitions(5);
    benchmark::RegisterBenchmark(kDrawRaw, rawSdlFrame)->Unit(ms)->Repetitions(5);
    benchmark::RegisterBenchmark(kFrameGles, glesFrame, Size{1024, 768}, true)->Unit(ms);
    benchmark::RegisterBenchmark(kFrameGlesLarge, glesFrame, Size{2048, 1536}, true)->Unit(ms);
    benchmark::RegisterBenchmark(kDrawGlesOverRaw, glesOverRaw)->Unit(ms)->Repetitions(5);
    benchmark::RegisterBenchmark(kBuildLevel, buildLevel)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kBuildMenu, buildMainMenu)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(kPlayThrough, playThrough)->Unit(ms);
    benchmark::RegisterBenchmark(kLabelBitmaps, labelBitmaps)->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark(kFindCommit, findCommit)->Unit(ms);
    benchmark::RegisterBenchmark(kTextureBytes, textureBytes)->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark(kPictureMemoryGles, pictureMemoryGles)->Unit(ms)->Iterations(1);
    benchmark::RegisterBenchmark(kBuildLevelCold, buildLevelCold)->Unit(ms)->Iterations(30);
    benchmark::RegisterBenchmark(kResidentMemory, residentMemory)->Unit(ms)->Iterations(1);

    const auto time = [](const char* name) {
        return [name](const SummaryReporter& r) { return r.milliseconds(name); };
    };
    return {
        {"busiest frame (tick + draw), silent renderer", time(kFrameSilent), "ms", Kind::AtMost, 0.5},
        {"busiest frame (tick + draw), SDL software 1024x768", time(kFrameSdl), "ms", Kind::Shown, 0},
        {"drawing overhead over raw SDL2 (same quads)",
         [](const SummaryReporter& r) -> std::optional<double> {
             const auto engine = r.milliseconds(kDrawSdl), raw = r.milliseconds(kDrawRaw);
             return engine && raw && *raw > 0.0 ? std::optional(*engine / *raw) : std::nullopt;
         },
         "x", Kind::AtMost, 1.3},
        {"busiest frame (tick + draw), GLES2 1024x768", time(kFrameGles), "ms", Kind::Shown, 0},
        {"busiest frame (tick + draw), GLES2 2048x1536", time(kFrameGlesLarge), "ms", Kind::AtMost, 8.3},
        {"GLES2 drawing overhead over raw GLES2 (same quads, hand-batched)",
         [](const SummaryReporter& r) -> std::optional<double> {
             const auto engine = r.counter(kDrawGlesOverRaw, "engine_ms"),
                        raw = r.counter(kDrawGlesOverRaw, "raw_ms");
             return engine && raw && *raw > 0.0 ? std::optional(*engine / *raw) : std::nullopt;
         },
         "x", Kind::AtMost, 1.2},
        {"draw calls in the busiest frame / changes of texture in its drawing order",
         [](const SummaryReporter& r) -> std::optional<double> {
             const auto calls = r.counter(kFrameGles, "draw_calls"),
                        runs = r.counter(kFrameGles, "texture_runs");
             return calls && runs && *runs > 0.0 ? std::optional(*calls / *runs) : std::nullopt;
         },
         "x", Kind::AtMost, 1.0},
        {"level built, warm texture cache", time(kBuildLevel), "ms", Kind::AtMost, 1.0},
        {"main menu built (the first scene)", time(kBuildMenu), "ms", Kind::Shown, 0},
        {"play-through, simulated seconds per wall second",
         [](const SummaryReporter& r) { return r.counter(kPlayThrough, "sim_per_wall"); }, "x", Kind::AtLeast,
         500.0},
        {"label bitmaps made during a play-through of all 15 levels / label text changes",
         [](const SummaryReporter& r) -> std::optional<double> {
             const auto bitmaps = r.counter(kLabelBitmaps, "bitmaps"),
                        changes = r.counter(kLabelBitmaps, "changes");
             return bitmaps && changes && *changes > 0.0 ? std::optional(*bitmaps / *changes) : std::nullopt;
         },
         "x", Kind::AtMost, 1.0},
        {"a find's store commit, median",
         [](const SummaryReporter& r) { return r.counter(kFindCommit, "median_ms"); }, "ms", Kind::AtMost,
         5.0},
        {"texture bytes, peak over all levels and the house",
         [](const SummaryReporter& r) { return r.counter(kTextureBytes, "peak_mib"); }, "MiB", Kind::AtMost,
         static_cast<double>(TextureCache::kDefaultBudget) / (1024.0 * 1024.0)},
        {"picture memory, decoded + uploaded, peak over all levels and the house (GLES2)",
         [](const SummaryReporter& r) { return r.counter(kPictureMemoryGles, "peak_mib"); }, "MiB",
         Kind::AtMost, 64.0},
        {"the frame that builds a level from a cold cache", time(kBuildLevelCold), "ms", Kind::AtMost, 16.7},
        {"texture bytes, the largest single screen",
         [](const SummaryReporter& r) { return r.counter(kTextureBytes, "largest_screen_mib"); }, "MiB",
         Kind::Shown, 0},
        {"desktop resident memory after level 1 (GLES2, llvmpipe)",
         [](const SummaryReporter& r) { return r.counter(kResidentMemory, "level1_mib"); }, "MiB",
         Kind::Shown, 0},
        {"desktop resident memory after level 5",
         [](const SummaryReporter& r) { return r.counter(kResidentMemory, "level5_mib"); }, "MiB",
         Kind::Shown, 0},
        {"desktop resident memory after level 15",
         [](const SummaryReporter& r) { return r.counter(kResidentMemory, "level15_mib"); }, "MiB",
         Kind::Shown, 0},
        {"desktop resident memory, after level 15 / after level 1",
         [](const SummaryReporter& r) -> std::optional<double> {
             const auto first = r.counter(kResidentMemory, "level1_mib"),
                        last = r.counter(kResidentMemory, "level15_mib");
             return first && last && *first > 0.0 ? std::optional(*last / *first) : std::nullopt;
         },
         "x", Kind::AtMost, 1.25},
    };
}

}  // namespace hh::bench
