// A few worker threads that decode PNG files into owned buffers, so that a screen's pictures
// decode side by side while the screen is built on the main thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/PngDecoder.hpp"

namespace hh {

class DecodePool {
  public:
    /// What a worker gives back: the pixels, or why there are none.
    struct Result {
        std::optional<DecodedPicture> picture;
        std::string why;
    };

    /// Starts up to `workers` threads (none where the platform cannot make threads: every decode
    /// then runs on the calling thread, in submit).
    explicit DecodePool(int workers);
    /// Finishes the decodes under way and stops the threads.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    /// Decodes `bytes` (now owned by the pool) on a worker; the future gives the result.
    std::future<Result> submit(std::vector<std::uint8_t> bytes);
    /// The threads running.
    int workers() const { return static_cast<int>(threads_.size()); }

    /// Workers for this machine: one less than its cores, at least one and at most four.
    static int defaultWorkers();

  private:
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::packaged_task<Result()>> tasks_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace hh

// Why a pool of its own and no more: the only work off the main thread is turning bytes into pixels,
// which touches nothing shared (libpng's simplified reader keeps its state per call). The bytes are
// read on the main thread through the asset source (on the phone that is a call into Java), and the
// results are taken back on the main thread in the order the pictures were asked for, so a run is
// the same whatever the threads' timing.
