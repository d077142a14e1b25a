# The two entry points: `make run` and `make test` each install what is missing,
# configure, build and then run the game or the tests. `make fuzz` does the same for the
# fuzz targets.

DEBIAN_PACKAGES := g++ cmake ninja-build pkg-config make \
	libbullet-dev libsdl2-dev nlohmann-json3-dev libglm-dev libfreetype-dev libpng-dev \
	libcli11-dev libcurl4-openssl-dev libgl-dev libgtest-dev libgmock-dev libbenchmark-dev \
	fonts-dejavu-core libepoxy-dev libassimp-dev xvfb xauth libgl1-mesa-dri \
	ccache lld libharfbuzz-dev

# `make fuzz` needs clang and its libFuzzer runtime on top.
FUZZ_PACKAGES := $(DEBIAN_PACKAGES) clang libclang-rt-dev

JOBS ?= $(shell nproc)
FUZZ_RUNS ?= 20000
# The two game targets play a level or a save per run: their own count (default FUZZ_RUNS).
GAME_FUZZ_RUNS ?= $(FUZZ_RUNS)
# A window where a display exists (headless, with one line saying why, where none does).
RUN_ARGS ?= --frames 600

.PHONY: deps fuzz-deps fuzz configure-debug configure-release build-debug build-release test test-release-build run bench format clean soak

# Installs whichever of the packages in $(1) are missing.
define install_missing
	@missing=""; \
	for p in $(1); do \
		dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
		echo "Installing missing packages:$$missing"; \
		SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
		$$SUDO apt-get update -qq && \
		DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEBIAN_PACKAGES))

fuzz-deps:
	$(call install_missing,$(FUZZ_PACKAGES))

configure-debug: deps
	cmake --preset debug

configure-release: deps
	cmake --preset release

build-debug: configure-debug
	cmake --build --preset debug -j $(JOBS)

build-release: configure-release
	cmake --build --preset release -j $(JOBS) --target quorvalen

test: build-debug
	ctest --preset debug -j $(JOBS)

# The release build's own check: development tools are off there. Builds only that test and the
# engine it links.
test-release-build: configure-release
	cmake --build --preset release -j $(JOBS) --target test_release_build
	./build/release/tests/test_release_build

# Builds the fuzz targets (clang) and runs each for FUZZ_RUNS runs: `make fuzz FUZZ_RUNS=3000`.
fuzz: fuzz-deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)
	GAME_FUZZ_RUNS=$(GAME_FUZZ_RUNS) scripts/fuzz.sh $(FUZZ_RUNS)

run: build-release
	./build/release/quorvalen $(RUN_ARGS)

bench: configure-release
	cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do echo "== $$b"; $$b; done

format:
	find src tests bench -name '*.h' -o -name '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

# The scripted player plays SOAK_LEVELS levels headless on the release build (the regular
# locations loop) and the meta loop between them (at least SOAK_STEPS steps, the clock moved),
# and fails when a level is lost, a currency is lost (grants minus spends differ from the
# balance), an error is logged or resident memory grows by more than 5 % after the first 50
# levels. Long; not part of `make test`.
SOAK_LEVELS ?= 1000
SOAK_STEPS ?= 1000
soak: build-release
	python3 scripts/soak.py --exe build/release/quorvalen --levels $(SOAK_LEVELS) --steps $(SOAK_STEPS)
