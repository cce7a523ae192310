#!/usr/bin/env python3
"""Rebuilds the seed corpora of the fuzz targets from examples/ and a few handmade files.

    fuzz/make_corpus.py

corpus/fuzz_read_job_file   every example job, plus small jobs with other line ends
corpus/fuzz_read_node_file  every example node file, text and record form
corpus/fuzz_run_analysis    each example job renamed to use N.NOD, its node file behind the
                            separator, under a few option bytes
corpus/fuzz_tarvik_arguments  the arguments of every example run, and a few more
corpus/fuzz_form_fields     filled-in data forms
"""
import os
import pathlib
import shutil

HERE = pathlib.Path(__file__).resolve().parent
EXAMPLES = HERE.parent / "examples"
CORPUS = HERE / "corpus"
SEPARATOR = b"\n#### NODE FILE ####\n"

SMALL_JOB = (b"Small\r\nN.NOD\r\nTRIA\r\n1  3  9  7  0\r\nTRUCK\r\n"
             b"    0  0.0  1.0  2\r\n  10.0  0.0  0.0\r\n  10.0  0.0  1.0\r\n"
             b"Centre\r\n    1  1.0  0.5  0.0\r\nSTOP\r\n")
SMALL_NODES = (b"Three by three\nZ\n"
               + b"".join(b"%d %d.0 %d.0 0.0\n" % (3 * j + i + 1, i, j)
                          for j in range(3) for i in range(3)))


def reset(name):
    folder = CORPUS / name
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    return folder


def examples():
    """(job path, node path) for every example whose node file is there."""
    for job in sorted(EXAMPLES.glob("*/*.grd")):
        lines = job.read_bytes().split(b"\r\n")
        if len(lines) < 2:
            continue
        wanted = lines[1].decode("latin-1").strip().lower()
        for candidate in job.parent.iterdir():
            if candidate.name.lower() == wanted:
                yield job, candidate
                break


def job_seeds():
    folder = reset("fuzz_read_job_file")
    for job in sorted(EXAMPLES.glob("*/*.grd")):
        (folder / job.name).write_bytes(job.read_bytes())
    (folder / "small.grd").write_bytes(SMALL_JOB)
    (folder / "small-lf.grd").write_bytes(SMALL_JOB.replace(b"\r\n", b"\n"))
    (folder / "small-cr.grd").write_bytes(SMALL_JOB.replace(b"\r\n", b"\r"))
    (folder / "small-ctrlz.grd").write_bytes(SMALL_JOB.replace(b"TRUCK", b"TRU\x1aCK"))
    (folder / "hex-counts.grd").write_bytes(SMALL_JOB.replace(b"  2\r\n", b"  $FFFF\r\n", 1))


def node_seeds():
    folder = reset("fuzz_read_node_file")
    for job, nodes in examples():
        (folder / (job.parent.name + "-" + nodes.name)).write_bytes(nodes.read_bytes())
    for text in sorted(EXAMPLES.glob("*/*nodes*.txt")):
        (folder / (text.parent.name + "-" + text.name)).write_bytes(text.read_bytes())
    (folder / "small.nod").write_bytes(SMALL_NODES)
    (folder / "small-crlf.nod").write_bytes(SMALL_NODES.replace(b"\n", b"\r\n"))


def run_seeds():
    folder = reset("fuzz_run_analysis")
    pairs = [(SMALL_JOB, SMALL_NODES, "small")]
    for job, nodes in examples():
        lines = job.read_bytes().split(b"\r\n")
        lines[1] = b"N.NOD"
        pairs.append((b"\r\n".join(lines), nodes.read_bytes(), job.parent.name))
    # Screen run with every report option; disk runs in floating point and exponent format.
    options = [(b"\x07\x00", "screen"), (b"\x28\x3a", "disk"), (b"\xf8\x51", "disk-exp")]
    for job, nodes, name in pairs:
        for prefix, kind in options:
            (folder / (name + "-" + kind)).write_bytes(prefix + job + SEPARATOR + nodes)


def tarvik_seeds():
    folder = reset("fuzz_tarvik_arguments")
    for args in sorted(EXAMPLES.glob("*/tarvik.args")):
        lines = args.read_bytes().decode("latin-1").splitlines()
        (folder / (args.parent.name + ".args")).write_bytes("\0".join(lines).encode("latin-1"))
    extra = {
        "disk-exponent": ["--disk", "out.txt", "--exponent", "--after", "14", "--commas",
                          "--moments", "--captions", "--no-load-case", "job.grd"],
        "disk-floating": ["job.grd", "--disk", "n.out", "--before", "7", "--after", "7",
                          "--report", "r.txt", "--run-time", "2024-02-29 23:59:59"],
        "help": ["--help"],
        "version": ["--version"],
    }
    for name, args in extra.items():
        (folder / name).write_bytes("\0".join(args).encode())


def form_seeds():
    folder = reset("fuzz_form_fields")
    forms = {
        "job-form": (0, 1, ["Deck", "DECK1.NOD", "TRUCK", "1", "5", "25", "21"] + ["0"] * 11),
        "wheel-form": (1, 1, ["2", "1.2", "0", "50\t0\t0", "50\t0\t1.8"]),
        "wheel-form-t44": (1, 2, ["10", "1.0", "5", "1\t2\t3"]),
        "position-form": (2, 0, ["2", "Lane 1\t1\t2.5\t1.2\t0", "Lane 2\t2\t2.5 m\t4.2\t90"]),
        "counts": (3, 0, ["12", "3"]),
        "vehicle-hlp": (4, 3, ["5.5", "320"]),
        "vehicle-rail": (4, 4, ["3", "12"]),
    }
    for name, (form, radio, fields) in forms.items():
        (folder / name).write_bytes(bytes([form, radio]) + "\n".join(fields).encode())


if __name__ == "__main__":
    job_seeds()
    node_seeds()
    run_seeds()
    tarvik_seeds()
    form_seeds()
    for folder in sorted(CORPUS.iterdir()):
        print(folder.name, len(list(folder.iterdir())))
