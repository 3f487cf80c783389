/*
 * Makes a flush succeed or, when failCommits_ is set, fail and log it; no value is stored here.
 */
#include "engine/MemoryStore.hpp"

#include "engine/Log.hpp"

namespace hh {

bool MemoryStore::commit(const Values& staged) {
    if (!failCommits_) {
        return true;
    }
    if (log_ != nullptr) {
        log_->debug("store: commit of %zu values failed; they were not saved", staged.size());
    }
    return false;
}

}  // namespace hh
