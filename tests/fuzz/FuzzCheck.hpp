// What every fuzz target asserts with: a broken promise stops the fuzzer at once, with the input
// that broke it saved, in every build (an assert would vanish with NDEBUG).
#pragma once

namespace hh::fuzz {

inline void check(bool ok) {
    if (!ok) {
        __builtin_trap();
    }
}

}  // namespace hh::fuzz
