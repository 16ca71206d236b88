#!/usr/bin/env bash
# Plants each fault of tests/monkey/plants/*.patch alone into the program and walks the monkey
# over it from seed 1, to see whether and how soon the monkey catches it. Run from anywhere in
# the repository:
#
#   tests/monkey/plants/run_plants.sh                 # every plant, 120 s each, 3 at a time
#   tests/monkey/plants/run_plants.sh 03 11           # only the plants whose names start so
#   SECONDS_PER_WALK=60 JOBS=2 tests/monkey/plants/run_plants.sh
#   MONKEY_ARGS="--ignore 'I5=keeps the keys'" tests/monkey/plants/run_plants.sh   # past a known fault
#
# The plants apply to the committed program (HEAD). Each of JOBS scratch worktrees under
# $PLANT_DIR (default /tmp/ostrelo-plants) builds only ostrelo_monkey, through ccache, once per
# plant; the unplanted program is walked too ("none"), so that a fault the walk meets anyway is not
# counted for a plant. Plants listed in DESKTOP_PLANTS are walked on the monkey's own desktop as
# well (--desktop): a plant counts as caught when either walk catches it.
set -euo pipefail

REPO=$(git rev-parse --show-toplevel)
PLANTS="$REPO/tests/monkey/plants"
OUT=${PLANT_DIR:-/tmp/ostrelo-plants}
JOBS=${JOBS:-3}
WALK_SECONDS=${SECONDS_PER_WALK:-120}
# More arguments of every walk (shell words: quote a message to ignore).
eval "EXTRA=(${MONKEY_ARGS:-})"
# What only a real desktop shows: real message boxes, the window manager's activation.
DESKTOP_PLANTS=${DESKTOP_PLANTS:-"none 01 04 11 15 16"}

mkdir -p "$OUT/results" "$OUT/bin"
rm -f "$OUT"/results/*

plants=(none)
for patch in "$PLANTS"/*.patch; do
  name=$(basename "$patch" .patch)
  if [ $# -gt 0 ]; then
    wanted=no
    for prefix in "$@"; do [[ $name == "$prefix"* ]] && wanted=yes; done
    [ $wanted = yes ] || continue
  fi
  plants+=("$name")
done

export CCACHE_DIR=${CCACHE_DIR:-/work/.ccache} CCACHE_NOHASHDIR=true

# One scratch worktree and build folder per job, at HEAD.
prepare_slot() {
  local slot=$OUT/slot$1
  if [ ! -d "$slot/.git" ] && [ ! -f "$slot/.git" ]; then
    git -C "$REPO" worktree add --detach --force "$slot" HEAD >/dev/null
  else
    git -C "$slot" checkout -q --detach "$(git -C "$REPO" rev-parse HEAD)"
    git -C "$slot" checkout -q -- .
  fi
  CCACHE_BASEDIR=$slot cmake -S "$slot" -B "$slot/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >"$OUT/slot$1.configure.log" 2>&1
}

# "caught <invariant> <seconds> <actions> <seed>/<action>" or "missed" from a walk's output and
# exit status. A walk that died without a report (a stack overflow leaves no stack for the
# monkey's own signal report) counts as a crash: I1.
judge() {
  local log=$1 rc=$2 line counts
  line=$(grep -m1 -E '^I[0-9]+ FAILED' "$log" || true)
  if [ -z "$line" ]; then
    if grep -q '^no failure' "$log"; then echo missed
    elif [ "$rc" -gt 128 ] && [ "$rc" -ne 137 ] && [ "$rc" -ne 143 ]; then echo "caught I1 - - - (signal $((rc - 128)), no report)"
    elif [ "$rc" -eq 124 ]; then echo "hung (see $log)"
    else echo "broken (see $log)"; fi
    return
  fi
  counts=$(grep -m1 -E '^[0-9]+ actions in [0-9]+ walks' "$log" || true)
  local total rate where
  total=$(awk 'NF {print $1}' <<<"$counts")
  rate=$(awk 'NF > 1 {print $(NF-1)}' <<<"$counts")
  where=$(sed -nE 's/.*of seed ([0-9]+) \(replay: .*--actions ([0-9]+)\).*/\1\/\2/p' <<<"$line")
  printf 'caught %s %.0f %s %s\n' "${line%% *}" "$(awk -v t="$total" -v r="$rate" 'BEGIN{print (r > 0) ? t / r : 0}')" \
    "${total:-0}" "${where:--}"
}

