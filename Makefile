# Two commands from a fresh clone:
#   make demo   build the module and run the tour inside the headless host;
#               every window is written as a PNG into out/tour
#   make test   build the module and run the whole test suite
#   make gallery  run each gallery example in the headless host and write
#               one picture of it into docs/gallery
# Each creates its own virtual environment (.venv) with what it needs.

PYTHON ?= python3
VENV   ?= .venv
PY     := $(VENV)/bin/python
WHEEL_DIR := dist

.PHONY: demo test build bench gallery sanitize compat lint format clean

# A virtual environment with what the tests, benchmarks and checks need.
%/.ready: requirements-dev.txt
	$(PYTHON) -m venv $*
	$*/bin/python -m pip install --quiet --upgrade pip
	$*/bin/python -m pip install --quiet -r requirements-dev.txt
	touch $@

# The wheel is built once and installed from the file, so the checks below
# look at exactly what a user installs.
build: $(VENV)/.ready
	rm -rf $(WHEEL_DIR)
	$(PY) -m pip wheel --quiet --no-deps --wheel-dir $(WHEEL_DIR) .
	$(PY) -m pip install --quiet --force-reinstall $(WHEEL_DIR)/*.whl
	$(PY) tools/check_wheel.py $(WHEEL_DIR)

test: build
	$(PY) tools/check_stub.py
	$(PY) -m pytest -q

demo: build
	rm -rf out/tour
	PYTHONPATH=host $(PY) -m headless.run examples/tour.py --out out/tour

gallery: build
	PYTHONPATH=host $(PY) tools/make_gallery.py --out docs/gallery

bench: build
	$(PY) bench/run_all.py

# The formatting of the C++ and the Python, and ruff's checks (.clang-format,
# ruff.toml); `format` rewrites the files to match.
CXX_SOURCES = $(shell find visualizer -name '*.cpp' -o -name '*.hpp')

lint: $(VENV)/.ready
	$(VENV)/bin/clang-format --dry-run --Werror $(CXX_SOURCES)
	$(VENV)/bin/ruff check .
	$(VENV)/bin/ruff format --check .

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

# Both ends of the supported range, with the one abi3 wheel: the oldest
# Python the tag admits with the oldest numpy and matplotlib we support, and
# the newest Python with the newest releases.
PYENV_VERSIONS := $(HOME)/.pyenv/versions
OLDEST_PYTHON ?= $(firstword $(wildcard $(PYENV_VERSIONS)/3.7*/bin/python3.7) $(shell command -v python3.7))
NEWEST_PYTHON ?= $(lastword $(sort $(wildcard $(PYENV_VERSIONS)/3.1[3-9]*/bin/python3)))

compat: build
	tools/compat_run.sh "$(OLDEST_PYTHON)" .venv-oldest "numpy==1.21.*" "matplotlib==3.5.*"
	tools/compat_run.sh "$(NEWEST_PYTHON)" .venv-newest numpy matplotlib

clean:
	rm -rf $(VENV) $(ASAN_VENV) .venv-oldest .venv-newest $(WHEEL_DIR) build
