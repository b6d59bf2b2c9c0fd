# The two entry points of the README: `make run` and `make test`; `make package` builds the .deb.
BUILD_DIR ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
EXAMPLE ?= data/examples/AF074388.fst
# Warnings are errors for the tests (and CI) only; `make run` builds whatever a newer compiler warns about.
WERROR ?= OFF

.PHONY: deps configure build run test test-asan test-tsan fuzz bench package install clean

# The layers below the GUI again under sanitizers: ASan+UBSan for all their tests, TSan for the search.
ASAN_DIR ?= build-asan
TSAN_DIR ?= build-tsan
HEADLESS_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARDELO_BUILD_GUI=OFF -DVARDELO_BUILD_BENCH=OFF \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/bin/vardelo ]; then \
	  $(BUILD_DIR)/bin/vardelo $(EXAMPLE); \
	else \
	  $(BUILD_DIR)/bin/vardelo-cli info $(EXAMPLE) 2>/dev/null || \
	  $(BUILD_DIR)/bin/vardelo-cli analyze ACGTACGTACGTACGTACGT; \
	fi

# The same build folder as `make run`, reconfigured with warnings as errors.
test:
	$(MAKE) --no-print-directory build WERROR=ON
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory test-asan test-tsan

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja $(HEADLESS_FLAGS) \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1 ctest --output-on-failure -j $(JOBS)

# Only the search and the batch runner run threads; the search's tests include cancelling and reading
# the pair list mid-search.
test-tsan: deps
	cmake -S . -B $(TSAN_DIR) -G Ninja $(HEADLESS_FLAGS) -DCMAKE_CXX_FLAGS="-fsanitize=thread"
	cmake --build $(TSAN_DIR) -j $(JOBS) --target vardelo_search_tests vardelo_batch_tests
	setarch -R $(TSAN_DIR)/bin/vardelo_search_tests
	setarch -R $(TSAN_DIR)/bin/vardelo_batch_tests

# libFuzzer targets (clang), one after another for FUZZ_SECONDS each; not part of `make test`.
fuzz:
	bash scripts/install-deps.sh fuzz
	bash scripts/fuzz.sh

bench: build
	for b in $(BUILD_DIR)/bin/vardelo_*_bench; do QT_QPA_PLATFORM=offscreen $$b || exit 1; done

# A .deb in $(BUILD_DIR)/ (stripped binaries; dependencies from the linked libraries).
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# Installs into PREFIX (default /usr/local); DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

clean:
	rm -rf $(BUILD_DIR)
