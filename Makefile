# The commands a newcomer uses. Each installs what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default
BUILD_DIR = $(if $(filter asan,$(PRESET)),build-asan,build)

.PHONY: deps configure build play test bench asan clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

play: build
	./$(BUILD_DIR)/kelvadra $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/kelvadra_bench $(ARGS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

clean:
	rm -rf build build-asan
