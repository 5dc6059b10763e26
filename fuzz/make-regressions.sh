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
