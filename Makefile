# Two commands after cloning: `make run` and `make test`. Both install what
# is missing (Debian packages, through scripts/install-deps.sh) and build.

BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# Compiler warnings as errors (CI sets WERROR=ON).
WERROR ?= OFF

.PHONY: all deps configure build test test-sanitize format-check fuzz run bench clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVELK_WERROR=$(WERROR)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	$(BUILD_DIR)/bench/velk_bench
	$(BUILD_DIR)/bench/velk_bench_plot
	$(BUILD_DIR)/bench/velk_bench_screens
	$(BUILD_DIR)/bench/velk_bench_files
	$(BUILD_DIR)/bench/velk_bench_edit
	$(BUILD_DIR)/bench/velk_bench_mle
	$(BUILD_DIR)/bench/velk_bench_export
	$(BUILD_DIR)/bench/velk_bench_safety
	$(BUILD_DIR)/bench/velk_bench_life
	$(BUILD_DIR)/bench/velk_bench_lr
	$(BUILD_DIR)/bench/velk_bench_gev
	$(BUILD_DIR)/bench/velk_bench_csv
	$(BUILD_DIR)/bench/velk_bench_bounds
	$(BUILD_DIR)/bench/velk_bench_families

# Every C++ source laid out as .clang-format says (CI runs it).
format-check: deps
	bash scripts/check-format.sh

# The whole test suite built with AddressSanitizer and UndefinedBehavior-
# Sanitizer, in a build folder of its own.
SANITIZE_DIR ?= build-sanitize
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON -DVELK_WERROR=$(WERROR)
	cmake --build $(SANITIZE_DIR) -j$(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j$(JOBS)

# Every fuzz target built with clang and libFuzzer, each run for
# FUZZ_SECONDS on its seed corpus; new inputs go to build-fuzz/corpus, and a
# failing input is written next to it (keep it under fuzz/crashes/NAME).
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = data_file number_text clipboard draw_str preferences likelihood project
fuzz:
	bash scripts/install-deps.sh --fuzz
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DVELK_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS) $(addprefix --target fuzz_,$(FUZZ_TARGETS))
	set -e; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_DIR)/corpus/$$t $(FUZZ_DIR)/artifacts/$$t; \
	  dict=; [ -f fuzz/$$t.dict ] && dict=-dict=fuzz/$$t.dict; \
	  QT_QPA_PLATFORM=offscreen LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	  $(FUZZ_DIR)/fuzz/fuzz_$$t $$dict -max_total_time=$(FUZZ_SECONDS) \
	    -artifact_prefix=$(FUZZ_DIR)/artifacts/$$t/ -print_final_stats=1 \
	    $(FUZZ_DIR)/corpus/$$t fuzz/corpus/$$t; \
	done

run: build
	$(BUILD_DIR)/src/app/velk

clean:
	rm -rf $(BUILD_DIR)
