# The two set-up commands of the README, and a few more.
BUILD_DIR ?= build
ASAN_DIR ?= build-asan
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)

.PHONY: all build run test test-asan bench fuzz fuzz-seeds install package test-package deps format clean

all: build

deps:
	@scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the editor and what it links: the test programs wait for `make test`.
run: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --target kwe -j $(JOBS)
	$(BUILD_DIR)/kwe

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# The editor as a desktop program under PREFIX (DESTDIR is honoured). The MIME
# and desktop databases of PREFIX are brought up to date and its icon cache
# marked stale, as the package's triggers do for /usr; not in a DESTDIR,
# which is packed elsewhere.
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip
	if [ -z "$(DESTDIR)" ]; then \
		update-mime-database $(PREFIX)/share/mime; \
		update-desktop-database $(PREFIX)/share/applications; \
		touch $(PREFIX)/share/icons/hicolor; \
	fi

# The Debian package, build/kwe_VERSION_ARCH.deb.
package: build
	cd $(BUILD_DIR) && cpack -G DEB

# The package installed on this machine with apt, then checked.
test-package: build
	KWE_TEST_PACKAGE_INSTALL=1 ctest --test-dir $(BUILD_DIR) -R '^install_package_apt$$' --output-on-failure

test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKWE_SANITIZE=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKWE_BUILD_TESTS=OFF -DKWE_BUILD_BENCH=ON
	cmake --build $(BENCH_DIR) -j $(JOBS)
	scripts/run-benchmarks $(BENCH_DIR)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKWE_BUILD_FUZZ=ON
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/run-fuzz $(FUZZ_DIR) $(or $(FUZZ_SECONDS),60)

# Makes the generated whole-set seeds of the fuzz target again.
fuzz-seeds: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) --target kwe_fuzz_seeds -j $(JOBS)
	$(BUILD_DIR)/fuzz/seeds/kwe_fuzz_seeds fuzz/corpus

format:
	find src tests bench fuzz -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(BENCH_DIR) $(FUZZ_DIR)
