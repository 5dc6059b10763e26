# Shared by run.sh and test.sh: install what is missing, then configure and build.
set -euo pipefail

TALLIX_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# Every face the program names is installed: DejaVu Sans Condensed
# (fonts-dejavu-extra) draws the price summary and the equipment windows;
# Liberation Sans, Serif and Mono (fonts-liberation2) draw the reports and
# stand in for Arial, Times New Roman and Courier New. A letter a face lacks
# is drawn with another installed face that holds it. DejaVu's oblique faces
# hold no Arabic, so Arabic in italics is drawn with KacstOne
# (fonts-kacst-one), which has no slanted face of its own and is slanted.
TALLIX_PACKAGES=(g++ cmake ninja-build pkg-config git
  qt6-base-dev libqt6sql6-sqlite libsqlite3-dev libgl-dev
  libzip-dev zlib1g-dev libfreexl-dev mdbtools-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-dejavu-extra xdg-utils sqlite3
  libxml2-utils poppler-utils libreoffice-writer-nogui fonts-liberation2
  fonts-kacst-one
  libx11-dev libxfixes-dev libxtst-dev xvfb openbox
  libxcb1-dev libxcb-damage0-dev python3-xlib)

tallix_install_packages() {
  local missing=()
  local pkg
  for pkg in "${TALLIX_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# Unity builds compile the files of each folder eight at a time: the Qt and
# test headers they share are read once per eight files, which cuts the
# compiler's time by more than half on a fresh build. TALLIX_UNITY=OFF builds
# each file on its own, as the README's sanitizer and fuzz builds do, so that
# a file that compiles only beside its unity neighbours is found.
tallix_build() {
  local build_dir="$1"; shift
  cmake -S "$TALLIX_ROOT" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    "-DCMAKE_UNITY_BUILD=${TALLIX_UNITY:-ON}" "$@" >/dev/null
  cmake --build "$build_dir" --parallel "$(nproc)"
}
