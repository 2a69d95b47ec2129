#!/usr/bin/env bash
# Installs the Debian packages the build, the program and its tests need (only those missing), then
# checks that every module and tool they use is really there, naming the package when one is not.
set -euo pipefail

# libc6-dbg: the leak checker recognises the loader's thread-local-storage blocks (its built-in
# exception for them) only when it can name the loader's internal frames; without the C library's
# symbols every GUI test ends with a false "Direct leak of 8 byte(s)" from ld-linux.
# lld: the linker of the build (a hundred test programs link in a fraction of the default's time).
packages=(build-essential cmake ccache pkg-config qtbase5-dev libqt5svg5-dev libqwt-qt5-dev
          libqt5opengl5-dev qt5-style-plugins libftdi1-dev libbenchmark-dev clang libclang-rt-14-dev
          poppler-utils libc6-dbg lld)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "setup: not root and no sudo; install as root: ${missing[*]}" >&2; exit 1; }
    sudo="sudo"
  fi
  echo "setup: installing ${missing[*]}"
  $sudo apt-get update -qq || { echo "setup: apt-get update failed" >&2; exit 1; }
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null \
    || { echo "setup: apt-get install failed for: ${missing[*]}" >&2; exit 1; }
fi

# What the build, the tests and the fuzz targets use, each with the package that brings it.
problems=()
need_module() {  # pkg-config module, Debian package
  pkg-config --exists "$1" 2>/dev/null || problems+=("pkg-config module $1 (package $2)")
}
need_tool() {    # command, Debian package
  command -v "$1" >/dev/null 2>&1 || problems+=("command $1 (package $2)")
}
need_file() {    # glob, what it is, Debian package
  compgen -G "$1" >/dev/null || problems+=("$2 (package $3)")
}

need_tool cmake cmake
need_tool g++ build-essential
need_tool make build-essential
need_tool ccache ccache
need_tool pkg-config pkg-config
need_tool clang++ clang
need_tool ld.lld lld
need_tool pdfinfo poppler-utils
need_tool pdfimages poppler-utils
if command -v pkg-config >/dev/null 2>&1; then
  need_module Qt5Core qtbase5-dev
  need_module Qt5Gui qtbase5-dev
  need_module Qt5Widgets qtbase5-dev
  need_module Qt5PrintSupport qtbase5-dev
  need_module Qt5Xml qtbase5-dev
  need_module Qt5Test qtbase5-dev
  need_module Qt5Svg libqt5svg5-dev
  need_module Qt5OpenGL libqt5opengl5-dev
  need_module Qt5Qwt6 libqwt-qt5-dev
  need_module libftdi1 libftdi1-dev
fi
need_file "/usr/lib/qt5/bin/moc" "Qt's moc" qtbase5-dev-tools
need_file "/usr/lib/qt5/bin/uic" "Qt's uic" qtbase5-dev-tools
need_file "/usr/lib/*/cmake/benchmark/benchmarkConfig.cmake" "Google Benchmark's CMake package" libbenchmark-dev
need_file "/usr/lib/llvm-14/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" "clang's libFuzzer" libclang-rt-14-dev
need_file "/usr/lib/*/qt5/plugins/styles/libqcleanlooksstyle.so" "the Cleanlooks style" qt5-style-plugins
need_file "/usr/lib/debug/.build-id/*/*.debug" "the C library's debugging symbols" libc6-dbg

if [ ${#problems[@]} -gt 0 ]; then
  echo "setup: missing after installing:" >&2
  printf '  %s\n' "${problems[@]}" >&2
  exit 1
fi
