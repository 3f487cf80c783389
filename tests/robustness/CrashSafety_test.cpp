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
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/MemoryStore.hpp"
#include "engine/backends/SqliteStore.hpp"
#include "play/Player.hpp"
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
    int levels = 0;           ///< levels the play completes, in order from level 1
    bool house = false;       ///< whether it goes on to buy the five house items
    std::size_t aimFrom = 0;  ///< the kills aim at the lines from this one on
};

RecordedPlay recordPlay() {
    sim::Simulator sim;
    test::Player player(sim);
    RecordedPlay play;
    player.record(&play.lines);
    play.levels = test::playThrough(player, 0.1);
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
        p.spent += v == kDone ? test::houseItem(k).price : 0;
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
        was.spent += value(before, keys::itemKey(k)) == kDone ? test::houseItem(k).price : 0;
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

/// Writes `values` as the store file `path`, as the game would have left it.
void writeStore(const std::string& path, const Values& values) {
    Log log;
    auto store = SqliteStore::open(path, log);
    for (const auto& [key, v] : values) {
        store->setInteger(key, v);
    }
    ASSERT_TRUE(store->flush());
}

/// Runs `play` on stores that start as `start`: once whole, then in trials of two runs on the same
/// file, each killed at a random moment (from about when the play reaches its `aimFrom` line), every
/// tenth trial followed by a run to the end. Checks the store after every run.
void killTrials(const RecordedPlay& play, const Values& start) {
    test::TempDir dir;
    const auto writeScript = [&](const std::string& file, std::size_t lines) {
        std::ofstream out(file);
        for (std::size_t i = 0; i < lines; ++i) {
            out << play.lines[i] << "\n";
        }
    };
    const auto timedRun = [&](const std::string& file) {
        const std::string store = dir.file("timed.db");
        fs::remove(store);
        writeStore(store, start);
        const auto started = Clock::now();
        EXPECT_EQ(reap(startSim(store, file)), 0);
        return std::chrono::duration<double>(Clock::now() - started).count();
    };
    const std::string script = dir.file("play.sim"), lead = dir.file("lead.sim");
    writeScript(script, play.lines.size());
    writeScript(lead, play.aimFrom);

    // Whole runs: how long a run lasts and how long until the part aimed at, and what a finished
    // play leaves.
    const double aimSeconds = play.aimFrom > 0 ? timedRun(lead) : 0.0;
    const double runSeconds = timedRun(script);
    const Progress done = checkStore(openStore(dir.file("timed.db")), start, play);
    EXPECT_EQ(done.completed, play.levels);
    EXPECT_EQ(done.spent, play.house ? 3000 : 0);

    const long trials = envNumber("HH_CRASH_TRIALS", 50);
    std::mt19937 random(static_cast<unsigned>(envNumber("HH_CRASH_SEED", 20240601)));
    std::uniform_real_distribution<double> moment(std::min(aimSeconds, runSeconds) * 0.9, runSeconds);
    long kills = 0, midLevel = 0, midShopping = 0;
    std::set<std::tuple<int, std::int32_t, std::int32_t>> states;  // what the kills left behind
    for (long trial = 0; trial < trials && !::testing::Test::HasFailure(); ++trial) {
        const std::string store = dir.file("trial.db");
        fs::remove(store);
        writeStore(store, start);
        Values before = start;
        const int runs = trial % 10 == 9 || trial + 1 == trials ? 3 : 2;
        for (int run = 0; run < runs && !::testing::Test::HasFailure(); ++run) {
            const bool killed = run < 2;
            const double killAt = moment(random);
            SCOPED_TRACE("trial " + std::to_string(trial) + ", run " + std::to_string(run) +
                         (killed ? ", killed after " + std::to_string(killAt) + " s" : ""));
            const pid_t pid = startSim(store, script);
            ASSERT_GT(pid, 0);
            if (killed) {
                std::this_thread::sleep_for(std::chrono::duration<double>(killAt));
                kill(pid, SIGKILL);
                reap(pid);
            } else {
                ASSERT_EQ(reap(pid), 0);
            }
            const Values now = openStore(store);
            const Progress p = checkStore(now, before, play);
            if (killed) {
                ++kills;
                midLevel += p.earned() % kLevelCoins != 0 ? 1 : 0;
                midShopping += p.spent > 0 && p.spent < 3000 ? 1 : 0;
                states.insert({p.completed, p.money, p.spent});
            } else {
                EXPECT_EQ(p.completed, play.levels);
                EXPECT_EQ(p.spent, play.house ? 3000 : 0);
            }
            before = now;
        }
    }
    std::cout << "crash safety: " << kills << " kills in runs of " << runSeconds << " s, " << states.size()
              << " different stores left, " << midLevel << " in the middle of a level, " << midShopping
              << " between purchases\n";
}

TEST(CrashSafety, StoreStaysWholeWhenAPlayIsKilledAtAnyMoment) {
    const RecordedPlay play = recordPlay();
    ASSERT_GE(play.levels, 1);
    killTrials(play, {});
}

TEST(CrashSafety, NoPurchaseIsHalfDoneWhenShoppingIsKilled) {
    // Every level completed and 3000 coins: the run goes straight to the house and buys, so most
    // kills land among the purchases.
    Values start{{std::string(keys::kMoney), 3000}, {std::string(keys::kDefaultLevel), 1}};
    for (int n = 1; n <= kLevelCount; ++n) {
        start[keys::progressKey(n)] = kDone;
    }
    sim::SimOptions options;
    options.makeStore = [&](Log& log) {
        auto store = std::make_unique<MemoryStore>(&log);
        for (const auto& [key, v] : start) {
            store->setInteger(key, v);
        }
        EXPECT_TRUE(store->flush());
        return store;
    };
    RecordedPlay play;
    {
        sim::Simulator sim(options);
        test::Player player(sim);
        player.record(&play.lines);
        player.goTo("LevelScene1");
        player.flushWaits();
        play.aimFrom = play.lines.size();
        ASSERT_EQ(player.buyAll(), test::kHouseItems);
        player.flushWaits();
    }
    play.levels = kLevelCount;
    play.house = true;
    killTrials(play, start);
}

// A game that is killed while it holds its store leaves nothing behind that keeps the next one
// out: the system lets go of its lock when the process ends, however it ends.
TEST(CrashSafety, AKilledGameNeverKeepsTheNextOneOffItsStore) {
    test::TempDir dir;
    const std::string store = dir.file("store.db");
    writeStore(store, {{std::string(keys::kMoney), 500}});
    // The game reads its script from a pipe that stays open, so it plays on until it is killed.
    int script[2], events[2];
    ASSERT_EQ(pipe(script), 0);
    ASSERT_EQ(pipe(events), 0);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, script[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&files, events[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&files, script[1]);
    posix_spawn_file_actions_addclose(&files, events[0]);
    std::vector<std::string> args{HH_SIM_BINARY, "--store", store, "--assets", HH_ASSETS_DIR, "-"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, HH_SIM_BINARY, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    close(script[0]);
    close(events[1]);

    // The first scene comes once the store is open, and held.
    std::string output;
    char chunk[256];
    ssize_t got = 0;
    while (output.find("scene") == std::string::npos && (got = read(events[0], chunk, sizeof chunk)) > 0) {
        output.append(chunk, static_cast<std::size_t>(got));
    }
    ASSERT_NE(output.find("scene"), std::string::npos) << output;
    {
        Log log;
        EXPECT_FALSE(SqliteStore::open(store, log)->persistent())
            << "the running game does not hold its store";
    }
    kill(pid, SIGKILL);
    reap(pid);
    close(script[1]);
    close(events[0]);

    Log log;
    auto next = SqliteStore::open(store, log);
    EXPECT_TRUE(next->persistent());
    EXPECT_EQ(log.count(), 0u) << (log.count() ? log.recent().back() : "");
    EXPECT_EQ(next->getInteger(keys::kMoney), 500);
}

}  // namespace
}  // namespace hh
#endif  // HH_SIM_BINARY
