# The README's commands. Every target first installs what is missing of the groups of
# packages it needs (scripts/install-deps.sh); `make deps` installs all of them. The builds
# are CMakePresets.json's, whose folders are named here too.
MAKEFLAGS  += --no-print-directory
BUILD      := build
ASAN_BUILD := build/asan
FUZZ_BUILD := build/fuzz
WASM_BUILD := build/wasm
WEB_PAGE   := $(BUILD)/web/stanjomer.html
WIN_BUILD  := build/windows
JOBS       := $(shell nproc)
FUZZ_SECONDS ?= 30
PREFIX     ?= /usr/local

.PHONY: all deps build programs build-asan build-fuzz web demo test test-normal test-asan test-web fuzz format-check format tidy bench gui clean \
        install package dist test-package build-windows test-windows screenshots

# One target at a time: several share the build folder, and each build is parallel itself.
.NOTPARALLEL:

all: build

deps:
	@bash scripts/install-deps.sh

# One target per set of groups, so a target names what it needs.
deps-%:
	@bash scripts/install-deps.sh $(subst +, ,$*)

build: deps-build+test
	@cmake --preset release > /dev/null
	@cmake --build $(BUILD) -j$(JOBS)

# Only the window and the tool, for a first look: no test programs, benchmarks or fuzzers.
# A build folder already configured (it may hold the tests too) is only built.
programs: deps-build
	@if [ ! -f $(BUILD)/CMakeCache.txt ]; then \
	    cmake --preset release -DSTANJOMER_TESTS=OFF -DSTANJOMER_BENCH=OFF > /dev/null; \
	fi
	@cmake --build $(BUILD) -j$(JOBS) --target stanjomer stanjomer-cli

build-asan: deps-build+test
	@cmake --preset asan > /dev/null
	@cmake --build $(ASAN_BUILD) -j$(JOBS)

build-fuzz: deps-build+test
	@cmake --preset fuzz > /dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS)

install: programs
	@cmake --build $(BUILD) -j$(JOBS)
	@cmake --install $(BUILD) --prefix $(PREFIX)

package: programs deps-package
	@cmake --build $(BUILD) -j$(JOBS)
	@cd $(BUILD) && cpack -G DEB > /dev/null
	@ls $(BUILD)/stanjomer_*_amd64.deb

# The browser page: the core compiled by Emscripten (JavaScript-based exceptions, as its
# prebuilt libraries have no others) and bundled into one HTML file.
web: deps-web
	@cmake --preset wasm > /dev/null
	@cmake --build --preset wasm -j$(JOBS)
	@mkdir -p $(dir $(WEB_PAGE)) && cp $(WASM_BUILD)/web/stanjomer.html $(WEB_PAGE)

demo: programs
	@bash scripts/demo.sh $(BUILD)/bin
	@echo
	@echo "Next:"
	@echo "  make gui    the window, to compare your own pages"
	@echo "  make web    the same program as one page for the browser ($(WEB_PAGE))"
	@echo "  make test   every test (installs the test tools first: Wine, LibreOffice, Chromium ...)"

test: deps test-normal test-package test-web test-windows test-asan fuzz format-check tidy

# The core, the tool and the core suites for Windows (MinGW-w64), tested under Wine.
build-windows: deps-windows
	@cmake --preset windows-cross > /dev/null
	@cmake --build $(WIN_BUILD) -j$(JOBS)

test-normal: build
	@echo "== tests (release build) =="
	@ctest --preset release -j$(JOBS)

test-package: package
	@echo "== package checks =="
	@bash scripts/check-package.sh $(BUILD)

# The page in headless Chromium, opened from disk, against the tool and the desktop grids.
test-web: build web
	@echo "== browser tests (headless Chromium) =="
	@cd tests/web && STANJOMER_PAGE=$(CURDIR)/$(WEB_PAGE) STANJOMER_BIN=$(CURDIR)/$(BUILD)/bin \
	    /usr/bin/python3 -m unittest discover -p 'test_*.py' -v

test-windows: build-windows
	@echo "== tests (Windows build under Wine) =="
	@ctest --preset windows-cross -j$(JOBS)

test-asan: build-asan
	@echo "== tests (AddressSanitizer + UndefinedBehaviorSanitizer) =="
	@ctest --preset asan -j$(JOBS)

fuzz: build-fuzz
	@bash scripts/run-fuzzers.sh $(FUZZ_BUILD)/bin $(FUZZ_SECONDS)

# The formatters and linters of every language in the tree (C++, JavaScript, Python, shell):
# a finding fails. `make format` fixes what the formatters find, in place.
format-check: deps-lint
	@echo "== formatters and linters =="
	@bash scripts/lint.sh

format: deps-lint
	@bash scripts/format.sh

tidy: build deps-lint
	@echo "== clang-tidy =="
	@bash scripts/clang-tidy.sh $(BUILD)
	@echo "== naming =="
	@/usr/bin/python3 tests/check_naming.py . $(BUILD)

bench: build web deps-bench
	@bash bench/run.sh $(BUILD)
	@echo
	@STANJOMER_PAGE=$(CURDIR)/$(WEB_PAGE) STANJOMER_BIN=$(CURDIR)/$(BUILD)/bin /usr/bin/python3 bench/web_bench.py

# What a user downloads, in dist/: the Debian package, the browser page, and the Windows
# tool zipped with its README; SHA256SUMS over the three.
dist: package web deps-windows+package
	@cmake --preset windows-cross > /dev/null
	@cmake --build --preset windows-cross -j$(JOBS) --target stanjomer-cli
	@bash scripts/dist.sh $(BUILD) $(WIN_BUILD)

# The README's two pictures, drawn by the tests that take them (into $(BUILD)/screenshots/):
# the window and the page, each after comparing the two sample pages.
screenshots: deps-build+test web
	@cmake --preset release > /dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target app_window_tests stanjomer-cli desktop_grids
	@QT_QPA_PLATFORM=offscreen $(BUILD)/bin/app_window_tests screenshotsOfBothPagesAfterARun > /dev/null
	@cd tests/web && STANJOMER_PAGE=$(CURDIR)/$(WEB_PAGE) STANJOMER_BIN=$(CURDIR)/$(BUILD)/bin \
	    /usr/bin/python3 -m unittest -q \
	    test_page.SerbianPageTest.test_grids_show_the_desktops_texts_and_colours_cell_for_cell
	@cp $(BUILD)/screenshots/main.png docs/prozor.png
	@cp $(BUILD)/screenshots/web-promena-broja-akcija.png docs/stranica.png
	@ls -l docs/prozor.png docs/stranica.png

gui: programs
	@$(BUILD)/bin/stanjomer

clean:
	rm -rf $(BUILD) out dist
