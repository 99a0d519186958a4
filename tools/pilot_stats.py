#!/usr/bin/env python3
"""How well the autoplay pilot does: plays N seeds per difficulty with the headless game, several
processes side by side, and prints per difficulty the share of runs finished, the floors reached,
the deaths by the kind of enemy that killed, and the median run time.

    tools/pilot_stats.py                       # 30 seeds (1..30) on easy, normal and hell
    tools/pilot_stats.py --seeds 10 --difficulties 2 --jobs 6
    tools/pilot_stats.py --keep /tmp/pilot-runs  # keep every run's trace there
    tools/pilot_stats.py --runs 3                # each seed plays 3 runs, talents bought between them

Each run is `fourfloors --headless --autoplay --seed S --difficulty D --trace FILE --data-dir DIR`
in a fresh data folder; what it says is read from the trace (level_entered, run_ended, death).
With --runs N one process plays N runs on one data folder (the trace's run_started lines part
them) and the tables give each run number its own row. A run that neither ends nor dies within the
frame budget counts as "out of time".
"""
import argparse
import collections
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

DIFFICULTY_NAMES = {0: "easy", 1: "normal", 2: "hell"}


def default_game():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "build", "fourfloors")


def play(game, seed, difficulty, frames, folder, runs=1):
    """One process of `runs` runs; what its trace says of each, in order."""
    run_dir = os.path.join(folder, f"d{difficulty}-s{seed}")
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    trace = os.path.join(run_dir, "trace.jsonl")
    cmd = [game, "--headless", "--autoplay", "--seed", str(seed), "--difficulty", str(difficulty),
           "--trace", trace, "--data-dir", os.path.join(run_dir, "data")]
    if runs > 1:
        cmd += ["--runs", str(runs)]
    if frames:
        cmd += ["--frames", str(frames * runs)]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    started = time.monotonic()
    proc = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = time.monotonic() - started

    def fresh(run, t0):
        return {"seed": seed, "difficulty": difficulty, "run": run, "exit": proc.returncode, "wall": wall,
                "floor": 0, "finished": False, "death": None, "seconds": None, "t0": t0, "dashes": 0,
                "hits_taken": 0, "potions": 0, "talents": 0, "skills": 0}

    results = [fresh(1, 0.0)]
    last_t = 0.0
    try:
        with open(trace, encoding="utf-8") as f:
            for line in f:
                try:
                    e = json.loads(line)
                except json.JSONDecodeError:
                    continue
                kind = e.get("event")
                last_t = e.get("t", last_t)
                result = results[-1]
                if kind == "run_started":
                    # The lines of the process before the first run belong to it.
                    if e.get("run", 1) > 1:
                        if result["seconds"] is None:
                            result["seconds"] = last_t - result["t0"]
                        results.append(fresh(e.get("run"), last_t))
                elif kind == "level_entered":
                    result["floor"] = max(result["floor"], e.get("level", 0))
                elif kind == "run_ended":
                    result["finished"] = True
                    result["seconds"] = e.get("t") - result["t0"]
                elif kind == "death" and result["death"] is None:
                    result["death"] = e.get("killer") or e.get("by") or "unknown"
                    result["seconds"] = e.get("t") - result["t0"]
                elif kind == "pilot_dash":
                    result["dashes"] += 1
                elif kind == "hit" and str(e.get("target", "")).startswith("Player"):
                    result["hits_taken"] += 1
                elif kind == "pickup" and str(e.get("item", "")).startswith("Potion"):
                    result["potions"] += 1
                elif kind == "pilot_talent":
                    result["talents"] += 1
                elif kind == "pilot_skill" and e.get("started"):
                    result["skills"] += 1
    except FileNotFoundError:
        pass
    if results[-1]["seconds"] is None:
        results[-1]["seconds"] = last_t - results[-1]["t0"]
    # Runs the budget never let start are out of time.
    while len(results) < runs:
        results.append(fresh(len(results) + 1, last_t))
        results[-1]["seconds"] = 0.0
    return results


def median(values):
    return statistics.median(values) if values else float("nan")


def minutes(seconds):
    if seconds != seconds:  # nan
        return "-"
    return f"{int(seconds // 60)}:{int(seconds % 60):02d}"


