# Sourced by the other scripts: moves to the repository's root and defines what they share.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Lets ccache serve every checkout from one cache.
export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=1

# need <Debian package>...: installs those that are missing.
need() {
  local package missing=() sudo=()
  for package; do
    dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q 'ok installed' ||
      missing+=("$package")
  done
  ((${#missing[@]})) || return 0
  ((EUID == 0)) || sudo=(sudo)
  echo "Installing ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -qq -y --no-install-recommends "${missing[@]}"
}

# build <preset> [<target>...]
build() {
  local preset=$1
  shift
  need g++ cmake ninja-build ccache libgtest-dev libgmock-dev libeigen3-dev default-jdk-headless
  need libbenchmark-dev python3
  [[ $preset == default ]] || build default samples
  case $preset in
    asan | tsan) need clang-16 libclang-rt-16-dev llvm-16 ;;
    arm64)
      need g++-aarch64-linux-gnu qemu-user googletest
      build default recognize
      ;;
  esac
  cmake --preset "$preset" --log-level=WARNING >/dev/null
  cmake --build "build/$preset" ${1:+--target "$@"}
}

# samples_of <preset>: prints the folder of the sample databases that a build uses.
samples_of() {
  sed -n 's/^ORLA_SAMPLE_DIR:INTERNAL=//p' "build/$1/CMakeCache.txt"
}
