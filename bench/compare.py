#!/usr/bin/env python3
"""Measures two builds against each other, alternately, on one core.

    python3 bench/compare.py BASE_BUILD NEW_BUILD [--core N] [--rounds R] [--only NAME,...]

Each round runs every measure once with the base build and once with the new one, in turn, pinned
to one core (taskset), so that a busy machine slows both alike. Prints each measure's figures and
the ratio new / base of their medians. Measures:
  sail     starsail_sail_bench: the heavy sail's median frame step (us)
  pilot    one simulated hour of the headless pilot, seed 1, from a fresh folder: wall time (s)
  render   bench_render, the 1080 x 1920 play scene offscreen: time of one frame (ms)
  startup  an offscreen run of one frame from a fresh folder: wall time to its end (s)
  contacts starsail_contacts_bench --scale L: the contact pass's median (us), and its ratio to
           the peer library's reference figure
"""
import argparse
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path


def run(cmd, core):
    return subprocess.run(["taskset", "-c", str(core)] + cmd, capture_output=True, text=True,
                          check=True).stdout


def timed(cmd, core):
    start = time.perf_counter()
    run(cmd, core)
    return time.perf_counter() - start


def sail(build, core, scratch):
    out = run([f"{build}/starsail_sail_bench"], core)
    return float(re.search(r"median_us=([\d.]+)", out).group(1))


def pilot(build, core, scratch):
    data = scratch / "pilot"
    shutil.rmtree(data, ignore_errors=True)
    return timed([f"{build}/starsail", "--headless", "--autoplay", "--seconds", "3600", "--seed",
                  "1", "--data-dir", str(data)], core)


def render(build, core, scratch):
    out = run([f"{build}/bench_render", "--benchmark_filter=BM_RenderOffscreen/1080/1920$",
               "--benchmark_min_time=2", "--benchmark_format=csv"], core)
    row = [line for line in out.splitlines() if line.startswith('"BM_RenderOffscreen')][0]
    return float(row.split(",")[2])  # real_time, in the benchmark's unit (ms)


def startup(build, core, scratch):
    data = scratch / "startup"
    shutil.rmtree(data, ignore_errors=True)
    return timed([f"{build}/starsail", "--offscreen", "--seconds", "0.0166", "--data-dir",
                  str(data)], core)


def contacts(build, core, scratch):
    out = run([f"{build}/starsail_contacts_bench", "--scale", "L"], core)
    return float(re.search(r"median_us=([\d.]+)", out).group(1))


MEASURES = {"sail": sail, "pilot": pilot, "render": render, "startup": startup,
            "contacts": contacts}
PEER_L_US = 3310  # the peer library's median at scale L (shared/bench/contacts.md)


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("base")
    p.add_argument("new")
    p.add_argument("--core", type=int, default=2)
    p.add_argument("--rounds", type=int, default=5)
    p.add_argument("--only", default=",".join(MEASURES))
    a = p.parse_args()
    names = a.only.split(",")
    figures = {n: {"base": [], "new": []} for n in names}
    with tempfile.TemporaryDirectory(prefix="starsail-compare-") as tmp:
        scratch = Path(tmp)
        for r in range(a.rounds):
            for n in names:
                for side, build in (("base", a.base), ("new", a.new)):
                    figures[n][side].append(MEASURES[n](build, a.core, scratch))
            print(f"round {r + 1} of {a.rounds} done", file=sys.stderr)
    for n in names:
        b, w = statistics.median(figures[n]["base"]), statistics.median(figures[n]["new"])
        extra = f"  new / peer {w / PEER_L_US:.4f}" if n == "contacts" else ""
        print(f"{n:9} base {b:10.4g}  new {w:10.4g}  ratio {w / b:.3f}{extra}   "
              f"(base {' '.join(f'{x:.4g}' for x in figures[n]['base'])}; "
              f"new {' '.join(f'{x:.4g}' for x in figures[n]['new'])})")


if __name__ == "__main__":
    main()
