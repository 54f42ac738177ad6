# The commands a newcomer uses. Each installs what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default
BUILD_DIR = $(if $(filter asan,$(PRESET)),build-asan,build)

.PHONY: deps configure build play test bench asan fuzz clean

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game's own start: the loading page, then the main menu; ARGS=--scene
# NAME opens another scene directly.
PLAY_ARGS ?=
play: build
	./$(BUILD_DIR)/kelvadra $(PLAY_ARGS) $(ARGS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/bench/kelvadra_bench $(ARGS)

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# A fuzzer for FUZZ_SECONDS (default 60): the level loader's, or with
# FUZZ_TARGET=xml the XML document's, with FUZZ_TARGET=config the main
# menu's configuration reader's.
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= levels
fuzz: deps
	./scripts/fuzz-$(FUZZ_TARGET).sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
