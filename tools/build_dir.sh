# Sourced by tools/demo.sh and tools/test.sh (POSIX sh): configuring and
# building one build directory the same way from either.

# cvn_configure SOURCE BUILD [CMAKE OPTIONS...]: a build directory keeps the
# generator it was made with (CMake refuses another); a new one uses Ninja
# when it is there.
cvn_configure() {
  cvn_source=$1 cvn_build=$2
  shift 2
  if [ -f "$cvn_build/CMakeCache.txt" ]; then
    cmake -S "$cvn_source" -B "$cvn_build" "$@"
  elif command -v ninja >/dev/null 2>&1; then
    cmake -S "$cvn_source" -B "$cvn_build" -G Ninja "$@"
  else
    cmake -S "$cvn_source" -B "$cvn_build" "$@"
  fi
}

# cvn_build BUILD [TARGET...]: in parallel whatever the generator.
cvn_build() {
  cvn_build=$1
  shift
  cvn_jobs=$(nproc 2>/dev/null || echo 2)
  if [ $# -gt 0 ]; then
    cmake --build "$cvn_build" --parallel "$cvn_jobs" --target "$@"
  else
    cmake --build "$cvn_build" --parallel "$cvn_jobs"
  fi
}
