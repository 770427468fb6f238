#!/bin/sh
# Wine cannot make symbolic links of its own; this makes real ones in the
# test prefix's temporary folder for the long-path test, with targets whose
# Windows paths are longer than 1100 characters:
#   %TEMP%\zt-longlink\target\<eleven folders of 100 letters>\precious.txt
#   %TEMP%\zt-longlink\wipe\one.txt, dirlink -> the deepest target folder,
#                          filelink.txt -> precious.txt
#   %TEMP%\zt-longlink\deep\<eleven folders of 100 letters>\deeplink.txt -> precious.txt
set -eu
# The user's temporary folder: in the profile (Wine) or in its local
# application data.
temp=$(ls -d "${WINEPREFIX:?}"/drive_c/users/*/Temp "$WINEPREFIX"/drive_c/users/*/AppData/Local/Temp 2>/dev/null |
       grep -v /Public/ | head -n 1)
root="$temp/zt-longlink"
rm -rf "$root"
deep="$root/target"
for n in 1 2 3 4 5 6 7 8 9 10 11; do
  deep="$deep/$(printf "%0100d" "$n")"
done
mkdir -p "$deep" "$root/wipe"
printf precious > "$deep/precious.txt"
printf one > "$root/wipe/one.txt"
ln -s "$deep" "$root/wipe/dirlink"
ln -s "$deep/precious.txt" "$root/wipe/filelink.txt"
far="$root/deep${deep#"$root/target"}"
mkdir -p "$far"
ln -s "$deep/precious.txt" "$far/deeplink.txt"
