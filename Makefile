# Thin wrapper over CMake: `make run` opens the program, `make test` runs every test.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
# CI makes every warning an error (WARNINGS_AS_ERRORS=ON); set on each configure,
# so a tree CI has built goes back to warnings for `make run`.
WARNINGS_AS_ERRORS ?= OFF

# The browser edition's build folder (`make web`).
WEB ?= build-web

.PHONY: all deps configure build run test bench package check clean web web-run web-test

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

bench: build web
	scripts/run-benchmarks.sh $(BUILD)
	scripts/web-bench.sh $(WEB) $(BUILD)

check: configure
	scripts/check-style.sh $(BUILD)

package: build
	cd $(BUILD) && cpack

# The browser edition: Qt for WebAssembly built once into ~/.cache/perceptron,
# then the page in $(WEB)/site/, static files for any web server.
web: deps
	WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS) scripts/web-build.sh $(WEB)

web-run: web
	scripts/web-serve.py $(WEB)/site 8000

# The Qt-free tests under node, then the page in headless Chromium.
web-test: web
	WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS) TARGETS=all scripts/web-build.sh $(WEB)
	cd $(WEB) && NODE_PATH=/usr/share/nodejs ctest --output-on-failure -j $(JOBS)
	/usr/bin/python3 tests/web/web_test.py $(WEB)/site

clean:
	rm -rf $(BUILD)
