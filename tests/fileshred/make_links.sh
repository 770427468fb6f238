#!/bin/sh
# Wine cannot make symbolic links of its own; this makes real ones in the
# test prefix's drive C: for the folder wipe's window test.
#   C:\fileshred-links\target\precious.txt
#   C:\fileshred-links\wipe\one.txt, sub\two.bin, dirlink -> ..\target, filelink.txt -> ..\target\precious.txt
set -eu
root="${WINEPREFIX:?}/drive_c/fileshred-links"
rm -rf "$root"
mkdir -p "$root/target" "$root/wipe/sub"
printf precious > "$root/target/precious.txt"
head -c 1000 /dev/zero | tr '\0' x > "$root/wipe/one.txt"
head -c 2048 /dev/zero | tr '\0' y > "$root/wipe/sub/two.bin"
ln -s ../target "$root/wipe/dirlink"
ln -s ../target/precious.txt "$root/wipe/filelink.txt"
