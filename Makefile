# The two entry points of the README: `make run` and `make test`.
BUILD_DIR ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
EXAMPLE ?= data/examples/AF074388.fst

.PHONY: deps configure build run test bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@if [ -x $(BUILD_DIR)/bin/vardelo ]; then \
	  $(BUILD_DIR)/bin/vardelo $(EXAMPLE); \
	else \
	  $(BUILD_DIR)/bin/vardelo-cli info $(EXAMPLE) 2>/dev/null || \
	  $(BUILD_DIR)/bin/vardelo-cli analyze ACGTACGTACGTACGTACGT; \
	fi

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	$(BUILD_DIR)/bin/vardelo-bench

clean:
	rm -rf $(BUILD_DIR)
