#!/usr/bin/env bash
# Builds the libraries the engine needs (zlib, libpng, libjpeg-turbo, FreeType, pugixml) for
# WebAssembly from Debian's own source packages, into DEPS_DIR/prefix. Emscripten's ports would
# be downloaded from elsewhere; Debian's sources come through apt like every other package.
# A library already built is left alone, so a second run costs nothing.
#   backends/web/build-deps.sh DEPS_DIR
set -euo pipefail
deps=${1:?usage: build-deps.sh DEPS_DIR}
mkdir -p "$deps"
deps=$(cd "$deps" && pwd)
prefix=$deps/prefix
jobs=$(nproc)
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

packages=(zlib libpng1.6 libjpeg-turbo freetype pugixml)
stamp() { echo "$deps/built-$1"; }

missing=()
for p in "${packages[@]}"; do [ -f "$(stamp "$p")" ] || missing+=("$p"); done
[ ${#missing[@]} -eq 0 ] && exit 0

# apt with a source list of its own, kept in the build folder: the machine's apt set-up is
# left as it is.
apt_dir=$deps/apt
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache" "$deps/src"
cat >"$apt_dir/parts/debian-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/none.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")
# Fresh lists each time something is to be fetched: the mirror keeps only current versions.
apt-get "${apt_opts[@]}" -qq update

unpack() {
  local package=$1
  local dir=$deps/src/$package
  if [ ! -d "$dir" ]; then
    (cd "$deps/src" && apt-get "${apt_opts[@]}" -qq source --download-only "$package" >/dev/null)
    local dsc
    dsc=$(ls "$deps/src/${package}"_*.dsc | head -n 1)
    # apt has checked every file against the signed index already.
    dpkg-source --no-check -x "$dsc" "$dir" >/dev/null
  fi
  echo "$dir"
}

cmake_build() {
  local name=$1 source=$2; shift 2
  local build=$deps/build/$name
  emcmake cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$deps/$name.log" 2>&1
  cmake --build "$build" -j "$jobs" >>"$deps/$name.log" 2>&1
  cmake --install "$build" >>"$deps/$name.log" 2>&1
}

build() {
  local package=$1
  [ -f "$(stamp "$package")" ] && return 0
  echo "web deps: building $package"
  local source
  source=$(unpack "$package")
  case $package in
    zlib)
      # zlib's own CMake script wants a shared library; the static one is a handful of files.
      local build=$deps/build/zlib
      mkdir -p "$build" "$prefix/lib" "$prefix/include"
      for c in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast \
               inflate inftrees trees uncompr zutil; do
        emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$source/$c.c" -o "$build/$c.o"
      done
      emar rcs "$prefix/lib/libz.a" "$build"/*.o
      cp "$source/zlib.h" "$source/zconf.h" "$prefix/include/" ;;
    libpng1.6)
      cmake_build libpng "$source" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
        -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include" ;;
    libjpeg-turbo)
      cmake_build libjpeg "$source" -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF \
        -DWITH_TURBOJPEG=OFF -DWITH_JAVA=OFF -DCMAKE_SYSTEM_PROCESSOR=wasm32 \
        -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 ;;
    freetype)
      # With our zlib: on its own FreeType would bring a second copy.
      cmake_build freetype "$source" -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" \
        -DZLIB_INCLUDE_DIR="$prefix/include" -DFT_DISABLE_BZIP2=ON \
        -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON ;;
    pugixml)
      cmake_build pugixml "$source" -DPUGIXML_BUILD_TESTS=OFF ;;
  esac
  touch "$(stamp "$package")"
}

trap 'echo "web deps: failed; the logs are in $deps" >&2' ERR
for p in "${packages[@]}"; do build "$p"; done
