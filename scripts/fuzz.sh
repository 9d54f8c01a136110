#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) in
# build-fuzz/ and runs each for the given seconds (default 60), one after the other, at low
# priority. Stops with exit code 1 at the first finding: the input that found it is kept in
# build-fuzz/findings/TARGET/ and the target's output in build-fuzz/findings/TARGET.log.
#   scripts/fuzz.sh [SECONDS] [TARGET...]     (targets: the names in fuzz/CMakeLists.txt)
# SECONDS 0 builds the targets and runs each over its seed corpus once, with no new input: what CI
# does, so that the fuzz build cannot rot and its result never depends on chance.
# A finding, once fixed, goes into fuzz/regressions/TARGET/, which ctest replays in every build.
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
cd "$ROOT"
seconds=${1:-60}
shift || true
scripts/install-deps.sh --fuzz
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang \
  -DCMAKE_CXX_COMPILER=clang++ -DTAVRO_FUZZ=ON "${launcher[@]}" >/dev/null
nice cmake --build build-fuzz --target fuzz_all

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for t in fuzz/fuzz_*.cpp; do t=${t#fuzz/fuzz_}; targets+=("${t%.cpp}"); done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=suppressions=$ROOT/scripts/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
for t in "${targets[@]}"; do
  work=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  mkdir -p "$work" "$findings"
  echo "fuzz: $t for ${seconds}s"
  # new inputs go into the first folder; the seeds in fuzz/corpus stay as committed
  status=0
  TIMEFORMAT='cpu %U+%S s'
  if [ "$seconds" -eq 0 ]; then length=(-runs=0); else length=(-max_total_time="$seconds"); fi
  { time nice build-fuzz/fuzz/fuzz_"$t" "${length[@]}" -timeout=10 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$t" >"$findings.log" 2>&1 \
      || status=$?; } 2>"$findings.time"
  if [ "$status" -ne 0 ]; then
    grep -E 'FUZZ_CHECK|ERROR:|runtime error|SUMMARY' "$findings.log" | head -20 >&2 || true
    echo "fuzz: $t found a fault; input in $findings/, output in $findings.log" >&2
    exit 1
  fi
  echo "fuzz: $t: $(grep -E '^Done' "$findings.log") $(cat "$findings.time")"
done
echo "fuzz: no finding in ${#targets[@]} targets"
