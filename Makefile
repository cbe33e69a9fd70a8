# Thin wrapper over CMake: `make run` opens the program, `make test` runs every test.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
# CI makes every warning an error (WARNINGS_AS_ERRORS=ON); set on each configure,
# so a tree CI has built goes back to warnings for `make run`.
WARNINGS_AS_ERRORS ?= OFF

.PHONY: all deps configure build run test bench package check clean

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
