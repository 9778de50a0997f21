# The build folder and the options of its cache, one set for run.sh and
# test.sh, which source this. Every option is passed on each run, so a folder
# never keeps what an earlier run with other settings left in its cache, and
# the two scripts never leave one folder with settings of their own.
#   SANITIZE=1      AddressSanitizer and UndefinedBehaviorSanitizer, in a
#                   build folder of its own (build-sanitize)
#   BUILD_DIR=dir   build folder (default: build, or build-sanitize with SANITIZE=1)
#   WERROR=1        compiler warnings are errors
# Sets BUILD_DIR.
configure_build() {
  local werror=OFF
  [ "${WERROR:-0}" = 1 ] && werror=ON
  if [ "${SANITIZE:-0}" = 1 ]; then
    BUILD_DIR=${BUILD_DIR:-build-sanitize}
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Debug -DTRAINER_SANITIZE=ON -DTRAINER_BENCH=OFF \
      -DTRAINER_WERROR="$werror"
  else
    BUILD_DIR=${BUILD_DIR:-build}
    cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTRAINER_SANITIZE=OFF -DTRAINER_BENCH=ON \
      -DTRAINER_WERROR="$werror"
  fi
}
