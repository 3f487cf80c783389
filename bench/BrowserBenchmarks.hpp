// The browser page's figures: its busiest frame in headless Chromium and its download size, measured
// by hosts/web/tests/browser_bench.js on the page make web built.
#pragma once

#include <vector>

#include "SummaryReporter.hpp"

namespace hh::bench {

/// Registers the browser benchmark (skipped with a reason when there is no page, no puppeteer-core
/// or no Chromium) and returns its figures and goals.
std::vector<Goal> registerBrowserBenchmarks();

}  // namespace hh::bench
