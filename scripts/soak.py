#!/usr/bin/env python3
"""Soak run: the scripted player plays LEVELS levels headless (the regular locations loop) while
the resident memory of the game is sampled after every level.

Fails (exit 1) when a level is lost, the game logs an error, the run ends early, or the resident
memory grows by more than MAX_GROWTH (a fraction) between the end of level BASELINE and the end
of the run. Prints the figures either way.

  scripts/soak.py [--exe build/release/quorvalen] [--levels 1000] [--baseline 50] [--max-growth 0.05]
"""

import argparse
import collections
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time


def rss_kib(pid):
    try:
        with open("/proc/%d/status" % pid, encoding="ascii") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    parser = argparse.ArgumentParser()
    parser.add_argument("--exe", default=os.path.join(root, "build", "release", "quorvalen"))
    parser.add_argument("--levels", type=int, default=1000)
    parser.add_argument("--baseline", type=int, default=50)
    parser.add_argument("--max-growth", type=float, default=0.05)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()

    data = tempfile.mkdtemp(prefix="qv-soak-")
    command = [args.exe, "--headless", "--autoplay", "--seed", str(args.seed), "--levels", str(args.levels),
               "--data", data, "--cache", os.path.join(data, "cache")]
    started = time.time()
    game = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    errors = []

    def read_log():
        for line in game.stderr:
            if line.startswith("[error]") or line.startswith("quorvalen:"):
                errors.append(line.rstrip())

    log_reader = threading.Thread(target=read_log, daemon=True)
    log_reader.start()

    samples = []
    lost = []
    for line in game.stdout:
        if not line.startswith("{"):
            continue
        report = json.loads(line)
        samples.append(rss_kib(game.pid))
        if report.get("result") != "win":
            lost.append(report)
        if len(samples) % 100 == 0:
            print("level %5d  rss %8.1f MiB  %6.0f s" % (len(samples), samples[-1] / 1024.0, time.time() - started),
                  flush=True)
    code = game.wait()
    log_reader.join(timeout=5)
    shutil.rmtree(data, ignore_errors=True)

    played = len(samples)
    print("played %d levels in %.0f s, exit code %d" % (played, time.time() - started, code))
    failed = False
    if played < args.levels or code != 0:
        print("FAIL: the run ended after %d of %d levels" % (played, args.levels))
        failed = True
    if lost:
        print("FAIL: %d levels lost, first: %s" % (len(lost), json.dumps(lost[0])))
        failed = True
    if errors:
        print("FAIL: %d error lines, first: %s" % (len(errors), errors[0]))
        # The kinds of error by how often they came, so one run names every fault it met.
        for text, count in collections.Counter(errors).most_common(10):
            print("  %8d  %s" % (count, text))
        failed = True
    if played > args.baseline:
        base = samples[args.baseline - 1]
        end = samples[-1]
        peak = max(samples[args.baseline - 1:])
        growth = (end - base) / base if base else 0.0
        print("rss after level %d: %.1f MiB, at the end: %.1f MiB, peak after the baseline: %.1f MiB, growth %.2f %%"
              % (args.baseline, base / 1024.0, end / 1024.0, peak / 1024.0, growth * 100))
        if growth > args.max_growth:
            print("FAIL: resident memory grew by more than %.1f %%" % (args.max_growth * 100))
            failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
