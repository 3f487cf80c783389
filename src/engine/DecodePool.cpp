/*
 * Decodes PNG bytes on worker threads and returns each result through a future. Submitted tasks
 * enter a queue guarded by one mutex, and workers take them from the front; with no workers, the
 * caller decodes at once.
 */
#include "engine/DecodePool.hpp"

#include <algorithm>
#include <system_error>
#include <utility>

namespace hh {

namespace {

DecodePool::Result decodeBytes(const std::vector<std::uint8_t>& bytes) {
    DecodePool::Result result;
    result.picture = decodePng(bytes, &result.why);
    return result;
}

}  // namespace

DecodePool::DecodePool(int workers) {
    for (int i = 0; i < workers; ++i) {
        try {
            threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // no (more) threads here: what is left runs on the caller
        }
    }
}

DecodePool::~DecodePool() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the lock, so a worker cannot miss the wake-up between testing the condition
        // and going to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) {
        thread.join();
    }
}

int DecodePool::defaultWorkers() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    return 0;  // a page built without shared memory has no threads: pictures decode in submit
#endif
    // An unknown core count is reported as 0, which gives -1 and is clamped to 1; 3 cores give 2
    // workers and 8 give 4.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cores - 1, 1, 4);
}

std::future<DecodePool::Result> DecodePool::submit(std::vector<std::uint8_t> bytes) {
    std::packaged_task<Result()> task([bytes = std::move(bytes)] { return decodeBytes(bytes); });
    std::future<Result> result = task.get_future();
    if (threads_.empty()) {
        // The future is already fulfilled when it is returned.
        task();
        return result;
    }
    {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
    return result;
}

void DecodePool::work() {
    for (;;) {
        std::packaged_task<Result()> task;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
            // Tested instead of stopping_, so queued tasks are finished before the worker leaves.
            if (tasks_.empty()) {
                return;  // stopping, and nothing left to do
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Runs outside the lock, so other workers can take tasks meanwhile.
        task();
    }
}

}  // namespace hh
