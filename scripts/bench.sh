#!/usr/bin/env bash
# Measures what users feel, each figure beside a baseline taken in the same
# run, and prints one line per figure: what, goal, measured, baseline, and
# "pass" or "short".
#
#   scripts/bench.sh            install what is missing, build, measure
#
# HOARDIX_BENCH_BUILD chooses the build directory (default build-bench);
# HOARDIX_BENCH_IDLE the seconds of the idle figures (default 20).
#
# Figures:
#   start-up   headless: process start to the logo's first input poll (the
#              program is given an empty input script, so that poll ends it:
#              the time includes its exit); window, under a virtual X server:
#              process start to the first picture of the logo on the screen
#              (HOARDIX_FIRST_FRAME=1 makes the window report it) beside a
#              bare SDL program that opens a window of the same size and
#              presents one frame.
#   usable     window: process start to the main screen shown with the main
#              loop reading input (HOARDIX_MAIN_SCREEN=1 makes the window
#              report it), with Return pressed as soon as the first frame
#              shows, beside the bare SDL program's first frame.
#   actions    Google Benchmark programs calling the routines on a
#              1999-record collection, each beside the least work it stands for.
#   idle       processor time and wake-ups (voluntary context switches of all
#              threads) over the idle span of programs waiting in their loops
#              in a window under the virtual X server, beside a bare SDL
#              program waiting for events with the programs' settings
#              (software rendering, no accelerated frame buffer). Each program is brought to its
#              screen by an input script that ends with a snapshot; before
#              the span the snapshot must be the one a headless run of the
#              same script takes, and differ from the one taken a key
#              earlier, or the figure is not measured.
#   memory     largest resident size with the 1999-record file open: headless
#              (the run ends at the next poll) and in the window, beside the
#              bare process and the waiting bare SDL program.
#   web page   the page's load to the first picture of hoardix's logo drawn by
#              Debian's chromium, headless, on a first start (the browser's
#              storage empty) and with the storage filled, beside a bare page
#              that draws a canvas at its load.
#   scaling    apart from the others, under a virtual X server of 1920 by 1080:
#              the time the window takes to draw and present a frame of the
#              logo animation when it scales the picture to a window of
#              900x700 and of 1920x1080 (HOARDIX_WINDOW_SIZE opens it at that
#              size, HOARDIX_FRAME_TIMES=1 reports each frame), beside a
#              640x480 window, which shows the screen as it is.
#
# The virtual X server runs with -noreset: an X server with no client left
# otherwise resets itself, and the next program's connection waits for that
# (about 25 ms here), which never happens on a desktop.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${HOARDIX_BENCH_BUILD:-$here/build-bench}"
idle_seconds="${HOARDIX_BENCH_IDLE:-20}"

# One line per figure into the results file: what|goal|measured|baseline|verdict
record() {
    printf '%s|%s|%s|%s|%s\n' "$1" "$2" "$3" "$4" "$5" >>"$results"
}
# "pass" when the measured number is at most the limit.
verdict() {
    awk -v m="$1" -v l="$2" 'BEGIN { print (m != "" && m + 0 <= l + 0) ? "pass" : "short" }'
}
field() { # field NAME LINE: the number after NAME in "median 1 least 2 maxrss 3"
    awk -v k="$1" '{ for (i = 1; i < NF; ++i) if ($i == k) print $(i + 1) }' <<<"$2"
}
median3() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
median5() { printf '%s\n' "$@" | sort -g | sed -n 3p; }
add() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a + b }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }

# The voluntary context switches of all threads of a process: each is one
# wake-up from a sleep.
wakeups() {
    local total=0 t v
    for t in /proc/"$1"/task/*/status; do
        v=$(awk '/^voluntary_ctxt_switches/ { print $2 }' "$t" 2>/dev/null) || continue
        total=$((total + ${v:-0}))
    done
    echo "$total"
}

# Processor time in nanoseconds of all threads of a process: from the
# scheduler's counters, or, where the kernel keeps none, from the clock ticks
# of /proc/PID/stat (utime and stime, fields 14 and 15).
cpu_ns() {
    local pid=$1 total=0 t run rest
    if [ -r "/proc/$pid/schedstat" ]; then
        for t in /proc/"$pid"/task/*/schedstat; do
            read -r run rest <"$t" 2>/dev/null || continue
            total=$((total + run))
        done
        echo "$total"
    else
        awk -v hz="$(getconf CLK_TCK)" '{ sub(/^.*\) /, ""); printf "%.0f", ($12 + $13) * 1e9 / hz }' \
            "/proc/$pid/stat"
    fi
}

