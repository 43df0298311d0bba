#!/usr/bin/env bash
# Set-up, build, run and test on Debian 12. See README.md.
#   ./build.sh run            install what is missing, build, start the trainer
#   ./build.sh test           install what is missing, build, run every test
#   ./build.sh test-sanitize  the same tests built with AddressSanitizer and UBSan
#   ./build.sh format-check   every C++ file as .clang-format lays it out
#   ./build.sh format         lays out every C++ file that way
#   ./build.sh serve [ARGS]   install what is missing, build, start varnel-server (defaults, or ARGS)
#   ./build.sh package        the Debian package build/varnel_<version>_<arch>.deb
#   ./build.sh package-check  the package, then .ci/package-check on it (installs it; root)
#   ./build.sh fuzz [SECONDS] the fuzz targets built with clang, each run SECONDS (15)
#   ./build.sh clang-check    the whole tree built with clang, warnings as errors, and its tests
#   ./build.sh tidy           clang-tidy with the checks of .clang-tidy over the sources
# VARNEL_WERROR=ON in the environment makes every build treat warnings as errors (CI sets it).
set -euo pipefail
cd "$(dirname "$0")"

RUNTIME_PACKAGES=(cmake g++ make qt6-base-dev qt6-svg-dev qt6-charts-dev qt6-tools-dev qt6-documentation-tools libqt6sql6-sqlite libgl-dev fonts-liberation2 xdg-utils qt6-translations-l10n)
TEST_PACKAGES=(stockfish poppler-utils)
# Reading questions aloud: Qt's speech module (its CMake package needs the QML
# integration of qt6-declarative-dev) with the plugin for speech-dispatcher,
# which speaks with espeak-ng.
SPEECH_PACKAGES=(qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin speech-dispatcher
  speech-dispatcher-espeak-ng espeak-ng)
RUNTIME_PACKAGES+=("${SPEECH_PACKAGES[@]}")
# The web server (server/) and its tests: PostgreSQL and a browser for them.
SERVER_PACKAGES=(libcpp-httplib-dev libqt6sql6-psql)
SERVER_TEST_PACKAGES=(postgresql chromium)
# The browser test runs on Node.js with playwright-core from npm; a machine may
# have Node.js from elsewhere already.
command -v node >/dev/null || SERVER_TEST_PACKAGES+=(nodejs)
command -v npm >/dev/null || SERVER_TEST_PACKAGES+=(npm)
# The web server's HTTP layer (libmicrohttpd; httplib above stays as the tests'
# and the benchmark's client); nginx in front of two servers in
# tst_serverpostgres, whose TLS client needs OpenSSL; wrk, bench_server's load.
SERVER_PACKAGES+=(libmicrohttpd-dev)
SERVER_TEST_PACKAGES+=(nginx openssl libssl-dev wrk)
RUNTIME_PACKAGES+=("${SERVER_PACKAGES[@]}")
TEST_PACKAGES+=("${SERVER_TEST_PACKAGES[@]}")
# The floor bench_history measures the progress page against.
TEST_PACKAGES+=(sqlite3)
# The trainer as a screen reader sees it (trainer/tests/screenreader.py):
# the accessibility bus and its Python binding, a session bus, a virtual
# display, and xdotool to give the display's windows the keyboard.
TEST_PACKAGES+=(at-spi2-core python3-pyatspi dbus-x11 xvfb xauth xdotool)
PACKAGE_PACKAGES=(dpkg-dev file)
PACKAGE_CHECK_PACKAGES=(lintian desktop-file-utils appstream xvfb xauth x11-utils)
FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)
# Importing puzzles into the editor: zstd-compressed files (the Lichess puzzle
# database is published as .csv.zst) through libzstd; the tests compress their
# files with the zstd program.
RUNTIME_PACKAGES+=(libzstd-dev)
TEST_PACKAGES+=(zstd)

install_missing() {
  local missing=()
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
}

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_WERROR="${VARNEL_WERROR:-OFF}" "$@" >/dev/null
  cmake --build "$dir" -j"$(nproc)"
}

case "${1:-run}" in
  run)
    install_missing "${RUNTIME_PACKAGES[@]}"
    build build
    exec build/bin/mox
    ;;
  test)
    install_missing "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    ;;
  test-sanitize)
    install_missing "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    build build-sanitize -DVARNEL_SANITIZE=ON -DVARNEL_BUILD_TOOLS=OFF
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
      ctest --test-dir build-sanitize --output-on-failure -j"$(nproc)"
    ;;
  serve)
    install_missing "${RUNTIME_PACKAGES[@]}"
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$(nproc)" --target varnel-server
    shift
    exec build/bin/varnel-server "$@"
    ;;
  package)
    install_missing "${RUNTIME_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}"
    build build
    rm -f build/varnel_*.deb
    (cd build && cpack -G DEB)
    ;;
  package-check)
    install_missing "${RUNTIME_PACKAGES[@]}" "${PACKAGE_PACKAGES[@]}" "${PACKAGE_CHECK_PACKAGES[@]}"
    ./build.sh package
    bash .ci/package-check
    ;;
  fuzz)
    install_missing "${RUNTIME_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNEL_FUZZ=ON \
      -DVARNEL_BUILD_TESTS=OFF >/dev/null
    cmake --build build-fuzz -j"$(nproc)" --target varnel_fuzz
    tools/fuzz/run.sh build-fuzz/bin "${2:-15}"
    ;;
  clang-check)
    install_missing "${RUNTIME_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}"
    CC=clang-14 CXX=clang++-14 build build-clang -DVARNEL_WERROR=ON
    ctest --test-dir build-clang --output-on-failure -j"$(nproc)"
    ;;
  tidy)
    install_missing "${RUNTIME_PACKAGES[@]}" "${FUZZ_PACKAGES[@]}" clang-tidy
    CC=clang-14 CXX=clang++-14 build build-clang -DVARNEL_WERROR=ON
    mapfile -t sources < <(git ls-files '*.cpp' | grep -v -E '^exercises/questionbanks.cpp$|^tools/fuzz/')
    run-clang-tidy -quiet -p build-clang "${sources[@]/#/$PWD/}" >build-clang/tidy.log 2>&1 || true
    if grep -E 'warning:|error:' build-clang/tidy.log; then exit 1; fi
    echo "tidy: clean"
    ;;
  format-check | format)
    install_missing clang-format
    # The question banks are written by the bank generator, and stay as it writes them.
    mapfile -t sources < <(git ls-files '*.cpp' '*.h' | grep -v '^exercises/questionbanks.cpp$')
    if [ "$1" = format ]; then
      clang-format -i "${sources[@]}"
    else
      clang-format --dry-run -Werror "${sources[@]}"
    fi
    ;;
  *)
    echo "usage: $0 run|test|test-sanitize|format-check|format|serve|package|package-check|fuzz|clang-check|tidy" >&2
    exit 2
    ;;
esac
