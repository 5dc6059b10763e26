#!/usr/bin/env bash
# Writes the kept inputs of the faults the fuzz targets found, as they were
# reduced; the files are committed and read by the regression test. Needs
# python3 and the sqlite3 command-line shell.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)/regressions"
mkdir -p "$here/footnote" "$here/modeldb"

# A footnote paragraph of 20,000 formatted runs: reading it took time
# quadratic in the number of runs.
python3 -c '
import sys
sys.stdout.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\pard " + "{\\b x}" * 20000 + "\\par}")
' > "$here/footnote/many-formatted-runs.rtf"

# Model databases whose fuel codes lie outside every integer range: applying
# such a furnace, boiler or water heater converted them with an overflow.
model_database() {
  local file="$1" fuel="$2"
  rm -f "$file"
  sqlite3 "$file" <<SQL
PRAGMA page_size = 512;
CREATE TABLE [AC File] (EPA BOOLEAN, Model TEXT, Seer REAL, DealerCost REAL);
CREATE TABLE [HP File] (EPA BOOLEAN, Model TEXT, HSPF REAL, DealerCost REAL);
CREATE TABLE [GS HP File] (EPA BOOLEAN, Model TEXT, HSPF REAL, CoolingEER REAL, COP REAL);
CREATE TABLE [GAMA File] (EPA BOOLEAN, Model TEXT, AFUE REAL, FuelType INTEGER, Capacity REAL);
CREATE TABLE [WH File] (EPA BOOLEAN, Model TEXT, Eff REAL, FuelType INTEGER, StorVol REAL);
CREATE TABLE Header (ManufName TEXT);
INSERT INTO Header VALUES ('Hostile');
INSERT INTO [GAMA File] VALUES (0, 'G-1', 95, $fuel, 80);
INSERT INTO [WH File] VALUES (0, 'W-1', 92, $fuel, 50);
VACUUM;
SQL
}
model_database "$here/modeldb/fuel-type-1e30.mdb" 1e30
model_database "$here/modeldb/fuel-type-minus-2-pow-63.mdb" -9223372036854775808

# Other programs' record files and settings files: ends inside a record,
# reals that are not finite or beyond single precision, texts without NUL
# padding, tags that appear in the wrong place.
mkdir -p "$here/dospricefiles" "$here/dosproject" "$here/halvorn" "$here/omberly" "$here/foreignini"
python3 - "$here" <<'PY'
import struct, sys
here = sys.argv[1]
def put(name, data):
    open(f"{here}/{name}", "wb").write(data)

nan = struct.pack("<d", float("nan"))
inf = struct.pack("<d", float("inf"))
put("dospricefiles/costs-not-finite-and-partial-tail.dat",
    (b"Elbow".ljust(22, b"\0") + nan + inf) * 3 + b"\xff" * 20)

put("dosproject/truncated-3870.tlx", b"\xff" * 3870)
put("dosproject/all-bytes-ff.tlx", b"\xff" * 26570)

rec = bytearray(1024)
rec[0:8] = b"GPD1ASYS"; rec[10:12] = struct.pack("<h", 1)
sysd = bytearray(b"\xff" * 1024); sysd[0:8] = b"  SYSD  "
sysd[392:396] = struct.pack("<f", float("nan")); sysd[934:938] = struct.pack("<f", float("inf"))
sysd[212:242] = b"9" * 30
put("halvorn/nan-loads-and-short-last-record.hlv", bytes(rec) + bytes(sysd) + bytes(sysd[:500]))

put("omberly/one-byte.omb", b"\x58")
omb = bytearray(b"\xff" * (33 * 903 + 100)); omb[0:2] = struct.pack("<h", 700)
put("omberly/version-700-bytes-ff.omb", bytes(omb))

put("foreignini/odd-lines.ini",
    b"[ProjectHandler\r\nFile1 = \"C:\\a\\b.hlv\r\n=no key\r\n[]\r\n;[RecentFiles]\r\n"
    b"[RecentFiles]\rFile0='\\\\server\\share\\x.brn'\r\n[Drives]\r\nC=\r\n\xff\xfe[\x93\x94]\r\n"
    b"[recentfiles]\nFile0=later\n")
PY

# Workbooks on which the spreadsheet library fails (fuzz_workbookreader's
# finds, reduced to one changed byte of a test workbook). The program reads
# them in its workbook reading process, where they only cannot be read.
mkdir -p "$here/workbook"
workbooks="$(cd "$here/../../tests/materials/fixtures" && pwd)"
patched_workbook() {
  local from="$1" offset="$2" byte="$3" to="$4"
  cp "$workbooks/$from" "$here/workbook/$to"
  printf "\\x$byte" | dd of="$here/workbook/$to" bs=1 seek="$offset" conv=notrunc status=none
}
# The library reads out of bounds while it opens it and dies (SIGSEGV).
patched_workbook materials.xls 4164 00 crashes-the-library-on-open.xls
# The library asks for 4 GB of memory.
patched_workbook heading-only.xls 4731 ff asks-for-4-gb.xls
# workbook/iconv-before-its-buffer.xls is kept as fuzz_workbookreader found it
# (many bytes changed), not written here: the library hands iconv an address
# before its own stack buffer while it converts a text. So is
# workbook/leaks-when-it-cannot-open.xls: the library keeps an allocation of a
# workbook it refuses to open.
