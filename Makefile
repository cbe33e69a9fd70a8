# Thin wrapper over CMake: `make run` builds and opens the program (with only the
# packages that needs), `make test` adds the developers' tools and runs every test.
BUILD ?= build
TYPE ?= Release
JOBS ?= $(shell nproc)
# CI makes every warning an error (WARNINGS_AS_ERRORS=ON); set on each configure,
# so a tree CI has built goes back to warnings for `make run`.
WARNINGS_AS_ERRORS ?= OFF

# The browser edition's build folder (`make web`).
WEB ?= build-web

.PHONY: all deps deps-dev deps-web deps-windows configure build run test test-all bench package check clean web web-run web-test windows windows-test

all: build

deps:
	@scripts/install-deps.sh

deps-dev:
	@scripts/install-deps.sh dev

deps-web:
	@scripts/install-deps.sh dev web

deps-windows:
	@scripts/install-deps.sh dev windows

# The developers' tree: the program, its tests and its benchmarks.
configure: deps-dev
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS) \
	  -DBUILD_TESTING=ON -DPERCEPTRON_BENCHMARKS=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program alone. A new build folder leaves the tests and the benchmarks out
# (they need the developers' packages); one that has them keeps them, unbuilt.
run: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) -DCMAKE_COMPILE_WARNING_AS_ERROR=$(WARNINGS_AS_ERRORS) \
	  $$(test -f $(BUILD)/CMakeCache.txt || echo -DBUILD_TESTING=OFF -DPERCEPTRON_BENCHMARKS=OFF)
	cmake --build $(BUILD) --target perceptron -j $(JOBS)
	./$(BUILD)/app/perceptron

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# Every test of every edition: the desktop's, the Windows edition's under Wine,
# the browser edition's under node and in Firefox ESR and Chromium.
test-all: test windows-test web-test

bench: build web
	scripts/run-benchmarks.sh $(BUILD)
	scripts/web-bench.sh $(WEB) $(BUILD)

check: configure
	scripts/check-style.sh $(BUILD)

package: build
	cd $(BUILD) && cpack

# The browser edition: Qt for WebAssembly built once into ~/.cache/perceptron,
# then the page in $(WEB)/site/, static files for any web server.
web: deps-web
	WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS) scripts/web-build.sh $(WEB)

web-run: web
	scripts/web-serve.py $(WEB)/site 8000

# The Qt-free tests under node, then the page in Firefox ESR and Chromium on a
# virtual desktop (the screen of each failed check is kept in $(WEB)/web-test/),
# what it says when it cannot start, and the page hosted by nginx and Apache with
# the configurations in scripts/hosting/.
web-test: web
	WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS) TARGETS=all scripts/web-build.sh $(WEB)
	cd $(WEB) && NODE_PATH=/usr/share/nodejs ctest --output-on-failure -j $(JOBS)
	/usr/bin/python3 tests/web/web_test.py $(WEB)/site --shots $(WEB)/web-test
	/usr/bin/python3 tests/web/page_errors_test.py $(WEB)/site
	tests/web/nginx_test.sh $(WEB)/site

clean:
	rm -rf $(BUILD)

# The Windows edition: a Qt cross-built from Debian's source (cached outside
# the checkout), the program and its tests cross-built with MinGW-w64, and
# dist/perceptron-VERSION-windows-x64.zip.
BUILD_WINDOWS ?= build-windows
windows: deps-windows
	BUILD_WINDOWS=$(BUILD_WINDOWS) WARNINGS_AS_ERRORS=$(WARNINGS_AS_ERRORS) JOBS=$(JOBS) scripts/windows-build.sh

# Its tests under Wine, then the zip's program and the installer under Wine in
# a virtual X session. Given a desktop build, its start is timed beside the zip's.
windows-test: windows
	version=$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' $(BUILD_WINDOWS)/CMakeCache.txt) && \
	tests/windows/windows_test.sh $(BUILD_WINDOWS) dist/perceptron-$$version-windows-x64.zip \
	  dist/perceptron-$$version-setup.exe $(wildcard $(BUILD)/app/perceptron)
