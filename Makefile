# Set-up, build, test and run on Debian 12 as root. Packages that are missing are installed with apt-get.
PACKAGES := cmake make g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libstb-dev \
            clang libclang-rt-14-dev fonts-dejavu-core qt6-wayland desktop-file-utils appstream \
            dpkg-dev file groff-base lintian diffoscope git
BUILD    := build
PACKAGE_BUILD := build-package
JOBS     := $(shell nproc)

export QT_QPA_PLATFORM ?= offscreen

# How every run under the sanitizers reports: stop at the first report, leaks included.
SANITIZER_OPTIONS := ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0

.PHONY: all deps configure build test test-nogui run install package package-check bench sanitize \
        monkey soak fuzz format clean

all: build

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing: $$missing"; \
		apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The layers below the GUI, built and tested with Qt switched off: proves they need none of it.
test-nogui: deps
	cmake -S . -B build-nogui -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBORVANE_GUI=OFF
	cmake --build build-nogui -j $(JOBS)
	ctest --test-dir build-nogui --output-on-failure -j $(JOBS)

# Builds the program alone and starts it in assets/, where the pictures it reads lie. Needs a
# display.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target borvane
	cd assets && QT_QPA_PLATFORM= ../$(BUILD)/app/borvane

# Installs into the prefix the build was configured with (/usr/local) or PREFIX, under DESTDIR.
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target borvane borvane_dist_files
	DESTDIR=$(DESTDIR) cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# The Debian package, in $(PACKAGE_BUILD)/, from a build of its own: testing off, so that no test
# program is built and GoogleTest is not even looked for; built as Debian builds its packages,
# with no build type of CMake's and the flags of dpkg-buildflags, all hardening on; and every
# time in the package taken from the last commit, so that two builds of it give the same bytes.
# MAINTAINER="Name <address>" names the package's maintainer (a placeholder otherwise).
SOURCE_DATE_EPOCH ?= $(shell git log -1 --format=%ct 2>/dev/null)
package: deps
	eval "$$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"; \
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=None -DBUILD_TESTING=OFF \
		-DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
		-DCMAKE_CXX_FLAGS="$$CXXFLAGS $$CPPFLAGS" -DCMAKE_EXE_LINKER_FLAGS="$$LDFLAGS" \
		$(if $(MAINTAINER),-DBORVANE_MAINTAINER="$(MAINTAINER)")
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target borvane borvane_dist_files
	cd $(PACKAGE_BUILD) && $(if $(SOURCE_DATE_EPOCH),SOURCE_DATE_EPOCH=$(SOURCE_DATE_EPOCH)) \
		cpack -G DEB

# The last commit packed twice, from fresh clones in two folders, one build after the other:
# the same bytes. Then lintian's verdict, the package's files and dependencies, and no test
# program in its build.
package-check: deps
	tests/install/checkPackage.sh .

# The whole test suite once more under AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer.
sanitize: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBORVANE_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS)
	$(SANITIZER_OPTIONS) ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DBORVANE_BENCH=ON
	cmake --build build-release -j $(JOBS) --target borvane_bench
	mkdir -p $(BUILD)
	for family in image model render; do \
		build-release/bench/borvane_bench_$$family --benchmark_out=$(BUILD)/bench-$$family.json \
			--benchmark_out_format=json || exit 1; \
	done

# A short run of the BMP reader's fuzzer (clang's libFuzzer, with the sanitizers).
FUZZ_SECONDS ?= 60
fuzz: deps
	JOBS=$(JOBS) $(SANITIZER_OPTIONS) fuzz/run.sh $(FUZZ_SECONDS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) build-nogui build-sanitize build-release build-fuzz

# A random session of the whole program under the sanitizers, MONKEY_SECONDS long, with a fresh
# seed (or MONKEY_SEED) printed first: a failure names the seed and step that replay it.
MONKEY_SECONDS ?= 60
monkey: deps
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBORVANE_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS) --target borvane_monkey_tests
	@seed=$${MONKEY_SEED:-$$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')}; echo "monkey seed: $$seed"; \
	BORVANE_MONKEY_SEED=$$seed BORVANE_MONKEY_SECONDS=$(MONKEY_SECONDS) $(SANITIZER_OPTIONS) \
	build-sanitize/tests/app/monkey/borvane_monkey_tests --gtest_filter='Monkey.RandomSession*'

# SOAK_CYCLES confirmed battlefields in one window: resident memory in the plain build, then
# leaks and reports under the sanitizers. The program's picture lines on standard output are dropped.
SOAK_CYCLES ?= 1000
soak: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target borvane_soak
	$(BUILD)/tests/app/monkey/borvane_soak $(SOAK_CYCLES) > /dev/null
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DBORVANE_SANITIZE=ON
	cmake --build build-sanitize -j $(JOBS) --target borvane_soak
	$(SANITIZER_OPTIONS) build-sanitize/tests/app/monkey/borvane_soak $(SOAK_CYCLES) > /dev/null
