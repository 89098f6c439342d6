# Shared by the scripts: paths, package installation, the Wine environment.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

log() { printf '== %s\n' "$*" >&2; }

# Installs the Debian packages the project needs; does nothing when they are
# all there. Wine draws text with the system's fonts: fonts-wqy-microhei has
# the glyphs of the Chinese, Japanese and Korean dialogs and messages.
ensure_packages() {
    local wanted=(cmake ninja-build clang libclang-rt-14-dev googletest mingw-w64 wine wine32:i386 wine64 xvfb xauth
                  xdotool x11-utils imagemagick mscompress python3 file fonts-wqy-microhei)
    local missing=()
    local package
    for package in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
    done
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        dpkg --add-architecture i386
        missing+=(wine32:i386)
    fi
    [ ${#missing[@]} -eq 0 ] && return 0
    log "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Whether this machine can start 32-bit programs. Some kernels cannot
# ("Exec format error"), and then 32-bit Wine cannot run at all. Found out
# once per run by starting the 32-bit Wine loader; children inherit the answer.
machine_runs_32bit() {
    if [ -z "${QUORVEX_RUNS_32BIT:-}" ]; then
        if /usr/lib/wine/wine --version >/dev/null 2>&1; then QUORVEX_RUNS_32BIT=1; else QUORVEX_RUNS_32BIT=0; fi
        export QUORVEX_RUNS_32BIT
    fi
    [ "$QUORVEX_RUNS_32BIT" = 1 ]
}

# The width of the Windows build that this machine runs: the shipped 32-bit
# programs where 32-bit Wine runs, the 64-bit build of the same sources
# elsewhere.
default_width() {
    if machine_runs_32bit; then echo 32; else echo 64; fi
}

# One line that says which builds this machine tests.
describe_widths() {
    if machine_runs_32bit; then
        echo "this machine runs 32-bit programs: testing the 32-bit build (build/win32) and the 64-bit build (build/win64)"
    else
        echo "this machine cannot run 32-bit programs: testing the 64-bit build (build/win64) only; the 32-bit programs are built but not run"
    fi
}

# Configures and builds both Windows trees and the native tree. Where this
# machine cannot run 32-bit programs, the 32-bit tree builds what ships
# (Quorvex.exe, setup.exe, qvcheck.exe) and what its deliverables check reads,
# not the tests that could not run here (`cmake --build build/win32` builds
# them).
build_all() {
    cmake -S "$ROOT" -B "$BUILD/win32" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
    if machine_runs_32bit; then
        cmake --build "$BUILD/win32" -- -k 0
    else
        cmake --build "$BUILD/win32" --target shipped_programs qvcheck -- -k 0
    fi
    cmake -S "$ROOT" -B "$BUILD/win64" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-x86_64.cmake" >/dev/null
    cmake --build "$BUILD/win64" -- -k 0
    cmake -S "$ROOT" -B "$BUILD/native" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
    cmake --build "$BUILD/native" -- -k 0
}

# The Wine environment of the build for programs of the given width (32 or
# 64, default: what this machine runs): the loader in $WINE, a prefix of its
# own, no downloads, no menu entries, no debug output, a scratch HOME so that
# desktop links do not land in the real home folder. 64-bit programs are
# started with the 64-bit loader directly: Debian's wine wrapper always tries
# the 32-bit loader first, which fails where 32-bit programs cannot run.
wine_environment() {
    local width="${1:-$(default_width)}"
    if [ "$width" = 64 ]; then
        export WINE=/usr/lib/wine/wine64 WINELOADER=/usr/lib/wine/wine64
        export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix64}"
    else
        export WINE=wine
        unset WINELOADER
        export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix}"
    fi
    export QUORVEX_WIDTH="$width"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe=d"
    export HOME="$BUILD/home"
    mkdir -p "$HOME"
}

# Starts the Wine server (and creates the prefix once) with all standard
# streams detached, so that test runners reading a child's output don't wait
# for the server.
start_wine() {
    wine_environment "${1:-${QUORVEX_WIDTH:-}}"
    local fresh=0
    [ -f "$WINEPREFIX/system.reg" ] || fresh=1
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1 || true
    "$WINE" wineboot </dev/null >/dev/null 2>&1
    if [ $fresh = 1 ]; then
        # The user folders of a new prefix link to the Linux home; make them
        # plain folders.
        local user
        for user in "$WINEPREFIX"/drive_c/users/*; do
            for link in Desktop Documents Downloads Music Pictures Videos Templates; do
                if [ -L "$user/$link" ]; then rm -f "$user/$link"; mkdir -p "$user/$link"; fi
            done
        done
    fi
}

stop_wine() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
}

# The demo distribution medium in folder $1 (made anew) with the installer
# of width $3 (32 or 64); $2 is a scratch folder for the uncompressed
# product files.
make_demo_medium() {
    local medium="$1" scratch="$2" width="$3"
    rm -rf "$medium"
    mkdir -p "$medium" "$scratch"
    cp "$ROOT"/demo/medium/* "$medium/"
    cp "$BUILD/win$width/Quorvex.exe" "$medium/"
    local product="$ROOT/demo/product"
    cp "$product/Readme.txt" "$medium/"
    # The control panel and the drivers stand for binaries of the product.
    cp "$product/Manual.txt" "$product/Pressure.dat" "$scratch/"
    head -c 24576 /dev/urandom >"$scratch/KvPanel.exe"
    # Compressed files carry the usual last-letter underscore.
    local name
    for name in Manual.txt Pressure.dat KvPanel.exe; do
        rm -f "$scratch/${name}_"
        mscompress "$scratch/$name"
        mv "$scratch/${name}_" "$medium/${name%?}_"
    done
    local driver
    for driver in KvTab7.sys KvTabXP.sys KvTab95.vxd KvTab64.sys; do
        head -c 8192 /dev/urandom >"$medium/$driver"
    done
}

# A virtual display for the programs that open windows.
start_display() {
    export DISPLAY=":${QUORVEX_DISPLAY:-71}"
    if ! xdpyinfo >/dev/null 2>&1; then
        Xvfb "$DISPLAY" -screen 0 1024x768x24 -nolisten tcp </dev/null >/dev/null 2>&1 &
        XVFB_PID=$!
        local tries=0
        until xdpyinfo >/dev/null 2>&1; do
            tries=$((tries + 1)); [ $tries -gt 50 ] && { log "Xvfb did not start"; return 1; }
            sleep 0.1
        done
    fi
    # Without a window manager Wine waits up to 2 s for one whenever it hides
    # a window; this keeps the window states it waits for (once per display).
    python3 "$ROOT/scripts/window-states" </dev/null >/dev/null 2>&1 ||
        log "window-states did not start: Wine will wait for each window it hides"
}

stop_display() {
    [ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true
}

# The benchmarks' copy medium in folder $1 (made anew): 2,000 files of mixed
# sizes, about 200 MB, half text-like and half random bytes; every tenth is
# stored LZ-compressed ("fileNNNN.cmp_"), the others are "fileNNNN.dat".
make_bench_files() {
    local folder="$1"
    rm -rf "$folder"
    mkdir -p "$folder"
    python3 - "$folder" <<'PY'
import os, random, sys
folder = sys.argv[1]
rng = random.Random(2026)
# Mostly small files, some medium ones and a few large ones; about 200 MB.
sizes = [rng.randint(1_000, 40_000) for _ in range(1500)] + \
        [rng.randint(100_000, 400_000) for _ in range(450)] + \
        [rng.randint(1_500_000, 2_500_000) for _ in range(50)]
rng.shuffle(sizes)
scale = 200_000_000 / sum(sizes)
words = [bytes(rng.choice(b"abcdefghijklmnopqrstuvwxyz") for _ in range(rng.randint(2, 9))) for _ in range(500)]
for index, size in enumerate(sizes):
    size = max(1, int(size * scale))
    # Half text-like (compressible), half random bytes.
    if index % 2:
        data = os.urandom(size)
    else:
        parts, total = [], 0
        while total < size:
            word = rng.choice(words) + b" "
            parts.append(word); total += len(word)
        data = b"".join(parts)[:size]
    name = "file%04d.%s" % (index, "dat" if index % 10 else "cmp")
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)
PY
    # Every tenth file is stored compressed ("name.cmp" becomes "name.cmp_").
    (cd "$folder" && mscompress ./*.cmp >/dev/null && rm -f ./*.cmp)
}
