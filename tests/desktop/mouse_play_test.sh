#!/usr/bin/env bash
# Plays the game in a real X window (Xvfb) with outside mouse and key events (xdotool), as a person at a desktop:
# play, steer the joystick to a crewmate and kill it, win the stage (Space with the debug switch), collect the
# coins on the result screen, buy a skin in the shop, quit with Escape and its popup, start again and find the coins
# and the skin kept. Where things are comes from the window's developer keys (F9 logs control positions and the way
# to the nearest crewmate into the --trace file, F12 saves a picture), what happened from the trace. A picture of
# every step is kept in SHOTS_DIR for a reader.
#
# Usage: mouse_play_test.sh CREWFALL_BINARY WORK_DIR
# Exits 0 on success, 1 on failure, 77 (skipped) when Xvfb or xdotool is missing.
set -u

readonly kSkip=77
readonly kDeadlineSeconds=110 # the whole test, both runs; ctest's own timeout sits above it
readonly kWidth=1280 kHeight=720
readonly kStickBase="384 432"       # where a thumb rests: the lower left, clear of the buttons
readonly kStickReach=86             # a full push of the joystick, in pixels at 720 high
readonly kSkin=Astronaut            # the cheapest skin of the shop

game=${1:?usage: mouse_play_test.sh CREWFALL_BINARY WORK_DIR}
work=${2:?usage: mouse_play_test.sh CREWFALL_BINARY WORK_DIR}

for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed (tools/deps.sh test installs it)"
    exit $kSkip
  fi
done

# A real X window, whatever driver the caller's environment asks for.
unset SDL_VIDEODRIVER

rm -rf "$work"
mkdir -p "$work/data" "$work/shots"
shots=$work/shots
xvfb_pid="" game_pid="" trace="" step=0

cleanup() {
  if [ -n "$game_pid" ]; then
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
  fi
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
}
trap cleanup EXIT

# Also from inside $(...): the message goes to stderr and the main shell is stopped too.
readonly main_pid=$$
trap 'exit 1' TERM
fail() {
  {
    echo "FAIL: $*"
    if [ -n "$trace" ] && [ -f "$trace" ]; then
      echo "--- the trace's last states and warnings:"
      grep -E '"ev":"state"|"level":"(warning|error)"' "$trace" | tail -n 15 | cut -c1-300
    fi
    echo "--- pictures so far: $shots"
  } >&2
  [ "$BASHPID" != "$main_pid" ] && kill -s TERM "$main_pid"
  exit 1
}

check_deadline() {
  [ "$SECONDS" -lt "$kDeadlineSeconds" ] || fail "out of time ($kDeadlineSeconds s) while $*"
}

# A free display number: no lock file and no socket. Xvfb may still lose a race for it: then the next one.
start_xvfb() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${kWidth}x${kHeight}x24" -nolisten tcp >"$work/xvfb-$n.log" 2>&1 &
    xvfb_pid=$!
    local _
    for _ in $(seq 1 50); do
      if DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
        export DISPLAY=":$n"
        echo "Xvfb on $DISPLAY"
        return 0
      fi
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  fail "no X display could be started"
}

lines() { if [ -f "$trace" ]; then wc -l <"$trace"; else echo 0; fi; }

# Waits until a trace line after line FROM matches PATTERN (grep -E); prints the first such line. With a fourth
# argument, gives up after that many tenths of a second and returns 1.
wait_for() {
  local pattern=$1 from=$2 what=$3 tenths=${4:-0} found
  while :; do
    found=$(tail -n +"$((from + 1))" "$trace" 2>/dev/null | grep -E -m1 -- "$pattern")
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
    [ -n "$game_pid" ] && ! kill -0 "$game_pid" 2>/dev/null && fail "the game ended while waiting for $what"
    check_deadline "waiting for $what"
    if [ "$tenths" -gt 0 ]; then
      tenths=$((tenths - 1))
      [ "$tenths" -eq 0 ] && return 1
    fi
    sleep 0.1
  done
}

wait_state() {
  wait_for "\"ev\":\"state\",\"state\":\"$1\"" "$2" "the state $1" >/dev/null
}

# Asks the window where things are (F9); the answer is kept in $probed, one "[Probe] ..." text a line.
probed=""
probe() {
  local from
  from=$(lines)
  xdotool key F9
  wait_for '"text":"\[Probe\] end"' "$from" "the probe's answer" >/dev/null
  probed=$(tail -n +"$((from + 1))" "$trace" | grep -o '"text":"\[Probe\] [^"]*"' | sed 's/^"text":"\[Probe\] //;s/"$//')
}

