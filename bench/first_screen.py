#!/usr/bin/env python3
"""Start-up to the first full screen, and peak memory, of the full-screen
program against another full-screen terminal program (nano by default), in
turn in the same run; then the shared libraries each built program needs.

Each run starts the program on an 80x25 pseudo-terminal and times it from the
start to the moment the marker text of its first full screen has arrived
(calvorna: the title screen of a hard-disk installation, the logo left out;
nano: its help lines). Its peak resident memory is the kernel's
high-water mark of the program's own memory image (VmHWM), read then, just
before SIGTERM ends it: the figure of wait4 would count the memory of the
Python process the program was forked from.

  python3 bench/first_screen.py BUILD-DIR [--runs N] [--vs 'nano']
  python3 bench/first_screen.py BUILD-DIR --once calvorna|vs   (one run, for an outside timer)
"""
import argparse
import fcntl
import os
import pty
import select
import shlex
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time

def install(build, home):
    """A hard-disk installation of the built program disk in HOME/CALVORNA."""
    disk = os.path.join(build, "disk")
    target = os.path.join(home, "CALVORNA")
    os.makedirs(target)
    for name in os.listdir(disk):
        path = os.path.join(disk, name)
        if os.path.isfile(path) and name not in ("CVNLOG.ASC", "CVNSETUP.EXE"):
            shutil.copy(path, target)
    subprocess.run([os.path.join(build, "tools", "mkdisk"), "--config", os.path.join(target, "CALVORNA.CFG"),
                    "--dir", "CALVORNA", "--drives", "CC"], check=True, stdout=subprocess.DEVNULL)
    return target


def peak_kib(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def run_once(argv, cwd, env, marker, timeout=10.0):
    """Seconds to the marker and peak RSS in KiB of one run."""
    start = time.monotonic()
    pid, master = pty.fork()
    if pid == 0:
        os.chdir(cwd)
        os.execvpe(argv[0], argv, env)
    fcntl.ioctl(master, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    seen = b""
    shown = None
    while shown is None and time.monotonic() - start < timeout:
        ready, _, _ = select.select([master], [], [], timeout)
        if not ready:
            break
        try:
            chunk = os.read(master, 65536)
        except OSError:
            break
        if not chunk:
            break
        seen += chunk
        if marker in seen:
            shown = time.monotonic() - start
    rss = peak_kib(pid)
    os.kill(pid, signal.SIGTERM)
    while True:  # drain, so the program never blocks on a full terminal
        try:
            if not os.read(master, 65536):
                break
        except OSError:
            break
    os.waitpid(pid, 0)
    os.close(master)
    if shown is None:
        sys.exit("%s never showed %r; it wrote: %r" % (argv[0], marker, seen[-400:]))
    return shown, rss


def needed(path):
    out = subprocess.run(["readelf", "-d", path], capture_output=True, text=True).stdout
    return [line.split("[")[1].rstrip("]") for line in out.splitlines() if "(NEEDED)" in line]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--runs", type=int, default=20)
    ap.add_argument("--vs", default="nano")
    ap.add_argument("--once", choices=["calvorna", "vs"])
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    home = tempfile.mkdtemp()
    try:
        book = install(build, home)
        env = dict(os.environ, HOME=home, XDG_CONFIG_HOME="", TERM="xterm-256color", LC_ALL="C.UTF-8")
        env.pop("NO_COLOR", None)
        ours = ([os.path.join(build, "calvorna"), "--quiet", "--printer", os.path.join(home, "p.txt")], b"MANAGER")
        theirs = (shlex.split(args.vs) + [os.path.join(home, "note.txt")], b"Exit")
        if args.once:
            argv, marker = ours if args.once == "calvorna" else theirs
            shown, rss = run_once(argv, book, env, marker)
            print("%s: first screen %.2f ms, peak %d KiB" % (args.once, shown * 1000, rss))
            return
        a_ms, b_ms, ratios, a_kb, b_kb = [], [], [], [], []
        for _ in range(args.runs):
            a, ka = run_once(ours[0], book, env, ours[1])
            b, kb = run_once(theirs[0], book, env, theirs[1])
            a_ms.append(a * 1000)
            b_ms.append(b * 1000)
            ratios.append(a / b)
            a_kb.append(ka)
            b_kb.append(kb)
        med = statistics.median
        print("runs: %d each, in turn" % args.runs)
        print("first full screen  calvorna %.2f ms (min %.2f, max %.2f)   %s %.2f ms (min %.2f, max %.2f)"
              % (med(a_ms), min(a_ms), max(a_ms), args.vs, med(b_ms), min(b_ms), max(b_ms)))
        print("ratio calvorna/%s  median of pairs %.2f (min %.2f, max %.2f)"
              % (args.vs, med(ratios), min(ratios), max(ratios)))
        print("peak RSS           calvorna %d KiB   %s %d KiB" % (med(a_kb), args.vs, med(b_kb)))
        for name in ("calvorna", "cvnsetup", "calvorna-exchange", "calvorna-serve", "calvorna-pdf"):
            path = os.path.join(build, name)
            if os.path.exists(path):
                libs = needed(path)
                print("DT_NEEDED %-18s %2d: %s" % (name, len(libs), " ".join(libs)))
        vs_path = shutil.which(shlex.split(args.vs)[0])
        if vs_path:
            libs = needed(vs_path)
            print("DT_NEEDED %-18s %2d: %s" % (shlex.split(args.vs)[0], len(libs), " ".join(libs)))
    finally:
        shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main()
