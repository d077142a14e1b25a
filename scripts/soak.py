#!/usr/bin/env python3
"""Soak run: the scripted player plays LEVELS levels headless (the regular locations loop) and
the meta loop between them (idle cards, the offline reward after a moved clock, the offer, the
wheel, long sessions that move the session clock, the chest room, the revive) while the resident
memory of the game is sampled after every level.

Fails (exit 1) when a level is lost (a level won after a revive is won), the game logs an error,
the run ends early or takes fewer than STEPS meta steps, a currency is lost (the grants minus
the spends of every line must equal the balance the game ends with), or the resident memory
grows by more than MAX_GROWTH (a fraction) between the end of level BASELINE and the end of the
run. Prints the figures either way.

  scripts/soak.py [--exe build/release/quorvalen] [--levels 1000] [--steps 1000] [--baseline 50]
                  [--max-growth 0.05]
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
    parser.add_argument("--steps", type=int, default=1000)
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
    steps = collections.Counter()
    failed_steps = []
    currencies = ("main", "premium", "keys")
    grants = dict.fromkeys(currencies, 0)
    spends = dict.fromkeys(currencies, 0)
    final = None
    for line in game.stdout:
        if line.startswith("quorvalen: autoplay") and "balances " in line:
            final = json.loads(line.split("balances ", 1)[1])
        if not line.startswith("{"):
            continue
        report = json.loads(line)
        for currency in currencies:
            delta = report["after"][currency] - report["before"][currency]
            if delta > 0:
                grants[currency] += delta
            else:
                spends[currency] -= delta
        if "step" in report:
            steps[report["step"].split(" ")[0]] += 1
            # A step may find nothing to do ("no OfferButton", "none affordable"); it fails when it
            # timed out or saw the wrong thing ("the crowd wears X, not Y").
            result = report.get("result", "")
            if result.startswith("timed out") or ", not " in result:
                failed_steps.append(report)
            continue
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
    print("played %d levels and %d steps in %.0f s, exit code %d"
          % (played, sum(steps.values()), time.time() - started, code))
    print("steps: " + ", ".join("%s %d" % kv for kv in sorted(steps.items())))
    failed = False
    if played < args.levels or code != 0:
        print("FAIL: the run ended after %d of %d levels" % (played, args.levels))
        failed = True
    if sum(steps.values()) < args.steps:
        print("FAIL: %d meta steps, fewer than %d" % (sum(steps.values()), args.steps))
        failed = True
    if failed_steps:
        print("FAIL: %d steps did not finish, first: %s" % (len(failed_steps), json.dumps(failed_steps[0])))
        failed = True
    if final is None:
        print("FAIL: the run printed no final balances")
        failed = True
    else:
        for currency in currencies:
            ledger = grants[currency] - spends[currency]
            print("ledger %-8s granted %10d  spent %10d  granted - spent %10d  balance %10d"
                  % (currency, grants[currency], spends[currency], ledger, final[currency]))
            if ledger != final[currency]:
                print("FAIL: %s: %d unaccounted" % (currency, final[currency] - ledger))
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