# The position "X Y" of the pressable control named by the path NAME in the last probe, or nothing. As in the game's
# own control paths, each name of NAME is a descendant of the one before at any depth, so a panel put around a
# screen's controls does not change their paths.
control_at() {
  local pattern
  pattern=$(sed 's|/|/([^ ]*/)?|g' <<<"$1")
  echo "$probed" | grep -E "^control ([^ ]*/)?$pattern " | head -n1 | awk '{print $3, $4}'
}

# Probes until the control NAME can be pressed (panels animate in), then clicks it with the left button.
click() {
  local name=$1 at=""
  while :; do
    probe
    at=$(control_at "$name")
    [ -n "$at" ] && break
    check_deadline "waiting for the control $name"
    sleep 0.2
  done
  # shellcheck disable=SC2086
  xdotool mousemove $at click 1
}

# Clicks the control NAME until a trace line matching PATTERN follows (a screen may not take presses yet while it
# settles in).
press() {
  local name=$1 pattern=$2 what=$3 from
  while :; do
    from=$(lines)
    click "$name"
    wait_for "$pattern" "$from" "$what" 30 >/dev/null && return 0
    echo "clicked $name again: no $what yet"
  done
}

# Types KEY until a trace line matching PATTERN follows.
type_key() {
  local key=$1 pattern=$2 what=$3 from
  while :; do
    from=$(lines)
    xdotool key "$key"
    wait_for "$pattern" "$from" "$what" 30 >/dev/null && return 0
    echo "typed $key again: no $what yet"
  done
}

coins() { probe && echo "$probed" | awk '$1 == "coins" {print $2}'; }

# Saves the frame (F12) as SHOTS/NN-NAME.png.
shot() {
  local name=$1 from line path
  from=$(lines)
  xdotool key F12
  line=$(wait_for '"text":"\[Probe\] screenshot ' "$from" "the picture $name")
  path=$(echo "$line" | grep -o '"text":"\[Probe\] screenshot [^"]*"' | sed 's/^"text":"\[Probe\] screenshot //;s/"$//')
  step=$((step + 1))
  mv "$path" "$(printf '%s/%02d-%s.png' "$shots" "$step" "$name")" || fail "the picture $path is missing"
}

# START_GAME NAME [ENV...]: a run of the game with the test's own data folder, trace-NAME.jsonl and game-NAME.log.
start_game() {
  trace=$work/trace-$1.jsonl
  env "${@:2}" "$game" --data-dir "$work/data" --seed 7 --size "${kWidth}x${kHeight}" --fps 60 --debug --trace "$trace" \
    >"$work/game-$1.log" 2>&1 &
  game_pid=$!
  wait_state Idle 0
  # The pointer in the window, so keys reach it without a window manager.
  xdotool mousemove $((kWidth / 2)) $((kHeight / 2))
}

# Ends the run through Escape and the quit popup; the game must exit by itself, successfully.
quit_game() {
  local from
  from=$(lines)
  type_key Escape '"panel":"PopupMes","status":"IsAnimationShow"' "the quit popup"
  wait_for '"panel":"PopupMes","status":"IsShow"' "$from" "the quit popup" >/dev/null
  shot quit-popup
  # The popup's red "Quit" is its cancel button: it cancels staying. Clicked again while the popup stays.
  from=$(lines)
  click PopupMes/Box/Buttons/cancelButton
  local tenth
  for tenth in $(seq 1 100); do
    kill -0 "$game_pid" 2>/dev/null || break
    if [ $((tenth % 30)) -eq 0 ] && ! tail -n +"$((from + 1))" "$trace" | grep -q '"panel":"PopupMes","status":"IsAnimationHide"'; then
      echo "clicked Quit again: the popup stays"
      click PopupMes/Box/Buttons/cancelButton
    fi
    sleep 0.1
  done
  kill -0 "$game_pid" 2>/dev/null && fail "the game still runs after Quit"
  wait "$game_pid"
  local code=$?
  game_pid=""
  [ "$code" -eq 0 ] || fail "the game exited with $code after Quit"
}

