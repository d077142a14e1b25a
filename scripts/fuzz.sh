#!/usr/bin/env bash
# Runs every fuzz target of build/fuzz for a bounded number of runs (`make fuzz` builds them first).
#   scripts/fuzz.sh [runs per target] [target ...]     (GAME_FUZZ_RUNS: runs of the two game targets)
# Each target starts from seeds taken from content/ and tests/fixtures (files of the kind it
# reads) plus the corpus it grew on earlier runs (build/fuzz/corpus/<target>). A crash, leak,
# sanitizer report or time-out stops that target; the input that did it is kept as
# build/fuzz/artifacts/<target>-crash-... and the script exits non-zero after all targets ran.
set -uo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20000}
# The game targets boot the game once and play a whole level or save per input (a run takes
# milliseconds to hundredths of a second where a reader's takes microseconds, and the boot takes
# seconds): they take their own count when one is given.
game_runs=${GAME_FUZZ_RUNS:-$runs}
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(scene template config_asset build_json guid_map save_container save_json png wav game_content save_data)

seed_patterns() {
    case "$1" in
        scene) echo '*.scene.json' ;;
        template) echo '*.prefab.json' ;;
        config_asset) echo '*.asset.json' ;;
        build_json) echo 'build.json' ;;
        guid_map) echo 'guids' ;;
        save_container) echo '*.save' ;;
        save_json) echo '*.json' ;;
        game_content) echo '*.json' ;;
        save_data) echo '*.json' ;;
        png) echo '*.png' ;;
        wav) echo '*.wav' ;;
    esac
}

out=build/fuzz
mkdir -p "$out/artifacts"
failed=()
summary=()
for t in "${targets[@]}"; do
    bin="$out/fuzz/fuzz_$t"
    if [ ! -x "$bin" ]; then
        echo "fuzz: $bin is missing (run make fuzz)" >&2
        failed+=("$t")
        continue
    fi
    seeds="$out/seeds/$t"
    corpus="$out/corpus/$t"
    rm -rf "$seeds"
    mkdir -p "$seeds" "$corpus"
    n=0
    while IFS= read -r -d '' f; do
        n=$((n + 1))
        cp "$f" "$seeds/$n-$(basename "$f")"
    done < <(find content tests/fixtures -type f -name "$(seed_patterns "$t")" -print0)
    # Save data is JSON too: the save readers start from the save fixtures only.
    if [ "$t" = save_json ] || [ "$t" = save_data ]; then
        rm -f "$seeds"/*
        find tests/fixtures/save -type f -name '*.json' -exec cp {} "$seeds/" \;
    fi
    # The game's content: its level templates and its scenes.
    if [ "$t" = game_content ]; then
        rm -f "$seeds"/*
        n=0
        while IFS= read -r -d '' f; do
            n=$((n + 1))
            cp "$f" "$seeds/$n-$(basename "$f")"
        done < <(find content/Resources/Levels content/Scenes -type f \( -name '*.prefab.json' -o -name '*.scene.json' \) -print0)
    fi
    log="$out/fuzz_$t.log"
    target_runs=$runs
    case "$t" in game_content | save_data) target_runs=$game_runs ;; esac
    # A target's dictionary of tokens, where it has one (fuzz/dict/<target>.dict).
    target_args=()
    [ -f "fuzz/dict/$t.dict" ] && target_args=(-dict="fuzz/dict/$t.dict")
    # Each game_content run passes through some 70 000 coverage features of the booted game; the
    # entropic schedule's bookkeeping of them costs four times the run itself, so that target
    # takes the plain schedule.
    [ "$t" = game_content ] && target_args+=(-entropic=0)
    echo "== fuzz_$t: $target_runs runs from $(ls "$seeds" | wc -l) seeds"
    "$bin" "${target_args[@]}" -runs="$target_runs" -timeout=30 -rss_limit_mb=3072 -max_len=65536 -print_final_stats=1 \
        -artifact_prefix="$out/artifacts/$t-" "$corpus" "$seeds" >"$log" 2>&1
    rc=$?
    done_line=$(grep -E '^Done [0-9]+ runs' "$log" | tail -1)
    if [ $rc -ne 0 ]; then
        failed+=("$t")
        summary+=("fuzz_$t: FAILED (exit $rc), see $log")
        grep -E 'ERROR: |SUMMARY: |runtime error' "$log" | head -5
    else
        summary+=("fuzz_$t: ${done_line:-no runs}")
    fi
done
echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
[ ${#failed[@]} -eq 0 ]
