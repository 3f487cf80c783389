# Hidden Home: the two commands a new machine needs, and a few for developers.
#   make play   installs what is missing, builds, opens the game
#   make test   installs what is missing, builds with AddressSanitizer and UBSan, runs every test
#   make assets installs the art tools (deps/art-packages.txt) and remakes the demo pack in assets/
#   make qa-pack makes the labelled placeholder pack in build/qa-assets (play it with --assets)

JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
CMAKE_BUILD = cmake --build --preset

.PHONY: play test deps sim check-pack bench format check-format screenshots assets qa-pack clean

deps:
	@tools/install-deps.sh
	@tools/resolve-maven.sh

play: deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home hidden-home-sim
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display found: play headless with the simulator, build/release/hosts/sim/hidden-home-sim examples/tour.sim (see README)."; \
	else \
	  build/release/hosts/desktop/hidden-home; \
	fi

test: deps check-format
	@cmake --preset asan >/dev/null
	@$(CMAKE_BUILD) asan -j $(JOBS)
	@JOBS=$(JOBS) tools/run-tests.sh build/asan

sim: deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home-sim

# Checks the pack in assets/ against what the game loads; PACK=DIR checks another, REPORT=DIR writes
# the report there (default build/check-pack-report).
PACK ?= assets
REPORT ?= build/check-pack-report
check-pack: deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home-check-pack
	@build/release/hosts/check-pack/hidden-home-check-pack $(PACK) --report $(REPORT)

bench: deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hh_bench
	@build/release/bench/hh_bench

assets:
	@tools/install-deps.sh deps/art-packages.txt
	@tools/make_demo_pack.sh

qa-pack: deps
	@tools/make_assets.sh

screenshots: sim
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home-check-pack
	@tools/make-screenshots.sh build/release/hosts/sim/hidden-home-sim build/release/hosts/check-pack/hidden-home-check-pack

format:
	@git ls-files '*.cpp' '*.hpp' '*.java' | xargs clang-format -i

check-format:
	@git ls-files '*.cpp' '*.hpp' '*.java' | xargs clang-format --dry-run --Werror \
	  || { echo "Formatting differs from .clang-format: run 'make format'."; exit 1; }

clean:
	rm -rf build
