# Quick start: `make run` starts the program on the sample data; `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
# The time each build's whole test run may take (as `date -d` reads it), twice what it takes on
# two busy processors or more: past it ctest starts no more tests and ends those running. A fault
# that makes many tests wait for good thus ends the test command within the optimised build's
# budget, and one that only the sanitized build shows within an hour and a half.
PLAIN_BUDGET ?= 30 minutes
ASAN_BUDGET ?= 45 minutes

.PHONY: setup configure build run test test-plain test-asan asan-build bench clean
# One target after another, even under -j: the sanitized half starts only after the optimised
# half passed.
.NOTPARALLEL:

setup:
	./scripts/setup.sh

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DDROVAN_WERROR=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the program and its sample data: no test or benchmark.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target drovan
	./scripts/run.sh $(BUILD)

# ctest in a build folder ($(1)) within its budget ($(2)) with the tests' environment ($(3)), then
# the check of its run, which names the tests that failed or ran past their time limits even when
# ctest failed. ctest reads its stop time in whole hours of the local zone, half an hour off in
# some zones: in UTC it is exact (no test depends on the zone).
define run_tests
(cd $(1) && $(3) TZ=UTC0 ctest --output-on-failure -j $(JOBS) --output-junit test-run.xml \
	  --stop-time "$$(TZ=UTC0 date -d '+$(2)' +%T)"); \
	status=$$?; ./scripts/check-test-run.py $(1) && exit $$status
endef

# Both builds run every test; the command fails when a test is skipped (but pictures written on
# request and the halves of a test that runs them as a child) or when the two builds do not run
# the same tests.
test: test-plain test-asan
	./scripts/check-test-run.py $(BUILD) $(ASAN_BUILD)

test-plain: build
	$(call run_tests,$(BUILD),$(PLAIN_BUDGET),QT_QPA_PLATFORM=offscreen)

# The sanitized build compiles each of the program's and the tests' files alone (no unity batch,
# no precompiled header), so a file that leans on another's includes stops the test command. The
# test bodies keep the undefined-behaviour checks in their trap form.
asan-build: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDROVAN_SANITIZE=ON -DDROVAN_BENCH=OFF -DDROVAN_WERROR=ON -DDROVAN_UNITY=OFF -DDROVAN_UNITY_TESTS=OFF -DDROVAN_PCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# The sanitizer's own reading of dynamically loaded libraries' thread-local blocks misreads
# this glibc's and can crash the leak check at exit; leaks are checked all the same.
test-asan: asan-build
	$(call run_tests,$(ASAN_BUILD),$(ASAN_BUDGET),QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1)

bench: build
	for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
