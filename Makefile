# Two commands from a fresh clone:
#   make demo   build the module and run the tour inside the headless host;
#               every window is written as a PNG into out/tour
#   make test   build the module and run the whole test suite
#   make gallery  run each gallery example in the headless host and write
#               one picture of it into docs/gallery
# Each creates its own virtual environment (.venv) with what it needs: the
# demo only the module's dependencies, the tests and checks the developer
# tools as well (a .venv of the demo gains them at the first `make test`).

PYTHON ?= python3
VENV   ?= .venv
PY     := $(VENV)/bin/python
WHEEL_DIR := dist

.PHONY: demo test build bench gallery sanitize compat dist portable portable-suite lint format stub clean

# A virtual environment with what the module needs to run (.ready-demo), and
# one with what the tests, benchmarks and checks need as well (.ready): the
# second adds the developer tools to the first.
%/.ready-demo: requirements-demo.txt
	$(PYTHON) -m venv $*
	$*/bin/python -m pip install --quiet --upgrade pip
	$*/bin/python -m pip install --quiet -r requirements-demo.txt
	touch $@

%/.ready: requirements-dev.txt %/.ready-demo
	$*/bin/python -m pip install --quiet -r requirements-dev.txt
	touch $@

.PRECIOUS: %/.ready-demo

# The wheel is built and installed from the file, so the checks below look at
# exactly what a user installs. It is built again only when what goes into it
# changed: `make lint` and `make test` in a row pay for one build. Its CMake
# tree, build/wheel, also holds the compile database clang-tidy reads.
WHEEL_BUILD := build/wheel
WHEEL_INPUTS := $(shell find visualizer -name '*.cpp' -o -name '*.hpp') CMakeLists.txt pyproject.toml \
	_data_visualizer.pyi README.md LICENSE tools/facts/interface_facts.cpp

# The demo needs the installed wheel only; `build` (and every target of the
# developers' below) also checks it with the developer tools (abi3audit).
build: $(WHEEL_DIR)/.checked

