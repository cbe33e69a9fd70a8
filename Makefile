# Thin wrapper over CMake: `make run` opens the program, `make test` runs every test.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
# CI makes every warning an error (WARNINGS_AS_ERRORS=ON); set on each configure,
# so a tree CI has built goes back to warnings for `make run`.
WARNINGS_AS_ERRORS ?= OFF

.PHONY: all deps configure build run test bench package check clean windows windows-test

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/app/perceptron

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	scripts/run-benchmarks.sh $(BUILD)

check: configure
	scripts/check-style.sh $(BUILD)

package: build
	cd $(BUILD) && cpack

clean:
	rm -rf $(BUILD)

# The Windows edition: a Qt cross-built from Debian's source (cached outside
# the checkout), the program and its tests cross-built with MinGW-w64, and
# dist/perceptron-VERSION-windows-x64.zip.
BUILD_WINDOWS ?= build-windows
windows: deps
	BUILD_WINDOWS=$(BUILD_WINDOWS) WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS) JOBS=$(JOBS) scripts/windows-build.sh

# Its tests under Wine, then the zip's program under Wine in a virtual X session.
# Given a desktop build, its start is timed beside the zip's.
windows-test: windows
	tests/windows/windows_test.sh $(BUILD_WINDOWS) \
	  dist/perceptron-$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD_WINDOWS)/CMakeCache.txt)-windows-x64.zip \
	  $(wildcard $(BUILD)/app/perceptron)
