#!/usr/bin/env bash
# The demo medium as a release engineer makes it with qvpack: signed with a
# throwaway certificate and written as a disc image. osslsigncode verifies
# both programs and names the signer; the image, read back by xorriso and
# isoinfo, holds every file byte for byte under its Joliet name as written;
# the signed installer installs the demo from the extracted tree, mounted
# read-only as a CD is, and removes it again; and each file qvpack
# compressed expands with Wine's expand tool and through the installer's
# copy to the product's bytes (a file stored plain because compression would
# make it larger is handed through as it is). Needs root for the mount.
#   qvpack_demo.sh WIDTH
set -euo pipefail
source "$(dirname "$0")/../scripts/lib.sh"
width="$1"
work="$BUILD/qvpack-demo$width"
medium="$work/medium"
image="$work/demo.iso"
disc="$work/disc"
product="$work/product"
# A Windows of its own: the demo product removes earlier installations of
# itself. Kept between runs.
export WINEPREFIX="$BUILD/wineprefix${width}-qvpack"

unmount_disc() {
    while mountpoint -q "$disc" 2>/dev/null; do umount "$disc" || return 1; done
}
unmount_disc
rm -rf "$work"
mkdir -p "$work"

# ---- The medium, signed, and its image ----------------------------------------
signer="Korvane Release Test $$"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$signer" \
    -keyout "$work/signer.key" -out "$work/signer.crt" >/dev/null 2>&1 || fail "openssl made no certificate"
make_demo_medium "$medium" "$product" "$width" --sign-key "$work/signer.key" --sign-cert "$work/signer.crt" \
    --iso "$image" --label KORVANE_TABLET || fail "qvpack did not make the demo medium"

for program in Quorvex.exe setup.exe; do
    verified="$(osslsigncode verify -in "$medium/$program" -CAfile "$work/signer.crt" 2>&1)" ||
        fail "osslsigncode does not verify $program:"$'\n'"$verified"
    grep -q '^Signature verification: ok' <<<"$verified" || fail "$program: $verified"
    grep -q "Subject: /CN=$signer\$" <<<"$verified" || fail "the signature of $program does not name $signer"
    grep -q 'Message digest algorithm: SHA256' <<<"$verified" || fail "$program is not signed with SHA-256"
    cmp -s "$medium/$program" "$BUILD/win$width/$program" && fail "$program on the medium is the unsigned program"
done

# What the image holds, read by tools of others: every file byte for byte
# (xorriso), and the names Windows reads, the Joliet tree's (isoinfo).
mkdir -p "$disc"
xorriso -osirrox on -indev "$image" -extract / "$disc" >/dev/null 2>&1 || fail "xorriso cannot extract $image"
diff -r "$medium" "$disc" >/dev/null || fail "the image's files differ from the medium: $(diff -rq "$medium" "$disc")"
joliet="$(isoinfo -J -f -i "$image" | sed 's|^/||' | sort)"
written="$(cd "$medium" && find . -type f | sed 's|^\./||' | sort)"
[ "$joliet" = "$written" ] || fail "the image's Joliet names differ from the medium's:"$'\n'"$(diff <(echo "$joliet") <(echo "$written"))"

# ---- What qvpack compressed, expanded by Wine's expand tool -------------------
trap 'unmount_disc; stop_wine' EXIT
start_wine "$width"
[ "$(head -c 4 "$medium/Manual.tx_")" = SZDD ] || fail "Manual.tx_ is not compressed"
cmp -s "$medium/KvPanel.ex_" "$product/KvPanel.exe" || fail "KvPanel.ex_ is not KvPanel.exe stored plain"
for pair in Manual.tx_:Manual.txt Pressure.da_:Pressure.dat KvPanel.ex_:KvPanel.exe; do
    packed="${pair%%:*}" original="${pair#*:}"
    rm -f "$work/expanded"
    timeout 120 "$WINE" expand "$(windows_path "$medium/$packed")" "$(windows_path "$work/expanded")" \
        </dev/null >/dev/null 2>&1 || fail "Wine's expand failed on $packed"
    cmp -s "$work/expanded" "$product/$original" || fail "$packed does not expand to $original with Wine's expand"
done

# ---- Installed from the read-only extracted image, and removed ------------------
mount --bind "$disc" "$disc"
mount -o remount,ro,bind "$disc"
if touch "$disc/write-probe" 2>/dev/null; then fail "the extracted image is not read-only"; fi
target="$(program_files_folder "$width")/Korvane/Tablet"
programs_list_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvane Tablet'
view=()
runs_under_wow64 "$width" && view=(/reg:32)
rm -rf "$target"
"$WINE" reg delete 'HKCR\SetupExt\Korvane Tablet' /f </dev/null >/dev/null 2>&1 || true

code=0
(cd "$disc" && timeout 180 "$WINE" Quorvex.exe /S /NODRV </dev/null >/dev/null 2>&1) || code=$?
[ "$code" = 0 ] || fail "the signed Quorvex.exe from the image ended the installation with exit code $code"
# The installer's copy: expanded where compressed, handed through where plain.
for pair in Help/Manual.txt:Manual.txt Pressure.dat:Pressure.dat KvPanel.exe:KvPanel.exe Readme.txt:Readme.txt; do
    cmp -s "$target/${pair%%:*}" "$product/${pair#*:}" || fail "the installed ${pair%%:*} is not the product's ${pair#*:}"
done
cmp -s "$target/Quorvex.EXE" "$medium/Quorvex.exe" || fail "the installed Quorvex.EXE is not the signed installer"
"$WINE" reg query "$programs_list_key" "${view[@]}" </dev/null >/dev/null 2>&1 ||
    fail "the installation did not list the product among the installed programs"

code=0
(cd "$disc" && timeout 180 "$WINE" Quorvex.exe '/@SetupExt\Korvane Tablet' </dev/null >/dev/null 2>&1) || code=$?
[ "$code" = 0 ] || fail "the removal with the signed Quorvex.exe ended with exit code $code"
[ ! -e "$target/KvPanel.exe" ] || fail "the removal left KvPanel.exe"
if "$WINE" reg query "$programs_list_key" "${view[@]}" </dev/null >/dev/null 2>&1; then
    fail "the removal left the product in the list of installed programs"
fi
echo "qvpack made the demo medium signed by $signer and as $image; installed from the read-only image and removed"