# Holds the mouse button down on the floor and steers toward the nearest crewmate until one dies. The joystick
# appears where the button went down; an attack button, when one is offered, is clicked between two pushes.
kill_a_crewmate() {
  local from dx dy at pushed=0
  from=$(lines)
  # shellcheck disable=SC2086
  xdotool mousemove $kStickBase mousedown 1
  while ! tail -n +"$((from + 1))" "$trace" | grep -q '"id":"OnEnemyDie"'; do
    check_deadline "steering to a crewmate"
    probe
    at=$(control_at UIInGame/atkButton)
    if [ -n "$at" ]; then
      # shellcheck disable=SC2086
      xdotool mouseup 1 mousemove $at click 1 mousemove $kStickBase mousedown 1
      continue
    fi
    read -r dx dy < <(echo "$probed" | awk '$1 == "steer" {print $2, $3}')
    [ -n "${dx:-}" ] || continue
    at=$(awk -v x="$dx" -v y="$dy" -v base="$kStickBase" -v r="$kStickReach" 'BEGIN {
      split(base, b, " "); l = sqrt(x * x + y * y); if (l < 1) l = 1
      printf "%d %d", b[1] + x / l * r, b[2] + y / l * r }')
    # shellcheck disable=SC2086
    xdotool mousemove $at
    pushed=$((pushed + 1))
    [ "$pushed" -eq 3 ] && shot joystick
    sleep 0.1
  done
  xdotool mouseup 1
  [ "$pushed" -ge 3 ] || shot joystick
}

start_xvfb

# First run: a new player, on a machine without a sound device (a driver that does not exist): the game plays on
# silently.
start_game first ALSOFT_DRIVERS=no-such-driver
grep -q '\[Audio\] no sound device could be opened' "$trace" || fail "the run without a sound device did not say so"
shot main-menu
from=$(lines)
press UIMainScreen/playButton '"state":"LoadGame"' "loading of the stage"
wait_state Play "$from"
shot stage

kill_a_crewmate
shot crewmate-killed

from=$(lines)
type_key space '"state":"(WaitComplete|Complete)"' "the stage's end"
wait_state Complete "$from"
shot result

# Collect: the result's advert multiplies the stage's gold; the local advert shows, rewards and is closed.
before=$(coins)
from=$(lines)
press UIGameOver/scaleCoinGroup/scaleCoinButton 'VideoReward Show' "the advert"
wait_for 'VideoReward Success' "$from" "the advert's reward" >/dev/null
shot advert
press AdCard/CloseButton 'VideoReward Close' "the advert's end"
wait_for 'VideoReward Close' "$from" "the advert's end" >/dev/null
collected=$(coins)
[ "$collected" -gt "$before" ] || fail "collecting on the result screen gave no coins ($before, then $collected)"
shot collected
from=$(lines)
press UIGameOver/buttons/backButton '"state":"Idle"' "the main menu"
shot main-menu-with-coins

# The skin shop: buy the cheapest skin.
from=$(lines)
press UIMainScreen/skinButton '"panel":"PopupSkin","status":"IsAnimationShow"' "the skin shop"
wait_for '"panel":"PopupSkin","status":"IsShow"' "$from" "the skin shop" >/dev/null
shot skin-shop
from=$(lines)
press "PopupSkin/box/stagesRect/$kSkin/btnGold" "\"id\":\"OnUISkinBuy\",\"payload\":\\{\"id\":\"$kSkin\"" \
  "the purchase of $kSkin"
probe
control_at "$kSkin/btnGold" | grep -q . && fail "$kSkin is still for sale after buying it"
kept=$(coins)
[ "$kept" -lt "$collected" ] || fail "buying $kSkin cost nothing ($collected, then $kept)"
shot skin-bought
press PopupSkin/box/btnBack '"panel":"PopupSkin","status":"IsHide"' "the shop closing"
quit_game

# Second run: the same data folder.
start_game second
shot restarted
again=$(coins)
[ "$again" -eq "$kept" ] || fail "the coins were not kept: $kept before quitting, $again after starting again"
from=$(lines)
press UIMainScreen/skinButton '"panel":"PopupSkin","status":"IsAnimationShow"' "the skin shop"
wait_for '"panel":"PopupSkin","status":"IsShow"' "$from" "the skin shop" >/dev/null
probe
control_at "$kSkin/imgMain" | grep -q . || fail "the shop shows no $kSkin card after starting again"
control_at "$kSkin/btnGold" | grep -q . && fail "$kSkin is for sale again after starting again: the purchase was lost"
shot skin-kept
press PopupSkin/box/btnBack '"panel":"PopupSkin","status":"IsHide"' "the shop closing"
quit_game

echo "PASS: killed a crewmate, won, collected $((collected - before)) coins, bought $kSkin ($collected -> $kept" \
  "coins), both kept after starting again; pictures in $shots"
