# The commands a newcomer uses. Each installs what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default
BUILD_DIR = $(if $(filter asan,$(PRESET)),build-asan,build)

.PHONY: deps configure build play test bench asan fuzz clean autopilot-all autopilot-soak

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

# The autopilot plays all twenty levels (in parallel over the cores) and
# prints what it made of each.
autopilot-all: build
	./scripts/autopilot-all.sh $(BUILD_DIR)

# The autopilot over every level in a loop under the sanitizers, with a new
# seed each run, for SOAK_MINUTES (default 5).
SOAK_MINUTES ?= 5
autopilot-soak:
	./scripts/autopilot-soak.sh $(SOAK_MINUTES)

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