# ---- The part that runs inside the virtual X server ---------------------------
window_figures() {
    local tools="$build/bench-tools" pd="$work/progdir"
    export HOARDIX_VIDEO=window

    # Start-up: rounds of runs of the bare program (as SDL chooses its
    # renderer, and with the software renderer the programs use) and of each
    # program, to the first frame and to the usable main screen, taking turns
    # so that a busy moment of the machine meets all.
    local -a bare_default bare_soft hx ar hx_ready ar_ready
    for _ in 1 2 3 4 5; do
        hx_ready+=("$(field median "$(cd "$pd" && HOARDIX_FIRST_FRAME=1 HOARDIX_MAIN_SCREEN=1 \
            "$tools/startup_timer" ready 3 "$build/hoardix")")")
        ar_ready+=("$(field median "$(cd "$pd" && HOARDIX_FIRST_FRAME=1 HOARDIX_MAIN_SCREEN=1 \
            "$tools/startup_timer" ready 3 "$build/arrange")")")
        bare_default+=("$(field median "$(HOARDIX_FIRST_FRAME=1 "$tools/startup_timer" frame 7 \
            "$tools/bare_window" once)")")
        bare_soft+=("$(field median "$(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
            HOARDIX_FIRST_FRAME=1 "$tools/startup_timer" frame 7 "$tools/bare_window" once)")")
        hx+=("$(field median "$(cd "$pd" && HOARDIX_FIRST_FRAME=1 "$tools/startup_timer" frame 7 \
            "$build/hoardix")")")
        ar+=("$(field median "$(cd "$pd" && HOARDIX_FIRST_FRAME=1 "$tools/startup_timer" frame 7 \
            "$build/arrange")")")
    done
    local bd bs m
    bd=$(median5 "${bare_default[@]}")
    bs=$(median5 "${bare_soft[@]}")
    for prog in hoardix arrange; do
        [ "$prog" = hoardix ] && m=$(median5 "${hx[@]}") || m=$(median5 "${ar[@]}")
        # Measured against the lighter of the two bare programs.
        local b
        b=$(awk -v a="$bd" -v c="$bs" 'BEGIN { print (a < c) ? a : c }')
        record "start-up, window: $prog to the logo's first frame (median of 5 rounds of 7)" \
            "at most baseline + 10 ms" "$m ms" \
            "bare SDL window $bd ms, with software rendering $bs ms" \
            "$(verdict "$m" "$(add "$b" 10)")"
        [ "$prog" = hoardix ] && m=$(median5 "${hx_ready[@]}") || m=$(median5 "${ar_ready[@]}")
        record "usable, window: $prog's main screen reading keys, Return pressed at the first frame (median of 5 rounds of 3)" \
            "at most 500 ms" "$m ms" "bare SDL window's first frame $b ms" "$(verdict "$m" 500)"
    done

    # Idle: every program waits in one of its loops, all at the same time,
    # brought there by the keys of its script; the script's last step takes a
    # snapshot of the screen it reached.
    local -a names=() pids=() reached=()
    local i
    script_of() { # KEYS SNAPSHOT: the script that types the keys, then snaps
        local k
        for k in $1; do printf 'key %s\n' "$k"; done
        printf 'snap %s\n' "$2"
    }
    start_idle() { # NAME PROGRAM KEYS
        local name=$1 prog=$2 keys=$3 n=${#names[@]}
        script_of "$keys" "idle-$n.png" >"$pd/idle-$n.txt"
        # The screens it must show: the same script's headless snapshot, and
        # the one a key earlier, which it must not show.
        script_of "$keys" "want-$n.png" >"$pd/want-$n.txt"
        (cd "$pd" && HOARDIX_VIDEO=headless HOARDIX_INPUT="want-$n.txt" "$prog" >/dev/null 2>&1) || true
        rm -f "$pd/before-$n.png"
        if [ -n "$keys" ]; then
            local earlier=""
            [[ "$keys" == *" "* ]] && earlier=${keys% *}
            script_of "$earlier" "before-$n.png" >"$pd/before-$n.txt"
            (cd "$pd" && HOARDIX_VIDEO=headless HOARDIX_INPUT="before-$n.txt" "$prog" \
                >/dev/null 2>&1) || true
        fi
        (cd "$pd" && HOARDIX_INPUT="idle-$n.txt" exec "$prog" >/dev/null 2>"$work/idle-$n.err") &
        names+=("$name")
        pids+=($!)
    }
    start_idle "hoardix logo" "$build/hoardix" ""
    start_idle "hoardix main loop" "$build/hoardix" "Enter"
    start_idle "hoardix File menu" "$build/hoardix" "Enter f"
    start_idle "hoardix file chooser" "$build/hoardix" "Enter f o"
    start_idle "hoardix main loop, 1999 records" "$build/hoardix" "Enter f o Enter"
    start_idle "hoardix View/Edit, 1999 records" "$build/hoardix" "Enter f o Enter v"
    start_idle "hoardix record editor, 1999 records" "$build/hoardix" "Enter f o Enter v e"
    start_idle "hoardix About box" "$build/hoardix" "Enter f a"
    start_idle "arrange main loop" "$build/arrange" "Enter"
    # The bare window waits with the programs' own settings (software
    # rendering, no accelerated frame buffer), so that its memory and its
    # idle time are those of a like window.
    SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$tools/bare_window" idle &
    local base_pid=$!
    # The toolkit's polling loop alone (bench/window_idle.cpp), timing itself.
    "$build/bench/bench_window_idle" "$idle_seconds" 6 >"$work/window_idle.out" 2>&1 &
    local toolkit_pid=$!
    # Long enough for the scripts to be played and the logo animations to end.
    sleep 6
    # Each program must show the screen it is named for before it is measured.
    for i in "${!pids[@]}"; do
        reached[i]=""
        if [ ! -d "/proc/${pids[i]}" ]; then
            reached[i]="ended early: $(tr '\n' ' ' <"$work/idle-$i.err")"
        elif [ ! -s "$pd/idle-$i.png" ] || [ ! -s "$pd/want-$i.png" ]; then
            reached[i]="no snapshot of the screen"
        elif ! cmp -s "$pd/idle-$i.png" "$pd/want-$i.png"; then
            reached[i]="not the screen the script reaches headless"
        elif [ -f "$pd/before-$i.png" ] && cmp -s "$pd/idle-$i.png" "$pd/before-$i.png"; then
            reached[i]="the script's last key changed nothing"
        fi
    done
    local -a from wake_from
    for i in "${!pids[@]}"; do
        from[i]=$(cpu_ns "${pids[i]}")
        wake_from[i]=$(wakeups "${pids[i]}")
    done
    local base_from base_wake_from
    base_from=$(cpu_ns "$base_pid")
    base_wake_from=$(wakeups "$base_pid")
    sleep "$idle_seconds"
    local base_ns=$(($(cpu_ns "$base_pid") - base_from))
    local base_wake=$(($(wakeups "$base_pid") - base_wake_from))
    local base_pct
    base_pct=$(awk -v n="$base_ns" -v s="$idle_seconds" 'BEGIN { printf "%.3f", n / 1e7 / s }')
    # At most 2 wake-ups in 20 s: only the events of the window may wake it.
    local wake_goal
    wake_goal=$(awk -v s="$idle_seconds" 'BEGIN { printf "%d", 2 * s / 20 }')
    local rss_pid=""
    for i in "${!pids[@]}"; do
        local name=${names[i]} pct wake
        if [ -n "${reached[i]}" ] || [ ! -d "/proc/${pids[i]}" ]; then
            local why=${reached[i]:-ended during the span}
            record "idle: $name, over ${idle_seconds} s" "at most 0.100% of a core" \
                "not measured: $why" "bare SDL $base_pct%" short
            record "wake-ups: $name, over ${idle_seconds} s" "at most $wake_goal" \
                "not measured: $why" "bare SDL $base_wake" short
            continue
        fi
        pct=$(awk -v n="$(($(cpu_ns "${pids[i]}") - from[i]))" -v s="$idle_seconds" \
            'BEGIN { printf "%.3f", n / 1e7 / s }')
        wake=$(($(wakeups "${pids[i]}") - wake_from[i]))
        record "idle: $name, over ${idle_seconds} s" "at most 0.100% of a core" "$pct%" \
            "bare SDL $base_pct%" "$(verdict "$pct" 0.1)"
        record "wake-ups: $name, over ${idle_seconds} s" "at most $wake_goal" "$wake" \
            "bare SDL $base_wake" "$(verdict "$wake" "$wake_goal")"
        [ "$name" = "hoardix main loop, 1999 records" ] && rss_pid=${pids[i]}
    done
    wait "$toolkit_pid" || true
    local toolkit
    toolkit=$(sed -n 's/^= \([0-9.]*\)% of one core.*/\1/p' "$work/window_idle.out")
    record "idle: the toolkit's polling loop alone, over ${idle_seconds} s" \
        "at most 0.100% of a core" "${toolkit:-not measured}%" "bare SDL $base_pct%" \
        "$(verdict "$toolkit" 0.1)"
    # Memory in the window: the instance that opened the big file.
    local base_rss hx_rss
    base_rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$base_pid/status")
    if [ -n "$rss_pid" ]; then
        hx_rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$rss_pid/status")
        record "memory, window: hoardix with 1999 records open (peak resident)" "at most 25 MB" \
            "$(mb "$hx_rss") MB" "bare SDL window, software rendering, $(mb "$base_rss") MB" \
            "$(verdict "$(mb "$hx_rss")" 25)"
    else
        record "memory, window: hoardix with 1999 records open (peak resident)" "at most 25 MB" \
            "not measured" "bare SDL window, software rendering, $(mb "$base_rss") MB" short
    fi
    for i in "${!pids[@]}"; do kill "${pids[i]}" 2>/dev/null || true; done
    kill "$base_pid" 2>/dev/null || true
    wait 2>/dev/null || true
}

# ---- The scaling of the picture, inside its own virtual X server ------------------
scaling_figures() {
    local pd="$work/progdir" size round
    export HOARDIX_VIDEO=window HOARDIX_FRAME_TIMES=1
    local -A means=() frames=()
    # Rounds taking turns, as in the window figures; each run shows the logo
    # animation, then the logo waits for a key and nothing is drawn.
    for round in 1 2 3; do
        for size in 640x480 900x700 1920x1080; do
            local log="$work/frames-$size-$round.txt"
            (cd "$pd" && HOARDIX_WINDOW_SIZE=$size exec "$build/hoardix" >/dev/null 2>"$log") &
            local pid=$!
            sleep 5
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
            means[$size]+="$(awk '$1 == "frame" { s += $3; n++ } END { if (n) printf "%.2f", s / n }' \
                "$log") "
            frames[$size]=$(grep -c '^frame' "$log" || true)
        done
    done
    local small mid large worst
    # shellcheck disable=SC2086
    small=$(median3 ${means[640x480]})
    # shellcheck disable=SC2086
    mid=$(median3 ${means[900x700]})
    # shellcheck disable=SC2086
    large=$(median3 ${means[1920x1080]})
    worst=$(awk -v a="$mid" -v b="$large" 'BEGIN { print (a > b) ? a : b }')
    record "scaling, window: a frame of the logo animation drawn and presented at 900x700 / \
1920x1080 (median of 3 runs of ${frames[1920x1080]} frames)" "at most 8 ms" "$mid / $large ms" \
        "640x480, shown as it is, $small ms" "$(verdict "$worst" 8)"
}

if [ "${1:-}" = "--in-display" ]; then
    work=$2
    results="$work/results"
    window_figures
    exit 0
fi
if [ "${1:-}" = "--scaling" ]; then
    work=$2
    results="$work/results"
    scaling_figures
    exit 0
fi

# ---- Build ------------------------------------------------------------------------
"$here/scripts/deps.sh"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHOARDIX_TESTS=OFF \
    -DHOARDIX_TEST_SWITCHES=ON >/dev/null
cmake --build "$build" -j "$(nproc)" \
    --target hoardix arrange bench_actions bench_arrange_sort bench_window_idle >/dev/null
tools="$build/bench-tools"
mkdir -p "$tools"
cc -O2 -Wall -o "$tools/startup_timer" "$here/bench/tools/startup_timer.c"
cc -O2 -Wall -o "$tools/bare_process" "$here/bench/tools/bare_process.c"
# shellcheck disable=SC2046
cc -O2 -Wall -o "$tools/bare_window" "$here/bench/tools/bare_window.c" \
    $(pkg-config --cflags --libs sdl2)

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
results="$work/results"
: >"$results"
# A program directory of the shipped files with the 1999-record file as its
# only collection, so that the file chooser offers it first.
mkdir -p "$work/progdir"
cp -R "$here/share/progdir/." "$work/progdir/"
rm -f "$work/progdir/"*.ZDB
(cd "$work/progdir" && "$build/bench/bench_actions" write BIG.ZDB)

# ---- Start-up and memory, headless ------------------------------------------------
: >"$work/progdir/empty.txt"
printf 'key Enter\nkey f\nkey o\nkey Enter\n' >"$work/progdir/open.txt"
# Rounds of runs taking turns, as in the window figures.
headless_start() { # PROGRAM: the median of 11 starts
    field median "$(cd "$work/progdir" && HOARDIX_VIDEO=headless HOARDIX_INPUT=empty.txt \
        "$tools/startup_timer" exit 11 "$1")"
}
declare -a base_ms hx_ms ar_ms
for _ in 1 2 3; do
    base=$("$tools/startup_timer" exit 11 "$tools/bare_process")
    base_ms+=("$(field median "$base")")
    hx_ms+=("$(headless_start "$build/hoardix")")
    ar_ms+=("$(headless_start "$build/arrange")")
done
for prog in hoardix arrange; do
    [ "$prog" = hoardix ] && m=$(median3 "${hx_ms[@]}") || m=$(median3 "${ar_ms[@]}")
    record "start-up, headless: $prog to the logo's first poll (median of 3 rounds of 11)" \
        "at most 5 ms" "$m ms" "bare process $(median3 "${base_ms[@]}") ms" "$(verdict "$m" 5)"
done
line=$(cd "$work/progdir" && HOARDIX_VIDEO=headless HOARDIX_INPUT=open.txt \
    "$tools/startup_timer" exit 3 "$build/hoardix")
k=$(field maxrss "$line")
record "memory, headless: hoardix with 1999 records open (peak resident)" "at most 8 MB" \
    "$(mb "$k") MB" "bare process $(mb "$(field maxrss "$base")") MB" "$(verdict "$(mb "$k")" 8)"

# ---- Actions ----------------------------------------------------------------------
bench_times() { # PROGRAM [ARGS]: "NAME MILLISECONDS" lines
    "$@" --benchmark_color=false 2>/dev/null |
        awk '$1 ~ /^BM_/ { t = $2; if ($3 == "us") t /= 1000; if ($3 == "ns") t /= 1e6; print $1, t }'
}
times="$(bench_times "$build/bench/bench_actions" "$here/share/progdir")
$(bench_times "$build/bench/bench_arrange_sort")"
ms() { awk -v n="$1" '$1 == n { printf "%.3f", $2 }' <<<"$times"; }
action() { # WHAT BENCHMARK LIMIT BASELINE-TEXT BASELINE-BENCHMARK
    local m
    m=$(ms "$2")
    record "$1" "under $3 ms" "${m:-missing} ms" "$4 $(ms "$5") ms" "$(verdict "$m" "$3")"
}
action "action: open a 1999-record file, with its drawing" BM_OpenFile 16 "read the file's bytes" \
    BM_BaselineReadFile
action "action: step to the next record, with its drawing" BM_NextRecord 16 \
    "draw 26 texts" BM_BaselineDrawText
action "action: a text criterion on 1999 records" BM_SearchText 16 "plain text scan" \
    BM_BaselineScan
action "action: an amount criterion on 1999 records" BM_SearchAmount 16 "plain text scan" \
    BM_BaselineScan
action "action: print All of 1999 records, the bytes into a file" BM_PrintAll 16 \
    "write as many bytes at once" BM_BaselineWrite
action "action: print All of 1999 records through the printer port to a file" \
    BM_PrintAllToPrinter 16 "write as many bytes at once" BM_BaselineWrite
action "action: arrange, sort 1999 reversed records by a text" BM_SortReversedByText 100 \
    "library sort" BM_BaselineSort
action "action: arrange, sort 1999 reversed records by a number" BM_SortReversedByNumber 100 \
    "library sort" BM_BaselineSort

# ---- The web page -------------------------------------------------------------------
# Built with Emscripten and started in Debian's chromium, headless, from the
# loopback address (bench/web_first_picture.mjs); left out where either is
# missing.
if command -v emcc >/dev/null 2>&1 && command -v chromium >/dev/null 2>&1; then
    bash "$here/scripts/web.sh" "$build/web" >/dev/null
    line=$(HOARDIX_WEB_PAGE="$build/web/page" node "$here/bench/web_first_picture.mjs" 7)
    first=$(field first "$line")
    filled=$(field filled "$line")
    worst=$(awk -v a="$first" -v b="$filled" 'BEGIN { print (a > b) ? a : b }')
    record "web page: hoardix's first picture after the start of the page's load, first start / storage filled (median of 7)" \
        "at most 500 ms" "$first / $filled ms" "a bare page drawing a canvas $(field bare "$line") ms" \
        "$(verdict "$worst" 500)"
fi

# ---- Window figures -----------------------------------------------------------------
xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bash "$0" --in-display "$work"

# ---- Scaling, in a virtual X server of a common screen's size ------------------------
xvfb-run -a -s "-screen 0 1920x1080x24 -noreset" bash "$0" --scaling "$work"

# ---- Report -------------------------------------------------------------------------
echo
echo "Figures of $(date -u '+%Y-%m-%d %H:%M UTC') on $(nproc) cores ($(uname -m)):"
awk -F'|' '{ printf "%-5s  %s: %s (goal %s; baseline %s)\n", $5, $1, $3, $2, $4 }' "$results"
short=$(awk -F'|' '$5 != "pass"' "$results" | wc -l)
total=$(wc -l <"$results")
echo "$((total - short)) of $total figures pass."