def report(results, difficulties, out=sys.stdout):
    w = out.write
    w("\n| difficulty | run | runs | finished | died | out of time | floors reached (1/2/3/4) | median run time "
      "(finished) | median run time (all) | dashes a run | hits taken a run | talents bought a run | skills used a run |\n")
    w("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n")
    groups = sorted({(r["difficulty"], r.get("run", 1)) for r in results})
    for d, run in groups:
        if d not in difficulties:
            continue
        rs = [r for r in results if r["difficulty"] == d and r.get("run", 1) == run]
        if not rs:
            continue
        n = len(rs)
        done = [r for r in rs if r["finished"]]
        died = [r for r in rs if r["death"] and not r["finished"]]
        lost = n - len(done) - len(died)
        floors = collections.Counter(r["floor"] for r in rs)
        dist = "/".join(str(floors.get(f, 0)) for f in (1, 2, 3, 4))
        w(f"| {DIFFICULTY_NAMES.get(d, d)} | {run} | {n} | {len(done)} ({100 * len(done) / n:.0f}%) | {len(died)} | {lost} "
          f"| {dist} | {minutes(median([r['seconds'] for r in done]))} "
          f"| {minutes(median([r['seconds'] for r in rs]))} "
          f"| {statistics.mean(r['dashes'] for r in rs):.0f} | {statistics.mean(r['hits_taken'] for r in rs):.0f} "
          f"| {statistics.mean(r['talents'] for r in rs):.1f} | {statistics.mean(r['skills'] for r in rs):.0f} |\n")
    w("\nDeaths by the kind of enemy that killed, with the floor of each death:\n\n")
    w("| difficulty | killer | deaths | on floors |\n|---|---|---|---|\n")
    for d in difficulties:
        by = collections.defaultdict(list)
        for r in results:
            if r["difficulty"] == d and r["death"] and not r["finished"]:
                by[r["death"]].append(r["floor"])
        if not by:
            w(f"| {DIFFICULTY_NAMES.get(d, d)} | (none) | 0 | |\n")
        for killer, floors in sorted(by.items(), key=lambda kv: (-len(kv[1]), kv[0])):
            w(f"| {DIFFICULTY_NAMES.get(d, d)} | {killer} | {len(floors)} | "
              f"{', '.join(str(f) for f in sorted(floors))} |\n")
    lost = [r for r in results if not r["finished"] and not r["death"]]
    if lost:
        w("\nOut of time (neither finished nor died within the frame budget): " +
          ", ".join(f"{DIFFICULTY_NAMES.get(r['difficulty'])} seed {r['seed']} run {r['run']} (floor {r['floor']})"
                    for r in lost)
          + "\n")
    bad = [r for r in results if r["exit"] != 0 and r["run"] == 1]
    if bad:
        w("\nExited with an error: " + ", ".join(f"d{r['difficulty']} s{r['seed']} -> {r['exit']}" for r in bad) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--seeds", type=int, default=30, help="seeds per difficulty (default 30)")
    ap.add_argument("--first-seed", type=int, default=1, help="first seed (default 1)")
    ap.add_argument("--difficulties", default="0,1,2", help="comma-separated: 0 easy, 1 normal, 2 hell")
    ap.add_argument("--jobs", type=int, default=max(1, min(6, (os.cpu_count() or 2) // 2)),
                    help="games played side by side")
    ap.add_argument("--game", default=default_game(), help="the game binary (default build/fourfloors)")
    ap.add_argument("--frames", type=int, default=0,
                    help="frame budget of a run (default: the game's own hour of play)")
    ap.add_argument("--runs", type=int, default=1,
                    help="runs a seed plays one after the other in one process, talents carried over (default 1)")
    ap.add_argument("--keep", help="keep the runs' traces in this folder")
    ap.add_argument("--json", help="also write every run's result to this file")
    args = ap.parse_args()

    if not os.access(args.game, os.X_OK):
        sys.exit(f"pilot_stats: no game binary at {args.game} (build the fourfloors target first)")
    difficulties = [int(d) for d in args.difficulties.split(",") if d.strip()]
    folder = args.keep or tempfile.mkdtemp(prefix="pilot-stats-")
    os.makedirs(folder, exist_ok=True)
    jobs = [(s, d) for d in difficulties for s in range(args.first_seed, args.first_seed + args.seeds)]
    results = []
    started = time.monotonic()
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        futures = [pool.submit(play, args.game, s, d, args.frames, folder, args.runs) for s, d in jobs]
        for i, f in enumerate(concurrent.futures.as_completed(futures), 1):
            for r in f.result():
                results.append(r)
                outcome = "finished" if r["finished"] else f"died to {r['death']}" if r["death"] else "out of time"
                print(f"[{i}/{len(jobs)}] {DIFFICULTY_NAMES.get(r['difficulty'])} seed {r['seed']} run {r['run']}: "
                      f"floor {r['floor']}, {outcome}, {minutes(r['seconds'])} of play, {r['talents']} talents, "
                      f"{r['wall']:.0f} s", file=sys.stderr)
    results.sort(key=lambda r: (r["difficulty"], r["seed"], r["run"]))
    print(f"{len(jobs)} runs ({args.seeds} seeds from {args.first_seed} per difficulty) in "
          f"{time.monotonic() - started:.0f} s with {args.jobs} processes; times are game time (m:ss)")
    report(results, difficulties)
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(results, f, indent=1)
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
