# The commands a newcomer uses. Each installs what is missing first.
JOBS ?= $(shell nproc)
PRESET ?= default
BUILD_DIR = $(if $(filter asan,$(PRESET)),build-asan,build)
# WERROR=ON turns warnings into errors, as CI builds; each configure sets it
# afresh, so a later plain `make test` warns again without failing.
WERROR ?= OFF
export KELVADRA_WERROR := $(WERROR)

.PHONY: deps configure build play test bench asan fuzz clean autopilot-all autopilot-soak install package

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake --preset $(PRESET) -DKELVADRA_WERROR=$(WERROR) >/dev/null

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
# seed each run, for SOAK_MINUTES (default 5); beside it one engine plays
# every level in turn and prints its resident memory for every minute.
SOAK_MINUTES ?= 5
autopilot-soak:
	./scripts/autopilot-soak.sh $(SOAK_MINUTES)

# The program, its sounds and levels, the desktop entry, the icon and the
# licence under PREFIX (DESTDIR=... stages it elsewhere, as packagers do).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# A .deb and a .tar.gz of the same files, in build/packages.
package: build
	cd $(BUILD_DIR) && cpack
	@ls -l $(BUILD_DIR)/packages/*.deb $(BUILD_DIR)/packages/*.tar.gz

asan:
	@$(MAKE) --no-print-directory test PRESET=asan

# A fuzzer for FUZZ_SECONDS (default 60): the level loader's, or with
# FUZZ_TARGET=xml the XML document's, with FUZZ_TARGET=config the main
# menu's configuration reader's, with FUZZ_TARGET=pictures the house ads'
# picture decoder's.
FUZZ_SECONDS ?= 60
FUZZ_TARGET ?= levels
fuzz: deps
	./scripts/fuzz-$(FUZZ_TARGET).sh $(FUZZ_SECONDS)

clean:
	rm -rf build build-asan build-fuzz
