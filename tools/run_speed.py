#!/usr/bin/env python3
"""How fast the headless game simulates: plays the same autoplay seeds with one or more builds,
side by side in one run (the builds take turns on each seed, so a busy machine slows them alike),
and prints each build's simulated-to-wall ratio, and whether their traces agree seed by seed.

    tools/run_speed.py                                   # build/fourfloors, seeds 1-5, normal
    tools/run_speed.py --game /tmp/before/fourfloors --game build/fourfloors --repeat 3
    tools/run_speed.py --game A --game B --pictures        # the last frames' pictures must agree too

Each run is `fourfloors --headless --autoplay --seed S --difficulty D --frames F --trace FILE`
in a fresh data folder. The ratio is the simulated time (frames / 60) over the wall time of the
process, best of --repeat runs; the ratio per CPU second (user + system) is printed beside it, as
it varies less on a busy machine.
"""
import argparse
import filecmp
import os
import resource
import shutil
import subprocess
import sys
import tempfile
import time


def default_game():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.join(os.path.dirname(here), "build", "fourfloors")


def play(game, seed, difficulty, frames, run_dir, picture=False):
    shutil.rmtree(run_dir, ignore_errors=True)
    os.makedirs(run_dir)
    trace = os.path.join(run_dir, "trace.jsonl")
    cmd = [game, "--headless", "--autoplay", "--seed", str(seed), "--difficulty", str(difficulty),
           "--frames", str(frames), "--trace", trace, "--data-dir", os.path.join(run_dir, "data")]
    if picture:
        cmd += ["--screenshot", os.path.join(run_dir, "last.png")]
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")
    started = time.perf_counter()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    proc = subprocess.run(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    wall = time.perf_counter() - started
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    cpu = (after.ru_utime - before.ru_utime) + (after.ru_stime - before.ru_stime)
    if proc.returncode != 0:
        sys.exit(f"{game} failed on seed {seed} (exit {proc.returncode}):\n{proc.stdout[-2000:]}")
    return wall, cpu, trace


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--game", action="append", help="a build to time (repeatable); default build/fourfloors")
    ap.add_argument("--seeds", default="1-5", help="seeds, e.g. 1-5 or 1,4,9")
    ap.add_argument("--difficulty", type=int, default=1)
    ap.add_argument("--frames", type=int, default=36000, help="frames per run (60 a second)")
    ap.add_argument("--repeat", type=int, default=1, help="runs per seed and build; the best counts")
    ap.add_argument("--keep", help="keep the traces in this folder")
    ap.add_argument("--pictures", action="store_true",
                    help="also draw each run's last frame and require the builds' pictures to be the same bytes")
    args = ap.parse_args()

    games = args.game or [default_game()]
    for g in games:
        if not os.access(g, os.X_OK):
            sys.exit(f"no game at {g}")
    seeds = []
    for part in args.seeds.split(","):
        lo, _, hi = part.partition("-")
        seeds += list(range(int(lo), int(hi or lo) + 1))

    folder = args.keep or tempfile.mkdtemp(prefix="ff-speed-")
    simulated = args.frames / 60.0
    walls = {g: [] for g in games}
    cpus = {g: [] for g in games}
    same = True
    for seed in seeds:
        best = {g: None for g in games}
        best_cpu = {g: None for g in games}
        traces = {}
        for r in range(args.repeat):
            for i, g in enumerate(games):
                wall, cpu, trace = play(g, seed, args.difficulty, args.frames, os.path.join(folder, f"b{i}-s{seed}"),
                                        args.pictures)
                best[g] = wall if best[g] is None else min(best[g], wall)
                best_cpu[g] = cpu if best_cpu[g] is None else min(best_cpu[g], cpu)
                traces[g] = trace
        agree = all(filecmp.cmp(traces[games[0]], traces[g], shallow=False) for g in games[1:])
        if args.pictures:
            shots = [os.path.join(os.path.dirname(traces[g]), "last.png") for g in games]
            agree = agree and all(filecmp.cmp(shots[0], s, shallow=False) for s in shots[1:])
        same = same and agree
        cells = "  ".join(f"{simulated / best[g]:6.0f}x ({best[g]:5.2f} s, cpu {best_cpu[g]:5.2f} s)" for g in games)
        print(f"seed {seed:3d}: {cells}" + ("" if len(games) == 1 else ("  traces identical" + (" (and pictures)" if args.pictures else "") if agree
                         else "  TRACES DIFFER" + (" (or pictures)" if args.pictures else ""))))
        for g in games:
            walls[g].append(best[g])
            cpus[g].append(best_cpu[g])
    print(f"{len(seeds)} seeds x {args.frames} frames ({simulated:.0f} s simulated each), difficulty {args.difficulty}")
    for i, g in enumerate(games):
        total = sum(walls[g])
        cpu = sum(cpus[g])
        print(f"  [{i}] {g}: {simulated * len(seeds) / total:.0f}x real time ({total:.2f} s wall); "
              f"{simulated * len(seeds) / cpu:.0f}x per CPU second ({cpu:.2f} s)")
    if len(games) > 1:
        print("traces identical on every seed" if same else "traces DIFFER")
    if not args.keep:
        shutil.rmtree(folder, ignore_errors=True)
    return 0 if same else 1


if __name__ == "__main__":
    sys.exit(main())
