# Shared by scripts/run and scripts/test: install what is missing, then configure and build.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD="$ROOT/build"
PACKAGES=(g++ cmake make pkg-config qt6-base-dev qt6-serialport-dev libgl-dev libgtest-dev libgmock-dev
          fonts-liberation poppler-utils libx11-dev libxcb1-dev libxtst-dev qt6-base-private-dev xvfb xauth)
# Only the tests need these: the desktop tests run the program's windows under a window manager
# (openbox) on a display of their own (Xvfb), with input through xdotool; the decimal-comma run
# builds its locale from the locales package's sources.
TEST_PACKAGES=(xvfb openbox xdotool locales)
# Only the checks that CI runs need these (the fuzz target is built with clang's libFuzzer).
CI_PACKAGES=(clang libclang-rt-14-dev)

# Installs the given packages (default: PACKAGES) that are not installed yet.
install_missing() {
  [ $# -eq 0 ] && set -- "${PACKAGES[@]}"
  local missing=()
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Parallel build jobs: CMake's own CMAKE_BUILD_PARALLEL_LEVEL when set (a shared machine), else
# one per processor.
JOBS=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

configure() {
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
}

build_all() {
  configure
  cmake --build "$BUILD" -j "$JOBS"
}

# The program and the simulated radio only; scripts/test builds the rest.
build_program() {
  configure
  cmake --build "$BUILD" -j "$JOBS" --target ostrelo-cps radio-sim
}
