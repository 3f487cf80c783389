/*
 * Measures how resident memory grows over a play of the levels, using two processes joined by a
 * pipe. The child plays through the simulator and prints one line per level; the parent starts it,
 * parses those lines and accepts them only as a complete set. The printed text is the contract
 * between both halves, so its format must change in both together.
 */
#include "ResidentMemory.hpp"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "desktop/MemoryUse.hpp"
#include "play/Player.hpp"

namespace hh::bench {

namespace {

double residentBytes() {
    // The second field of statm counts resident pages, hence the page size factor: 25000 pages of
    // 4096 bytes give 102400000. If the file cannot be read, the result is 0.
    std::ifstream statm("/proc/self/statm");
    double pages = 0;
    double resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE));
}

}  // namespace

int playForResidentMemory() {
    try {
        sim::SimOptions options;
        options.renderer = sim::SimRenderer::Gles;
        options.textureBudget = desktop::MemoryUse::kTextureBudget;  // as the desktop keeps it
        std::unique_ptr<desktop::MemoryUse> memory;
        // Captures the pointer by reference because MemoryUse needs the simulator's engine, which
        // doesn't exist yet; frames drawn before it is set skip the call.
        options.afterFrame = [&memory] {
            if (memory) {
                memory->afterFrame();
            }
        };
        sim::Simulator sim(options);
        if (!sim.rendererFailure().empty()) {
            std::fprintf(stderr, "no GLES2: %s\n", sim.rendererFailure().c_str());
            return 3;
        }
        memory = std::make_unique<desktop::MemoryUse>(sim.engine());
        test::Player player(sim);
        for (int n = 1; n <= kLevelCount; ++n) {
            player.enterLevel(n);
            player.findAll(0.2);
            player.awaitCompletion();
            player.leaveCompletedLevel();
            player.wait(0.5);
            std::printf("after level %d: %.0f\n", n, residentBytes());
            // Stdout is block-buffered on a pipe, so flushing hands over each figure at once.
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}

std::optional<std::vector<double>> residentMemoryOfAPlay(const std::string& program, std::string* why) {
    const std::string command = "'" + program + "' " + kResidentMemoryPlay;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        *why = "cannot start " + program;
        return std::nullopt;
    }
    std::vector<double> bytes;
    char line[256];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        int level = 0;
        double value = 0;
        // Takes only the next level in sequence: with two values held, only "after level 3"
        // counts, and other output is skipped.
        if (std::sscanf(line, "after level %d: %lf", &level, &value) == 2 &&
            level == static_cast<int>(bytes.size()) + 1) {
            bytes.push_back(value);
        }
    }
    // This is a wait status, not the exit code: on Linux, exit code 3 shows as 768.
    const int status = pclose(pipe);
    if (status != 0 || bytes.size() != static_cast<std::size_t>(kLevelCount)) {
        *why = "the playing process ended with status " + std::to_string(status) + " after " +
               std::to_string(bytes.size()) + " levels";
        return std::nullopt;
    }
    return bytes;
}

}  // namespace hh::bench
