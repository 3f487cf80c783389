// Kills the real hidden-home-sim at random moments of a scripted play and checks the store it leaves
// behind: coins and completed levels always agree, no purchase is ever half done, and nothing that
// was completed or bought is lost when the game starts again on the same file.
//
// HH_CRASH_TRIALS sets the number of trials (default 50), HH_CRASH_SEED the seed of the kill times.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/SqliteStore.hpp"
#include "support/Play.hpp"
#include "support/TempDir.hpp"

extern char** environ;

#ifdef HH_SIM_BINARY
namespace hh {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, std::int32_t>;
using Clock = std::chrono::steady_clock;

constexpr std::int32_t kLevelCoins = 20 * kObjectsPerLevel;

long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

/// The play the binary replays: recorded from this very game, in this process, on an empty store.
struct RecordedPlay {
    std::vector<std::string> lines;
    int levels = 0;      ///< levels the play completes, in order from level 1
    bool house = false;  ///< whether it goes on to buy the five house items
};

RecordedPlay recordPlay() {
    sim::Simulator sim;
    test::Player player(sim);
    RecordedPlay play;
    player.record(&play.lines);
    play.levels = test::playThrough(player, 0.1, false);
    play.house = player.screenKind() == "LevelScene1";
    player.flushWaits();
    return play;
}

/// A running hidden-home-sim on `store`, its output thrown away.
pid_t startSim(const std::string& store, const std::string& script) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> args{HH_SIM_BINARY, "--store", store, "--assets", HH_ASSETS_DIR, script};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, HH_SIM_BINARY, &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return rc == 0 ? pid : -1;
}

/// Waits for `pid`; its exit status, or -1 when a signal ended it.
int reap(pid_t pid) {
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// The store as the game finds it at its next start. Fails the test when the game would not use
/// the file as it is.
Values openStore(const std::string& path) {
    Log log;
    const Values values = SqliteStore::open(path, log)->values();
    EXPECT_EQ(log.count(), 0u) << (log.count() ? log.recent().back() : "");
    EXPECT_FALSE(fs::exists(path + ".bad")) << "the store was put aside";
    return values;
}

std::int32_t value(const Values& values, const std::string& key) {
    const auto found = values.find(key);
    return found != values.end() ? found->second : 0;
}

/// What the store says about the progress.
struct Progress {
    std::int32_t money = 0;
    std::int32_t spent = 0;  ///< the prices of the items it records as bought
    int completed = 0;       ///< levels whose key is 1000
    std::int32_t earned() const { return money + spent; }
};

/// Checks one store on its own and against the one before it (`before` is empty for a fresh
/// store): every run plays the levels in order from level 1, and a level pays 20 coins a find
/// until it is completed, so between two stores the coins earned grow by 200 for every newly
/// completed level, plus at most 200 for the one level in progress, never more than the levels not
/// yet completed can pay; a bought item has its price taken, and a completed level or bought item
/// stays so.
Progress checkStore(const Values& now, const Values& before, const RecordedPlay& play) {
    Progress p;
    p.money = value(now, std::string(keys::kMoney));
    EXPECT_GE(p.money, 0);
    for (int n = 1; n <= kLevelCount; ++n) {
        const std::int32_t v = value(now, keys::progressKey(n)), was = value(before, keys::progressKey(n));
        EXPECT_TRUE(v == 0 || v == kDone) << "level " << n << " holds " << v;
        EXPECT_FALSE(was == kDone && v != kDone) << "level " << n << " was lost";
        p.completed += v == kDone ? 1 : 0;
    }
    for (int k = 1; k <= test::kHouseItems; ++k) {
        const std::int32_t v = value(now, keys::itemKey(k)), was = value(before, keys::itemKey(k));
        EXPECT_TRUE(v == 0 || v == kDone) << "item " << k << " holds " << v;
        EXPECT_FALSE(was == kDone && v != kDone) << "item " << k << " was lost";
        p.spent += v == kDone ? test::kHouse[k - 1].price : 0;
    }
    if (p.spent > 0) {
        EXPECT_EQ(p.completed, play.levels) << "an item was bought before every level was completed";
    }

    Progress was;
    was.money = value(before, std::string(keys::kMoney));
    for (int n = 1; n <= kLevelCount; ++n) {
        was.completed += value(before, keys::progressKey(n)) == kDone ? 1 : 0;
    }
    for (int k = 1; k <= test::kHouseItems; ++k) {
        was.spent += value(before, keys::itemKey(k)) == kDone ? test::kHouse[k - 1].price : 0;
    }
    const std::int32_t gained = p.earned() - was.earned();
    const int newlyCompleted = p.completed - was.completed;
    EXPECT_EQ(gained % 20, 0) << "coins " << p.money << " with " << p.spent << " spent";
    EXPECT_GE(gained, kLevelCoins * newlyCompleted)
        << "a level was recorded as completed without all its coins, or a purchase took coins without "
           "its item: "
        << p.money << " coins, " << p.spent << " spent, " << p.completed << " levels";
    EXPECT_LE(gained, kLevelCoins * std::min(newlyCompleted + 1, play.levels - was.completed))
        << "coins were paid twice: " << p.money << " coins, " << p.completed << " levels";
    return p;
}

TEST(CrashSafety, StoreStaysWholeWhenTheGameIsKilledAtAnyMoment) {
    const RecordedPlay play = recordPlay();
    ASSERT_GE(play.levels, 1);
    test::TempDir dir;
    const std::string script = dir.file("play.sim");
    {
        std::ofstream out(script);
        for (const std::string& line : play.lines) {
            out << line << "\n";
        }
    }

    // One whole run first: the time the kills are spread over, and the store a finished play leaves.
    const auto started = Clock::now();
    const std::string whole = dir.file("whole.db");
    ASSERT_EQ(reap(startSim(whole, script)), 0);
    const double runSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    const Progress done = checkStore(openStore(whole), {}, play);
    EXPECT_EQ(done.completed, play.levels);
    if (play.house) {
        EXPECT_EQ(done.spent, 3000);
    }

    const long trials = envNumber("HH_CRASH_TRIALS", 50);
    std::mt19937 random(static_cast<unsigned>(envNumber("HH_CRASH_SEED", 20240601)));
    std::uniform_real_distribution<double> moment(0.0, runSeconds);
    for (long trial = 0; trial < trials && !HasFailure(); ++trial) {
        const std::string store = dir.file("trial" + std::to_string(trial) + ".db");
        Values before;
        // Two runs killed at random moments, then one that plays to the end, all on the same file.
        for (int run = 0; run < 3 && !HasFailure(); ++run) {
            const double killAt = moment(random);
            SCOPED_TRACE("trial " + std::to_string(trial) + ", run " + std::to_string(run) +
                         ", killed after " + std::to_string(killAt) + " s");
            const pid_t pid = startSim(store, script);
            ASSERT_GT(pid, 0);
            if (run < 2) {
                std::this_thread::sleep_for(std::chrono::duration<double>(killAt));
                kill(pid, SIGKILL);
                reap(pid);
            } else {
                ASSERT_EQ(reap(pid), 0);
            }
            const Values now = openStore(store);
            const Progress p = checkStore(now, before, play);
            if (run == 2) {
                EXPECT_EQ(p.completed, play.levels);
                if (play.house) {
                    EXPECT_EQ(p.spent, 3000);
                }
            }
            before = now;
        }
        fs::remove(store);
    }
}

}  // namespace
}  // namespace hh
#endif  // HH_SIM_BINARY
