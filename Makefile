# Hidden Home: the two commands a new machine needs, and a few for developers.
#   make play   installs what playing needs (deps/play-packages.txt), builds the game, opens it
#   make test   installs what the tests need too, builds with AddressSanitizer and UBSan, runs every test
#   make check  the quick tier of the same tests (ctest -L quick), for a developer's loop
#   make assets installs the art tools (deps/art-packages.txt) and remakes the demo pack in assets/
#   make qa-pack makes the labelled placeholder pack in build/qa-assets (play it with --assets)
#   make web     builds the browser's page in build/web (emscripten); make web-serve serves it
#   make apk     builds the phone's package, build/android/hidden-home-debug.apk (see README)

JOBS ?= $(shell nproc)
# Debian source packages compiled here (libpng for the static builds, and the page's libraries):
# fetched once for every build that needs them.
DEBIAN_SOURCES = build/debian-sources
MAKEFLAGS += --no-print-directory
CMAKE_BUILD = cmake --build --preset

.PHONY: play test check deps test-deps tools-deps sim check-pack bench format check-format screenshots assets
.PHONY: qa-pack clean web web-serve web-test-deps apk apk-deps android-icons

# Which Debian lists each command installs: deps/README.md.
deps:
	@tools/install-deps.sh deps/play-packages.txt

tools-deps:
	@tools/install-deps.sh deps/play-packages.txt deps/tools-packages.txt

TEST_LISTS = deps/play-packages.txt deps/tools-packages.txt deps/web-packages.txt deps/debian-packages.txt
test-deps:
	@tools/install-deps.sh $(TEST_LISTS)
	@tools/resolve-maven.sh

play: deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home
	@if [ -z "$${DISPLAY:-}$${WAYLAND_DISPLAY:-}" ]; then \
	  echo "No display found: play headless with the simulator (make sim, then build/release/hosts/sim/hidden-home-sim examples/tour.sim; see README)."; \
	else \
	  build/release/hosts/desktop/hidden-home; \
	fi

ASAN_CONFIGURE = cmake --preset asan -DHH_WEB_TESTS=ON -DHH_DEBIAN_SOURCES=$(CURDIR)/$(DEBIAN_SOURCES) >/dev/null

test: test-deps apk-deps check-format web web-test-deps
	@$(ASAN_CONFIGURE)
	@$(CMAKE_BUILD) asan -j $(JOBS)
	@JOBS=$(JOBS) tools/run-tests.sh build/asan

# The same build, and only the tests labelled quick: no window, browser, phone, fuzz or slow tier
# (cmake/Tests.cmake says which is which).
check:
	@tools/install-deps.sh $(TEST_LISTS)
	@$(ASAN_CONFIGURE)
	@$(CMAKE_BUILD) asan -j $(JOBS)
	@JOBS=$(JOBS) tools/run-tests.sh build/asan -L quick

sim: tools-deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home-sim

# Checks the pack in assets/ against what the game loads; PACK=DIR checks another, REPORT=DIR writes
# the report there (default build/check-pack-report).
PACK ?= assets
REPORT ?= build/check-pack-report
check-pack: tools-deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home-check-pack
	@build/release/tools/check-pack/hidden-home-check-pack $(PACK) --report $(REPORT)

bench: tools-deps web web-test-deps
	@tools/install-deps.sh deps/bench-packages.txt
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target hh_bench
	@build/release/bench/hh_bench

assets: deps
	@tools/install-deps.sh deps/art-packages.txt
	@tools/make_demo_pack.sh

qa-pack: tools-deps
	@tools/make_assets.sh

screenshots: sim
	@$(CMAKE_BUILD) release -j $(JOBS) --target hidden-home-check-pack
	@tools/make-screenshots.sh build/release/hosts/sim/hidden-home-sim build/release/tools/check-pack/hidden-home-check-pack

format:
	@git ls-files '*.cpp' '*.hpp' '*.java' | xargs clang-format -i

check-format:
	@git ls-files '*.cpp' '*.hpp' '*.java' | xargs clang-format --dry-run --Werror \
	  || { echo "Formatting differs from .clang-format: run 'make format'."; exit 1; }

# The phone's package without Gradle: the debug one, a release one too with android/keystore.properties,
# checked as make test checks them; a second run needs no network.
apk: deps apk-deps
	@tools/build-apk.sh
	@tools/check-apk.sh build/android/hidden-home-debug.apk
	@if [ -f build/android/hidden-home-release.apk ]; then tools/check-apk.sh build/android/hidden-home-release.apk; fi

# The Debian packages, and the sources of the phone's third-party libraries (tools/build-android-prefix.sh).
apk-deps:
	@tools/install-deps.sh deps/apk-packages.txt
	@tools/fetch-debian-source.sh $(DEBIAN_SOURCES) pugixml libpng zlib sqlite3 stb

# Redraws the launcher icons in android/app/src/main/res from the pack's art (after make assets).
android-icons: deps
	@cmake --preset release >/dev/null
	@$(CMAKE_BUILD) release -j $(JOBS) --target make_icon
	@tools/make-android-icons.sh build/release/tools/make_icon assets android/app/src/main/res

# The browser build: emscripten's CMake toolchain on the same project, its own build folder, the
# libraries it compiles from source fetched first (tools/fetch-debian-source.sh). Debian's emscripten
# needs NODE_PATH for its optimiser.
WEB_ENV = NODE_PATH=/usr/share/nodejs
EMSCRIPTEN_TOOLCHAIN ?= /usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
web:
	@tools/install-deps.sh deps/play-packages.txt deps/web-packages.txt
	@tools/fetch-debian-source.sh $(DEBIAN_SOURCES) pugixml libpng zlib
	@$(WEB_ENV) cmake -S . -B build/web-cmake -DCMAKE_TOOLCHAIN_FILE=$(EMSCRIPTEN_TOOLCHAIN) \
	  -DCMAKE_BUILD_TYPE=Release -DHH_WERROR=ON \
	  -DHH_WEB_SOURCES=$(CURDIR)/$(DEBIAN_SOURCES) -DHH_WEB_OUTPUT=$(CURDIR)/build/web >/dev/null
	@$(WEB_ENV) cmake --build build/web-cmake -j $(JOBS)

# Serves build/web on this machine only (hosts/web/serve.js: compressed, with cache headers fit for
# the page's service worker); PORT=N picks the port.
PORT ?= 8642
web-serve: web web-test-deps
	@NODE_PATH=$(CURDIR)/build/web-test-node/node_modules node hosts/web/serve.js build/web $(PORT)

# The page's node packages: the server's sirv and the browser tests' driver puppeteer-core, pinned by
# hosts/web/tests/package-lock.json, into build/.
web-test-deps:
	@tools/install-web-test-deps.sh build/web-test-node

clean:
	rm -rf build