$(WHEEL_DIR)/.installed: $(VENV)/.ready-demo $(WHEEL_INPUTS)
	rm -rf $(WHEEL_DIR)
	$(PY) -m pip wheel --quiet --no-deps --wheel-dir $(WHEEL_DIR) -C build-dir=$(WHEEL_BUILD) .
	$(PY) -m pip install --quiet --force-reinstall $(WHEEL_DIR)/*.whl
	touch $@

# The interface facts the stub and the tests read (tools/facts) are built in
# the wheel's CMake tree with the developers' cmake: the demo needs neither.
$(WHEEL_DIR)/.checked: $(WHEEL_DIR)/.installed $(VENV)/.ready
	$(VENV)/bin/cmake --build $(WHEEL_BUILD) --target interface_facts
	$(PY) tools/check_wheel.py $(WHEEL_DIR)
	touch $@

test: build
	$(PY) tools/check_stub.py
	$(PY) tools/check_types.py $(WHEEL_DIR)
	$(PY) -m pytest -q

demo: $(WHEEL_DIR)/.installed
	rm -rf out/tour
	PYTHONPATH=host $(PY) -m headless.run examples/tour.py --out out/tour

gallery: build
	PYTHONPATH=host $(PY) tools/make_gallery.py --out docs/gallery

bench: build
	$(PY) bench/run_all.py

# _data_visualizer.pyi, written from the built module: its classes, methods
# and signatures, the chart shortcuts among them (tools/write_stub.py).
stub: build
	$(PY) tools/write_stub.py

# The formatting of the C++ and the Python, and ruff's checks (.clang-format,
# ruff.toml); `format` rewrites the files to match. mypy checks the headless
# host's types (pyproject.toml, [tool.mypy]). The wheel's build is gcc with
# warnings as errors (CMakeLists.txt names them); clang-tidy (.clang-tidy)
# reads every source with the same flags from that build's
# compile_commands.json: its own checks and clang's warnings, all errors.
# Last the type stub: it is written from the built module.
CXX_SOURCES = $(shell find visualizer tools/facts -name '*.cpp' -o -name '*.hpp')

lint: build
	$(VENV)/bin/clang-format --dry-run --Werror $(CXX_SOURCES)
	$(VENV)/bin/ruff check .
	$(VENV)/bin/ruff format --check .
	$(VENV)/bin/mypy
	$(VENV)/bin/run-clang-tidy.py -clang-tidy-binary $(VENV)/bin/clang-tidy -p $(WHEEL_BUILD) -quiet \
		-hide-progress '$(CURDIR)/(visualizer|tools/facts)/'
	$(PY) tools/write_stub.py --check

format: $(VENV)/.ready
	$(VENV)/bin/clang-format -i $(CXX_SOURCES)
	$(VENV)/bin/ruff check --fix .
	$(VENV)/bin/ruff format .

# The whole suite against a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, leak detection on. The interpreter is not
# instrumented, so the sanitizer runtime is preloaded; Python objects are
# allocated with malloc so that a use after free of one is caught too.
# numpy's BLAS threads make LeakSanitizer's exit-time scan unreliable. The
# browser tests are left out: the sanitizer runtime is not for chromium. The
# interpreters the tests start run without the leak check (tests/conftest.py).
ASAN_VENV := .venv-asan
ASAN_PY   := $(ASAN_VENV)/bin/python
SANITIZER_ENV = LD_PRELOAD="$$(g++ -print-file-name=libasan.so) $$(g++ -print-file-name=libstdc++.so)" \
	ASAN_OPTIONS=detect_leaks=1:malloc_context_size=3:abort_on_error=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 DATA_VISUALIZER_SANITIZED=1 \
	PYTHONMALLOC=malloc OPENBLAS_NUM_THREADS=1

sanitize: $(ASAN_VENV)/.ready
	$(ASAN_PY) -m pip install --quiet --force-reinstall --no-deps \
		-C cmake.define.DATA_VISUALIZER_SANITIZE=ON -C cmake.build-type=Debug \
		-C build-dir=build/sanitize .
	$(SANITIZER_ENV) $(ASAN_PY) -m pytest -q -p no:cacheprovider --ignore=tests/live

# The release files, in dist/: the sdist and a manylinux2014 (glibc 2.17)
# x86_64 wheel, built from that sdist on this machine without containers.
# Debian's gcc cannot go below manylinux_2_24 (its libstdc++ symbols), so the
# wheel is compiled by zig's clang for glibc 2.17, with libc++ linked in
# statically, through the wrappers in tools/zig; auditwheel then tags it and
# must find nothing newer than glibc 2.17 in it, and abi3audit checks it.
# Built from the sdist, whose builds keep warnings as warnings (CMakeLists.txt),
# it is asked for warnings as errors, as every build of ours is.
DIST_VENV := .venv-dist
DIST_PY   := $(DIST_VENV)/bin/python
DIST_WORK := $(CURDIR)/build/manylinux
ZIG_TOOLS := $(CURDIR)/tools/zig
MANYLINUX_TARGET := x86_64-linux-gnu.2.17
# The unwinder comes from the system's libgcc_s, not zig's static libunwind:
# glibc's pthread_exit (a daemon thread ended at interpreter exit) unwinds our
# frames with libgcc_s, and a personality routine calling into a second
# unwinder crashes the process. manylinux2014 allows libgcc_s.so.1.
SYSTEM_UNWINDER := $(shell gcc -print-file-name=libgcc_s.so.1)
ZIG_ENV = ZIG="$$($(DIST_PY) -c 'import ziglang, pathlib; print(pathlib.Path(ziglang.__file__).parent / "zig")')" \
	ZIG_TARGET=$(MANYLINUX_TARGET)

$(DIST_VENV)/.ready: requirements-dist.txt
	$(PYTHON) -m venv $(DIST_VENV)
	$(DIST_PY) -m pip install --quiet --upgrade pip
	$(DIST_PY) -m pip install --quiet -r requirements-dist.txt
	touch $@

dist: $(DIST_VENV)/.ready
	rm -rf $(WHEEL_DIR) $(DIST_WORK)
	$(DIST_PY) -m build --sdist --outdir $(WHEEL_DIR) .
	$(ZIG_ENV) $(DIST_PY) -m pip wheel --quiet --no-deps --no-cache-dir --wheel-dir $(DIST_WORK)/wheel \
		-C build-dir=$(DIST_WORK)/cmake -C cmake.define.DATA_VISUALIZER_WERROR=ON \
		-C cmake.define.CMAKE_CXX_COMPILER=$(ZIG_TOOLS)/c++ \
		-C cmake.define.CMAKE_AR=$(ZIG_TOOLS)/ar \
		-C cmake.define.CMAKE_RANLIB=$(ZIG_TOOLS)/ranlib \
		-C cmake.define.CMAKE_MODULE_LINKER_FLAGS=$(SYSTEM_UNWINDER) \
		$(WHEEL_DIR)/*.tar.gz
	PATH="$(CURDIR)/$(DIST_VENV)/bin:$$PATH" $(DIST_PY) -m auditwheel repair --plat manylinux2014_x86_64 \
		--wheel-dir $(WHEEL_DIR) $(DIST_WORK)/wheel/*.whl
	$(DIST_PY) tools/check_manylinux.py $(WHEEL_DIR) 2.17
	$(DIST_PY) tools/check_wheel.py $(WHEEL_DIR)

# Real binaries for the platforms whose wheels .github/workflows/wheels.yml
# builds, each checked, in build/portable/ (tools/portable/run.py says how):
#   x86_64-windows/_data_visualizer.pyd     zig for x86_64-windows-gnu (UCRT, libc++
#       linked in) against the project's own Windows pyconfig.h; imports from
#       python3.dll through an import library made by `zig dlltool` from the
#       Python names the Linux build of the same sources imports; exports only
#       PyInit__data_visualizer; loaded, initialised and unloaded under wine
#       beside a stub python3.dll
#   x86_64-macos/, aarch64-macos/_data_visualizer.abi3.so   Mach-O bundles linked
#       with -undefined dynamic_lookup (ld64.lld), minimum macOS 10.13 and 11.0
#   aarch64-linux/_data_visualizer.abi3.so  ELF for glibc 2.17
# abi3audit checks every one. zig applies no Apple availability checks of its
# own; the build turns on libc++'s availability markup, which refuses the
# libc++ features introduced in macOS 12.3 or later at both deployment targets
# (a probe shows it), but zig's libc++ no longer marks those of macOS 10.14 to
# 11 (std::filesystem, macOS 10.15, compiles for 10.13 here): only Apple's
# toolchain in the workflow refuses those.
# Every object is compiled with clang's -Wglobal-constructors and
# -Wexit-time-destructors as errors: the order in which the loader runs such
# code across files differs between linkers (tools/portable/probes shows one
# refused for every target).
# Then the binaries run in real interpreters of their platforms: the Windows
# one in python.org's embeddable CPython 3.8 (numpy 1.24.4), 3.12 (numpy 2.0.2) and
# 3.13 (numpy 2.1.3) under wine, the aarch64 Linux one in Debian 12's arm64 python3 under
# qemu; in each the smoke run (a chart, a live panel, the host's pictures of
# their windows), then PORTABLE_TESTS: the module's test files that fit in
# about 5 minutes under emulation on two cores. The interpreters and their
# packages are kept in build/portable/interpreters for the next run.
# Then every check is shown to fail on a binary built to break it.
# `make portable-suite` runs the whole suite but the host's in each (about 10
# minutes under wine and 20 under qemu); CI does not.
PORTABLE_TESTS := tests/test_startup.py tests/test_figure.py tests/test_figure3d.py tests/test_visualizer.py \
	tests/test_native_figure.py tests/test_native_plot.py tests/test_native_data.py tests/test_native_drawing.py \
	tests/test_image_display.py tests/test_window_base.py tests/test_line_colors.py tests/test_error_messages.py \
	tests/test_docstrings.py tests/test_drawing.py tests/test_save.py tests/test_hostile_scripts.py
PORTABLE_SUITE := tests --ignore=tests/host --ignore=tests/live

portable: $(DIST_VENV)/.ready
	tools/install_portable_tools.sh
	$(DIST_PY) tools/portable/run.py --out build/portable --tests "$(PORTABLE_TESTS)"

portable-suite: $(DIST_VENV)/.ready
	tools/install_portable_tools.sh
	$(DIST_PY) tools/portable/run.py --out build/portable --no-selftest --tests "$(PORTABLE_SUITE)"

# Both ends of the supported range. The oldest Python builds the module itself
# from the sdist (as a host's own pip does) and also tests the manylinux wheel,
# with the oldest numpy and matplotlib we support; the newest Python tests the
# same wheel with the newest releases. The wheel runs the whole suite at both
# ends; the oldest Python's own build runs the module's own test files
# (PORTABLE_TESTS), the races at interpreter exit 4 times, 4 at once (24
# times, 8 at once, on both ends' wheel and in make test): what it adds to
# the wheel's run on the same Python is the build of the sdist.
PYENV_VERSIONS := $(HOME)/.pyenv/versions
OLDEST_PYTHON ?= $(firstword $(wildcard $(PYENV_VERSIONS)/3.7*/bin/python3.7) $(shell command -v python3.7))
NEWEST_PYTHON ?= $(lastword $(sort $(wildcard $(PYENV_VERSIONS)/3.1[3-9]*/bin/python3)))
OLDEST_DEPENDENCIES := "numpy==1.21.*" "matplotlib==3.5.*"

compat: dist
	DATA_VISUALIZER_EXIT_RACES=4,4 COMPAT_TESTS="$(PORTABLE_TESTS)" \
		tools/compat_run.sh "$(OLDEST_PYTHON)" .venv-oldest-source $(WHEEL_DIR)/*.tar.gz $(OLDEST_DEPENDENCIES)
	tools/compat_run.sh "$(OLDEST_PYTHON)" .venv-oldest $(WHEEL_DIR)/*.whl $(OLDEST_DEPENDENCIES)
	tools/compat_run.sh "$(NEWEST_PYTHON)" .venv-newest $(WHEEL_DIR)/*.whl numpy matplotlib

clean:
	rm -rf $(VENV) $(ASAN_VENV) $(DIST_VENV) .venv-oldest .venv-oldest-source .venv-newest $(WHEEL_DIR) build
