# Shared by the scripts: paths, package installation, the Wine environment.
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"

log() { printf '== %s\n' "$*" >&2; }

# Installs the Debian packages the project needs; does nothing when they are
# all there. Wine draws text with the system's fonts: fonts-wqy-microhei has
# the glyphs of the Chinese, Japanese and Korean dialogs and messages;
# locales has the sources of the locales scripts/languages compiles;
# qvpack signs the programs with osslsigncode (openssl checks the key) and
# writes disc images with xorriso; the tests read images back with
# genisoimage's isoinfo.
ensure_packages() {
    local wanted=(cmake ninja-build clang libclang-rt-14-dev googletest mingw-w64 wine wine32:i386 wine64 xvfb xauth
                  xdotool x11-utils imagemagick mscompress python3 file fonts-wqy-microhei locales
                  osslsigncode xorriso genisoimage openssl)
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

# How this machine runs 32-bit x86 programs: "native", "emulated" (a
# user-mode CPU emulator is registered for them in binfmt_misc, which the
# kernel then asks before its own loader) or "none" ("Exec format error").
# Once an emulator is registered the 32-bit Wine loader starts on either
# kind of machine, so the registration is read first. Found out once per
# run; children inherit the answer.
detect_32bit_mode() {
    [ -n "${QUORVEX_32BIT_MODE:-}" ] && return 0
    if i386_emulator_registered; then
        QUORVEX_32BIT_MODE=emulated
    elif /usr/lib/wine/wine --version >/dev/null 2>&1; then
        QUORVEX_32BIT_MODE=native
    else
        QUORVEX_32BIT_MODE=none
    fi
    export QUORVEX_32BIT_MODE
}

# Whether an enabled binfmt_misc entry takes 32-bit x86 ELF programs (by
# the magic of their header).
i386_emulator_registered() {
    local entry
    for entry in /proc/sys/fs/binfmt_misc/*; do
        case "$(basename "$entry")" in register|status) continue ;; esac
        [ -f "$entry" ] || continue
        grep -qx enabled "$entry" 2>/dev/null &&
            grep -q '^magic 7f454c4601010100000000000000000002000300' "$entry" 2>/dev/null && return 0
    done
    return 1
}

machine_runs_32bit() { detect_32bit_mode; [ "$QUORVEX_32BIT_MODE" = native ]; }
machine_emulates_32bit() { detect_32bit_mode; [ "$QUORVEX_32BIT_MODE" = emulated ]; }

# The binfmt_misc line for Debian's qemu-i386-static: the i386 ELF header
# magic and mask; "F" opens the emulator once, so that it also serves
# programs started in other mount namespaces.
I386_EMULATOR_REGISTRATION=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F'

# Where this machine cannot run 32-bit programs, installs the CPU emulator
# and registers it for them (needs root; once per boot). A machine that runs
# them natively, or already emulates them, is left as it is: an emulator
# registered there would take over from the native loader.
ensure_emulation() {
    detect_32bit_mode
    [ "$QUORVEX_32BIT_MODE" = none ] || return 0
    if [ ! -x /usr/bin/qemu-i386-static ]; then
        log "installing the CPU emulator for 32-bit programs: qemu-user-static"
        export DEBIAN_FRONTEND=noninteractive
        apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null ||
            { apt-get update -qq && apt-get install -y -qq --no-install-recommends qemu-user-static >/dev/null; }
    fi
    [ -e /proc/sys/fs/binfmt_misc/register ] ||
        mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc
    if [ -e /proc/sys/fs/binfmt_misc/qemu-i386 ]; then
        echo 1 >/proc/sys/fs/binfmt_misc/qemu-i386
    else
        printf '%s\n' "$I386_EMULATOR_REGISTRATION" >/proc/sys/fs/binfmt_misc/register
    fi
    unset QUORVEX_32BIT_MODE
    detect_32bit_mode
    if [ "$QUORVEX_32BIT_MODE" != emulated ] || ! /usr/lib/wine/wine --version >/dev/null 2>&1; then
        log "the CPU emulator for 32-bit programs could not be registered"
        return 1
    fi
    log "32-bit programs run under CPU emulation (qemu-i386-static), about a minute per program start"
}

# The width of the Windows build that this machine runs its whole suite
# in: the shipped 32-bit programs where 32-bit Wine runs natively, the
# 64-bit build of the same sources elsewhere (under emulation a 32-bit
# program start takes about a minute).
default_width() {
    if machine_runs_32bit; then echo 32; else echo 64; fi
}

# One line that says which builds this machine tests.
describe_widths() {
    detect_32bit_mode
    case "$QUORVEX_32BIT_MODE" in
    native)
        echo "this machine runs 32-bit programs: testing the 32-bit build (build/win32) and the 64-bit build (build/win64)" ;;
    emulated)
        echo "this machine runs 32-bit programs only under CPU emulation: testing the 64-bit build (build/win64), and the shipped 32-bit programs (build/win32) in a 32-bit leg on 64-bit Windows" ;;
    *)
        echo "this machine cannot run 32-bit programs: testing the 64-bit build (build/win64) only; the 32-bit programs are built but not run" ;;
    esac
}

# Configures and builds both Windows trees and the native tree. Where this
# machine cannot run 32-bit programs at all, the 32-bit tree builds what
# ships (Quorvex.exe, setup.exe, qvcheck.exe) and what its deliverables check
# reads, not the tests that could not run here (`cmake --build build/win32`
# builds them).
build_all() {
    cmake -S "$ROOT" -B "$BUILD/win32" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-i686.cmake" >/dev/null
    detect_32bit_mode
    if [ "$QUORVEX_32BIT_MODE" != none ]; then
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
# the 32-bit loader first, which fails where 32-bit programs cannot run. So
# are 32-bit programs where they run under emulation: in a 64-bit prefix
# the 64-bit loader hands them to the 32-bit one, as 64-bit Windows does,
# and Wine's own tools (reg, cmd, wineboot) stay native.
wine_environment() {
    local width="${1:-$(default_width)}"
    if [ "$width" = 64 ]; then
        export WINE=/usr/lib/wine/wine64 WINELOADER=/usr/lib/wine/wine64
        export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix64}"
    elif machine_emulates_32bit; then
        export WINE=/usr/lib/wine/wine64 WINELOADER=/usr/lib/wine/wine64
        export WINEPREFIX="${WINEPREFIX:-$BUILD/wineprefix32on64}"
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

# A new 64-bit prefix where 32-bit programs are emulated: wineboot also sets
# up the prefix's 32-bit side, under emulation (about two minutes). It is
# done once, into this template, which start_wine copies (seconds).
PREFIX_TEMPLATE="$BUILD/wineprefix-template"

make_prefix_template() {
    machine_emulates_32bit || return 0
    [ -f "$PREFIX_TEMPLATE/system.reg" ] && return 0
    (
        unset WINEPREFIX
        export WINEPREFIX="$PREFIX_TEMPLATE.new"
        rm -rf "$WINEPREFIX"
        wine_environment 64
        mkdir -p "$WINEPREFIX"
        "$WINE" wineboot </dev/null >/dev/null 2>&1
        wineserver -w
        plain_user_folders
    ) || return 1
    # Wine's own programs are shared by hard links between the prefixes
    # copied from the template; read-only, so that nothing written through
    # one prefix reaches the template or another prefix.
    local folder
    for folder in $TEMPLATE_SHARED_FOLDERS; do
        find "$PREFIX_TEMPLATE.new/$folder" -type f -exec chmod a-w {} +
    done
    mv "$PREFIX_TEMPLATE.new" "$PREFIX_TEMPLATE"
}

# The template's folders that copies share with it (1.2 of its 1.3 GB): a
# full copy for each of the suites' prefixes fills the disk of a CI machine.
TEMPLATE_SHARED_FOLDERS="drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs"

# A prefix in folder $1 copied from the template: the shared folders' files
# linked, everything else (registry, user folders, ...) its own.
copy_prefix_template() {
    local to="$1" file relative shared folder
    cp -al "$PREFIX_TEMPLATE" "$to" || return 1
    while IFS= read -r -d '' file; do
        relative="${file#"$PREFIX_TEMPLATE"/}"
        shared=0
        for folder in $TEMPLATE_SHARED_FOLDERS; do
            case "$relative" in "$folder"/*) shared=1 ;; esac
        done
        [ $shared = 1 ] || cp -p --remove-destination "$file" "$to/$relative" || return 1
    done < <(find "$PREFIX_TEMPLATE" -type f -print0)
}

# The user folders of a new prefix link to the Linux home; makes them plain
# folders.
plain_user_folders() {
    local user link
    for user in "$WINEPREFIX"/drive_c/users/*; do
        for link in Desktop Documents Downloads Music Pictures Videos Templates; do
            if [ -L "$user/$link" ]; then rm -f "$user/$link"; mkdir -p "$user/$link"; fi
        done
    done
}

# Starts the Wine server (and creates the prefix once, from the template
# where there is one) with all standard streams detached, so that test
# runners reading a child's output don't wait for the server.
start_wine() {
    wine_environment "${1:-${QUORVEX_WIDTH:-}}"
    local fresh=0
    [ -f "$WINEPREFIX/system.reg" ] || fresh=1
    if [ $fresh = 1 ] && [ "$WINE" != wine ] && [ -f "$PREFIX_TEMPLATE/system.reg" ]; then
        rm -rf "$WINEPREFIX"
        copy_prefix_template "$WINEPREFIX"
        fresh=0
    fi
    mkdir -p "$WINEPREFIX"
    wineserver -p </dev/null >/dev/null 2>&1 || true
    "$WINE" wineboot </dev/null >/dev/null 2>&1
    [ $fresh = 1 ] && plain_user_folders
    return 0
}

stop_wine() {
    wineserver -k </dev/null >/dev/null 2>&1 || true
}

# Ends a test script with its reason.
fail() { echo "FAILED: $*" >&2; exit 1; }

# Whether programs of width $1 run under WoW64 in the prefix: 32-bit
# programs in a 64-bit prefix, as on 64-bit Windows.
runs_under_wow64() { [ "$1" = 32 ] && [ -d "$WINEPREFIX/drive_c/windows/syswow64" ]; }

# The program files folder that a program of width $1 sees in the prefix
# (Unix form): "Program Files (x86)" under WoW64, "Program Files" for a
# 64-bit program and for any program on 32-bit Windows.
program_files_folder() {
    if runs_under_wow64 "$1"; then
        echo "$WINEPREFIX/drive_c/Program Files (x86)"
    else
        echo "$WINEPREFIX/drive_c/Program Files"
    fi
}

# The user's Programs folder of the Start menu in the prefix (Unix form).
programs_folder() {
    find "$WINEPREFIX/drive_c/users" -maxdepth 8 -type d -path '*Start Menu/Programs' | head -1
}

# A path of the prefix in Windows form.
windows_path() { "$WINE" winepath -w "$1" </dev/null 2>/dev/null | tr -d '\r'; }

# The demo distribution medium in folder $1 (made anew by qvpack) with the
# installer of width $3 (32 or 64); $2 is a folder for the product files
# (the control panel and the drivers made anew). Options after these go to
# qvpack (--sign-key KEY --sign-cert CERT, --iso FILE, --label LABEL).
make_demo_medium() {
    local medium="$1" scratch="$2" width="$3"
    shift 3
    local qvpack="${QVPACK:-$ROOT/build/native/qvpack}"
    [ -x "$qvpack" ] || { log "$qvpack is missing: scripts/build builds it"; return 1; }
    rm -rf "$medium"
    mkdir -p "$scratch"
    local product="$ROOT/demo/product"
    cp "$product/Readme.txt" "$product/Manual.txt" "$product/Pressure.dat" "$scratch/"
    # The control panel and the drivers stand for binaries of the product.
    head -c 24576 /dev/urandom >"$scratch/KvPanel.exe"
    local driver
    for driver in KvTab7.sys KvTabXP.sys KvTab95.vxd KvTab64.sys; do
        head -c 8192 /dev/urandom >"$scratch/$driver"
    done
    # The scripts name the compressed files with the usual last-letter
    # underscore (KvPanel.ex_): qvpack compresses them.
    "$qvpack" --scripts "$ROOT/demo/medium" --files "$scratch" --programs "$BUILD/win$width" --out "$medium" \
        "$@" >/dev/null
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
