# make run   : install what is missing, build, and start the demo from app/data/
# make test  : install what is missing, build, and run every test (plain and sanitizer builds,
#              then each fuzz target for FUZZ_SECONDS, 20 by default)
# make bench : build and run the benchmarks
# make example : build and start the image button example (examples/button_demo)
# make workshop : build and start the tree workshop (tools/workshop) in $(BUILD)/workshop-files/,
#                where the files it writes land unless a path says otherwise
# make install : build and install the framework, the commands and their files under PREFIX
#                (default /usr/local)
# make package : build the Debian package into build/package/
# make windows : cross-build the Windows programs and library with MinGW-w64 into
#                build-windows-x86_64/ and build-windows-i686/
# make windows-package : the Windows zip and installer of each architecture, into
#                build-windows-<arch>/package/

JOBS ?= $(shell nproc)
# Tests spend much of their time waiting for programs to start, windows to show and servers to
# answer (a quarter to a third of both cores idle with one test per core), so twice as many
# run at a time as there are cores.
TEST_JOBS ?= $(shell echo $$(( 2 * $$(nproc) )))
BUILD ?= build
ASAN_BUILD ?= build-asan
PREFIX ?= /usr/local
WINDOWS_ARCHS ?= x86_64 i686

.PHONY: all deps build build-asan run example workshop install package windows windows-package test test-plain test-asan test-fuzz bench fuzz clean

all: build

deps:
	@bash scripts/install-deps

# deps installs the tree exporter's and the workshop's libraries, so these builds require them
# (TREE_EXPORTER=ON, TREE_WORKSHOP=ON) rather than leave them out when they cannot be found.
$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTREE_EXPORTER=ON -DTREE_WORKSHOP=ON

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSANITIZE=ON -DBUILD_BENCH=OFF -DTREE_EXPORTER=ON -DTREE_WORKSHOP=ON

# The framework's unit tests for Windows run under 64-bit Wine only, so the 32-bit build
# leaves them out.
build-windows-%/build.ninja:
	cmake -S . -B build-windows-$* -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$*.cmake \
	  $(if $(filter i686,$*),-DBUILD_WINDOWS_UNIT_TESTS=OFF)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)

run: build
	cd app/data && ../../$(BUILD)/demo

example: build
	./$(BUILD)/examples/button_demo/button_demo

workshop: build
	mkdir -p "$(BUILD)/workshop-files"
	cd "$(BUILD)/workshop-files" && "$(abspath $(BUILD))/tools/workshop/workshop"

# The folders reach the script through the environment and are quoted there, so that a prefix
# with spaces (or quotes) stays one argument and an empty one reaches the script's own message.
install: export INSTALL_BUILD = $(BUILD)
install: export INSTALL_PREFIX = $(PREFIX)
install: build
	@bash scripts/install-prefix "$$INSTALL_BUILD" "$$INSTALL_PREFIX"

package: build
	cd $(BUILD) && cpack

windows: deps $(WINDOWS_ARCHS:%=build-windows-%/build.ninja)
	for arch in $(WINDOWS_ARCHS); do cmake --build build-windows-$$arch -j $(JOBS) || exit 1; done

# The packages carry the image button faces, made by this machine's build of the face generator.
windows-package: windows $(BUILD)/build.ninja
	cmake --build $(BUILD) --target make_button_faces
	for arch in $(WINDOWS_ARCHS); do \
	  cmake -S . -B build-windows-$$arch -DBUTTON_FACES_GENERATOR=$(abspath $(BUILD))/tools/button_faces/make_button_faces >/dev/null && \
	  cmake --build build-windows-$$arch --target package || exit 1; \
	done

# The plain run also checks the Windows builds and packages.
test-plain: build windows windows-package
	cd $(BUILD) && ctest --output-on-failure -j $(TEST_JOBS)

# Mesa's software rasterizer runs on its own threads unless LP_NUM_THREADS=0; the leak
# checker's stop-the-world at exit can crash on those threads as they wind down, so the
# sanitizer run renders on the calling thread.
# intercept_tls_get_addr=0: the runtime of GCC 13 and older takes a dynamic TLS block whose
# address lies 16 bytes into a page for one with glibc 2.19's header, reads a bogus range
# from the words before it, and the leak checker crashes scanning it (a test whose body has
# passed then fails by chance of the heap's layout). glibc has no such header since 2.25;
# the blocks are ordinary heap blocks, still reached through each thread's vector of them.
SANITIZER_ASAN_OPTIONS = detect_leaks=1:intercept_tls_get_addr=0
test-asan: build-asan
	cd $(ASAN_BUILD) && LP_NUM_THREADS=0 ASAN_OPTIONS=$(SANITIZER_ASAN_OPTIONS) LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(TEST_JOBS) -LE no-asan

test-fuzz: deps
	bash scripts/run-fuzz $(FUZZ_SECONDS)

test: test-plain test-asan test-fuzz

bench: build
	bash scripts/run-benchmarks $(BUILD)

# A longer fuzzing session by hand: make fuzz FUZZ_SECONDS=1800
fuzz: deps
	bash scripts/run-fuzz $(or $(FUZZ_SECONDS),600)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(WINDOWS_ARCHS:%=build-windows-%)