walk() { # plant mode binary
  local log=$OUT/results/$1.$2.log rc=0
  if [ "$2" = desktop ]; then
    (unset QT_QPA_PLATFORM; LC_ALL=C.UTF-8 timeout $((WALK_SECONDS + 240)) "$3" --desktop --seconds "$WALK_SECONDS" --seed 1 "${EXTRA[@]}") \
      >"$log" 2>&1 || rc=$?
  else
    QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8 timeout $((WALK_SECONDS + 120)) "$3" --seconds "$WALK_SECONDS" --seed 1 "${EXTRA[@]}" \
      >"$log" 2>&1 || rc=$?
  fi
  # The failing invariant's message, for the table (none for a walk that caught nothing: that is
  # no error of the script's).
  { judge "$log" "$rc"; grep -m1 -A1 -E '^I[0-9]+ FAILED' "$log" | tail -n1 | sed 's/^ *//' || true; } >"$OUT/results/$1.$2"
}

run_slot() { # slot number, then its plants
  local n=$1 slot=$OUT/slot$1
  shift
  for plant in "$@"; do
    git -C "$slot" checkout -q -- src
    if [ "$plant" != none ] && ! git -C "$slot" apply "$PLANTS/$plant.patch"; then
      echo "does not apply" >"$OUT/results/$plant.offscreen"
      continue
    fi
    if ! CCACHE_BASEDIR=$slot cmake --build "$slot/build" -j4 --target ostrelo_monkey >"$OUT/results/$plant.build.log" 2>&1; then
      echo "build failed (see $OUT/results/$plant.build.log)" >"$OUT/results/$plant.offscreen"
      continue
    fi
    cp "$slot/build/tests/monkey/ostrelo_monkey" "$OUT/bin/$plant"
    git -C "$slot" checkout -q -- src
    walk "$plant" offscreen "$OUT/bin/$plant"
    for d in $DESKTOP_PLANTS; do
      [[ $plant == "$d"* ]] && walk "$plant" desktop "$OUT/bin/$plant"
    done
    echo "done: $plant (slot $n)"
  done
}

pids=()
for ((s = 0; s < JOBS; s++)); do
  prepare_slot "$s"
  mine=()
  for ((i = s; i < ${#plants[@]}; i += JOBS)); do mine+=("${plants[i]}"); done
  [ ${#mine[@]} -gt 0 ] && { run_slot "$s" "${mine[@]}" & pids+=($!); }
done
for pid in "${pids[@]}"; do wait "$pid"; done

# A failure by its invariant and place, not by how long the walk took to get there.
same_failure() { [ -f "$1" ] && awk 'NR == 1 {print $1, $2, $5}' "$1"; }

# The table: per plant and mode, caught or not, by which invariant, after how long.
baseline=$(head -n1 "$OUT/results/none.offscreen" 2>/dev/null || echo missed)
printf '\n%-38s %-9s %-7s %-6s %-8s %-9s %s\n' plant mode result inv seconds actions "seed/action: message"
for plant in "${plants[@]}"; do
  for mode in offscreen desktop; do
    f=$OUT/results/$plant.$mode
    [ -f "$f" ] || continue
    read -r result inv secs actions where <"$f" || true
    message=$(sed -n 2p "$f")
    # The same failure as the unplanted program's is the walk's own finding, not the plant's.
    if [ "$plant" != none ] && [ "$result" = caught ] && [ "$(same_failure "$f")" = "$(same_failure "$OUT/results/none.$mode")" ]; then
      result=baseline
    fi
    printf '%-38s %-9s %-7s %-6s %-8s %-9s %s\n' "$plant" "$mode" "$result" "${inv:--}" "${secs:--}" "${actions:--}" \
      "${where:+$where: }$message"
  done
done
echo "(the unplanted program: $baseline; logs in $OUT/results)"
