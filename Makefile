# Quick start: `make run` starts the program on the sample data; `make test` runs every test.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: setup configure build run test test-plain test-asan bench clean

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

# Both builds run every test; the command fails when a test is skipped (but pictures written on
# request and the halves of a test that runs them as a child) or when the two builds do not run
# the same tests.
test: test-plain test-asan
	./scripts/check-test-run.py $(BUILD) $(ASAN_BUILD)

test-plain: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --output-junit test-run.xml
	./scripts/check-test-run.py $(BUILD)

# The sanitized build compiles each of the program's and the tests' files alone (no unity batch,
# no precompiled header), so a file that leans on another's includes stops the test command. The
# test bodies keep the undefined-behaviour checks in their trap form.
# The sanitizer's own reading of dynamically loaded libraries' thread-local blocks misreads
# this glibc's and can crash the leak check at exit; leaks are checked all the same.
test-asan: setup
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDROVAN_SANITIZE=ON -DDROVAN_BENCH=OFF -DDROVAN_WERROR=ON -DDROVAN_UNITY=OFF -DDROVAN_UNITY_TESTS=OFF -DDROVAN_PCH=OFF
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1:intercept_tls_get_addr=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS) --output-junit test-run.xml
	./scripts/check-test-run.py $(ASAN_BUILD)

bench: build
	for b in $(BUILD)/bench/*_bench; do $$b; done

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
