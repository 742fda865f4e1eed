# The two commands of the README: `make run` and `make test`.
# The folders of the presets "release" and "asan" (CMakePresets.json).
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test test-release test-asan bench fuzz package clean

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake --preset release >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD)

# The whole suite twice: as built for use, then under AddressSanitizer and
# UndefinedBehaviorSanitizer (CMakePresets.json, preset "asan").
test: test-release test-asan

test-release: build
	@ctest --preset release -j $(JOBS)

test-asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

# The Google Benchmarks, then the real program beside vnstatd (root only; BENCH_SECONDS=120)
# and with publishing to an MQTT broker on and off.
BENCH_SECONDS ?= 120
bench: build
	@$(BUILD)/bench/kestrova_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	@if [ -x $(BUILD)/bench/kestrova_window_bench ]; then $(BUILD)/bench/kestrova_window_bench \
		--benchmark_repetitions=5 --benchmark_report_aggregates_only=true; fi
	@bash bench/side_by_side/run.sh $(BUILD) $(BENCH_SECONDS)
	@bash bench/side_by_side/publish.sh $(BUILD)

# The fuzz harnesses with clang and libFuzzer, each for FUZZ_SECONDS (not part of `make test`,
# which replays their corpus).
FUZZ_SECONDS ?= 60
fuzz: setup
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The Debian package, build/kestrova_<version>_<arch>.deb.
package: build
	@cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-reference
