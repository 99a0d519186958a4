#!/usr/bin/env bash
# A windowed session, played on a virtual X display by a scripted "player" (keys and the mouse
# through the window system, as a person's would come), recorded with --record; then the
# recording replayed headless must give the same trace, line for line.
#   windowed_session.sh GAME WORKDIR
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -euo pipefail
game="$1"
work="$2"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "windowed session: $tool is not installed, skipped"; exit 77; }
done
rm -rf "$work"
mkdir -p "$work"

cat >"$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -u
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$game" --seed 7 --lang en --data-dir "$work/win-data" --record "$work/session.jsonl" \
  --trace "$work/window-trace.jsonl" >"$work/window.log" 2>&1 &
pid=\$!
# Keys go in once the title shows (the content loads first; slower under a sanitizer or a
# busy machine).
wait_for() {
  for _ in \$(seq 1800); do
    grep -q "\"event\":\"\$1\"" "$work/window-trace.jsonl" 2>/dev/null && return 0
    kill -0 \$pid 2>/dev/null || { echo "the game ended before it said \$1"; exit 1; }
    sleep 0.1
  done
  echo "the game never said \$1"; kill \$pid; exit 1
}
wait_for title_shown
win=""
for _ in \$(seq 300); do
  win=\$( (xdotool search --pid \$pid 2>/dev/null || xdotool search --name "Four Floors" 2>/dev/null) | tail -n1 || true)
  [ -n "\$win" ] && break
  sleep 0.1
done
[ -n "\$win" ] || { echo "no window appeared"; kill \$pid; exit 1; }
sleep 0.3
xdotool windowfocus --sync "\$win" 2>/dev/null || true
xdotool key Down; sleep 0.3; xdotool key Up; sleep 0.3
xdotool key Return                   # start
wait_for title_start
xdotool keydown d; sleep 1.2; xdotool keyup d
xdotool mousemove 900 300; sleep 0.1; xdotool mousedown 1; sleep 0.8; xdotool mouseup 1
xdotool keydown w; sleep 0.8; xdotool keyup w
xdotool keydown a keydown s; sleep 0.6; xdotool keyup a keyup s
xdotool key q; sleep 0.5             # the next weapon
kill -TERM \$pid
wait \$pid
SESSION
chmod +x "$work/session.sh"
if ! xvfb-run -a -n $((100 + $$ % 5000)) -s "-screen 0 1280x720x24" "$work/session.sh"; then
  echo "the windowed session failed; the game said:"
  tail -n 20 "$work/window.log" 2>/dev/null
  exit 1
fi

# The session really was played: keys and mouse reached the game, and the run started.
grep -q '"t":"keydown"' "$work/session.jsonl" || { echo "no key reached the window"; exit 1; }
grep -q '"t":"mousedown"' "$work/session.jsonl" || { echo "no mouse press reached the window"; exit 1; }
grep -q '"event":"title_start"' "$work/window-trace.jsonl" || { echo "the run never started"; exit 1; }

SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" --headless --replay "$work/session.jsonl" \
  --data-dir "$work/replay-data" --trace "$work/replay-trace.jsonl" >"$work/replay.log" 2>&1

# Only the first line differs: it says whether a window was open.
if ! diff <(tail -n +2 "$work/window-trace.jsonl") <(tail -n +2 "$work/replay-trace.jsonl"); then
  echo "the headless replay went another way than the windowed session"
  exit 1
fi
echo "windowed session of $(wc -l <"$work/window-trace.jsonl") trace lines replayed headless, the same"
