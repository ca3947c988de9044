#!/bin/sh
# Installs a map from an archive: VX32 runs this script from its program folder, as
#
#   vx-run.sh ARCHIVE PROGRAM_FOLDER
#
# with the two paths as separate arguments (no shell of the program's own reads them), waits
# for it, then opens the map named like the archive (less ".zip") from the program folder.
# The archive holds a map's part files (NAME.mp1 .. NAME.mp6); each is unpacked into the
# program folder without the archive's folders (so no entry can land outside it), replacing
# a file of the same name.
set -eu
if [ "$#" -ne 2 ]; then
    echo "usage: vx-run.sh ARCHIVE PROGRAM_FOLDER" >&2
    exit 2
fi
archive=$1
folder=$2
# unzip takes a leading '-' for an option: such a relative name is made "./-...".
case "$archive" in
-*) archive="./$archive" ;;
esac
case "$folder" in
-*) folder="./$folder" ;;
esac
exec unzip -o -j -qq "$archive" -d "$folder"
