#!/usr/bin/env bash
# Runs the README's start command, ./run.sh, as a newcomer does, on a virtual X
# display of its own, and passes once the trainer's main window is on it. It
# fails when run.sh fails or ends first, when the bank, the pictures or the
# pages are missing beside the program, when any message window comes up (an
# error, a notice, a refused login), or when the main window has not come
# within StartLimit seconds of the program's start (the build before it has
# no limit). A login window is answered with the first [login] pair of the
# bank's sources. The program, and whatever run.sh started, is ended however
# the check ends.
#   BUILD_DIR, WERROR, SANITIZE   as run.sh takes them
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
ensure_packages

readonly StartLimit=120 # seconds
readonly PollSeconds=0.2

say() { echo "startcheck: $*"; }
fail() {
  say "FAILED: $*" >&2
  exit 1
}

# The titles as the program sets them; the message windows are captioned with
# the program's title too, so a window is told by its kind as well.
program_title=$(sed -n 's/.*ProgramTitle = QStringLiteral("\(.*\)");.*/\1/p' shell/TMainForm.h)
login_title=$(grep -A1 'name="windowTitle"' forms/TfrmLogin.ui | sed -n 's/.*<string>\(.*\)<\/string>.*/\1/p')
if [ -z "$program_title" ] || [ -z "$login_title" ]; then
  fail "cannot read the window titles from the sources"
fi

work=$(mktemp -d)
xvfb_pid=""
run_pid=""
cleanup() {
  if [ -n "$run_pid" ]; then
    # run.sh leads a process group of its own: the build's tools, or the
    # program it turned into, and anything either started.
    kill -TERM -- "-$run_pid" 2>/dev/null || true
    for _ in $(seq 50); do
      kill -0 -- "-$run_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL -- "-$run_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP

# The server writes its display number once it takes connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || {
    cat "$work/xvfb.log" >&2
    fail "the virtual X display did not start"
  }
  sleep 0.1
done
[ -s "$work/display" ] || fail "the virtual X display did not start"
DISPLAY=":$(cat "$work/display")"
export DISPLAY
# A setting for another display would keep the program off this one.
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# The first [login] pair of the bank's sources, as "user<TAB>password".
login_pair() {
  awk '
    function value(line) {
      sub(/^[^=]*=[ \t]*/, "", line)
      sub(/(^|[ \t])#.*$/, "", line)
      gsub(/\\#/, "#", line)
      sub(/[ \t]+$/, "", line)
      return line
    }
    /^\[/ { inlogin = ($0 ~ /^\[login\][ \t]*$/) }
    inlogin && /^user[ \t]*=/ && user == "" { user = value($0) }
    inlogin && /^password[ \t]*=/ && password == "" { password = value($0) }
    END { if (user != "" || password != "") printf "%s\t%s\n", user, password }
  ' data/bank/*.bank
}

# What the build lays beside the program: the bank, the pictures the windows
# and the questions name, and every page.
check_laid_out() {
  local bin=$1 missing=() name
  [ -s "$bin/Data/sys.mdb" ] || missing+=("Data/sys.mdb")
  while read -r name; do
    [ -s "$bin/Data/$name" ] || missing+=("Data/$name")
  done < <(sed -n 's/^pic[ \t]*=[ \t]*\([^ \t#]*\).*/\1/p' data/bank/*.bank | sort -u)
  while read -r name; do
    [ -s "$bin/image/$name" ] || missing+=("image/$name")
  done < <(grep -rhoE '"[A-Za-z0-9_-]+\.(bmp|jpg|png)"' shell practice | tr -d '"' | sort -u)
  for name in data/html/*; do
    cmp -s "$name" "$bin/html/${name##*/}" || missing+=("html/${name##*/}")
  done
  [ ${#missing[@]} -eq 0 ] || fail "not laid beside the program in $bin: ${missing[*]}"
}

# The first kind a window gives itself (Qt lists a fallback after it).
window_kind() {
  xprop -id "$1" -notype _NET_WM_WINDOW_TYPE 2>/dev/null | sed -n 's/^[^=]*= *\([A-Z_]*\).*/\1/p'
}

log_in() {
  local pair user password
  pair=$(login_pair)
  [ -n "$pair" ] || fail "a login window came, but data/bank holds no [login] pair"
  user=${pair%%$'\t'*}
  password=${pair#*$'\t'}
  say "logging in as '$user'"
  # The tab order runs user name, password, 确定; Enter does nothing there.
  xdotool windowfocus "$1"
  sleep 0.3
  xdotool type --delay 20 -- "$user"
  xdotool key Tab
  xdotool type --delay 20 -- "$password"
  xdotool key Tab space
}

now_ms() { echo $((${EPOCHREALTIME/[.,]/} / 1000)); }

# Whether run.sh, or the program it turned into, still runs: an ended child
# stays in the process table as a zombie until it is waited for.
running() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  stat=${stat##*) }
  [ "${stat%% *}" != Z ]
}

say "running ./run.sh on display $DISPLAY"
setsid ./run.sh </dev/null &
run_pid=$!
started=""
login_window=""
while :; do
  if ! running "$run_pid"; then
    status=0
    wait "$run_pid" || status=$?
    run_pid=""
    fail "./run.sh ended (exit status $status) before the main window came"
  fi
  if [ -z "$started" ]; then
    # run.sh turns into the program once the build is done.
    exe=$(readlink "/proc/$run_pid/exe" 2>/dev/null || true)
    if [[ $exe == */bin/trainer ]]; then
      started=$(now_ms)
      say "the build is done; $exe started"
      check_laid_out "${exe%/trainer}"
    fi
  else
    main=""
    for w in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
      name=$(xdotool getwindowname "$w" 2>/dev/null) || continue
      case $(window_kind "$w") in
        _NET_WM_WINDOW_TYPE_NORMAL)
          if [ "$name" = "$program_title" ]; then
            main=$w
          fi
          ;;
        _NET_WM_WINDOW_TYPE_DIALOG)
          if [[ $name == "$login_title"* ]]; then
            if [ "$login_window" != "$w" ]; then
              login_window=$w
              log_in "$w"
            fi
          else
            fail "a message window captioned \"$name\" came up before the main window"
          fi
          ;;
      esac
    done
    elapsed=$(($(now_ms) - started))
    if [ -n "$main" ]; then
      say "passed: the main window \"$program_title\" came $((elapsed / 1000)).$((elapsed % 1000 / 100)) s after the program started"
      exit 0
    fi
    if [ "$elapsed" -ge $((StartLimit * 1000)) ]; then
      fail "no main window \"$program_title\" within $StartLimit s of the program's start"
    fi
  fi
  sleep "$PollSeconds"
done
