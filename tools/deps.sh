# Debian packages the trainer needs to build, test and run; sourced by run.sh and test.sh.
TRAINER_PACKAGES=(
  g++ cmake make pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n qt6-charts-dev qt6-webengine-dev libgl-dev
  libsqlcipher-dev libssl-dev libbenchmark-dev
  fonts-noto-cjk
  xvfb xauth xdotool x11-utils   # the program started on a virtual X display, as a user's desktop shows it
)

ensure_packages() {
  local missing=()
  for p in "${TRAINER_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}
