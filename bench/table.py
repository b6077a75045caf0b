#!/usr/bin/env python3
"""Runs the benchmarks and prints their figures beside the targets, as Markdown.

    bench/table.py <orla-bench> [<its argument>...]

A miss is marked but is no failure: on a busy machine it may mean nothing.
"""
import json
import operator
import subprocess
import sys

MEGABYTE = 1e6
KERNELS = ["Projection", "TemplateDistance", "MatrixVector", "MatrixMatrix", "IntegerMatrixVector"]
MODELS = {"HMM": "EnglishLine", "recurrent": "EnglishLineRecurrent"}
AT_MOST = ("at most", operator.le)
AT_LEAST = ("at least", operator.ge)


class Results:
    """Other programs can only slow a benchmark down, so the best repetition counts."""

    def __init__(self, report):
        self.runs = {}
        for run in report["benchmarks"]:
            if run["run_type"] == "iteration":
                self.runs.setdefault(run["run_name"], []).append(run)

    def time(self, name, clock="cpu_time"):
        """Nanoseconds for each character, word or call."""
        return min(run[clock] / run.get("units", 1) for run in self.runs[name])

    def ratio(self, name, other, clock="cpu_time"):
        return self.time(name, clock) / self.time(other, clock)

    def counter(self, name, counter):
        values = sorted(run[counter] for run in self.runs[name])
        return values[len(values) // 2]


def target_rows(r):
    """Yields what was measured, the figure, its format, and the target."""
    times, percent, size = "{:.2f} x", "{:.2%}", "{:.2f} MB"

    for road in ["cjk", "european"]:
        yield (f"lone dot, {road} road, against zeroing 9.4 MB",
               r.ratio(f"LoneDot/{road}", "ZeroMemory"), percent, AT_MOST, 0.1)
    yield ("one CJK character against its classifier calls",
           1 / r.counter("ChineseCharacter", "classifier_share"), times, AT_MOST, 1.5)
    for kernel in [*KERNELS, "TableScore"]:
        yield (f"speed of the kernel {kernel} against the plain loop",
               r.ratio(f"{kernel}/plain", f"{kernel}/library"), times, AT_LEAST,
               4 if kernel in KERNELS else 1)
    yield ("Chinese line of 10: time inside the classifier",
           r.counter("ChineseLine/10", "classifier_share"), percent, AT_LEAST, 0.6)
    yield ("time a character, 40 against 10",
           r.ratio("ChineseLine/40", "ChineseLine/10"), times, AT_MOST, 1.3)
    for model, line in MODELS.items():
        yield f"time a word, 8 against 2 ({model})", r.ratio(f"{line}/8", f"{line}/2"), times, AT_MOST, 1.3
    yield ("a word, with the long list against the short one",
           r.ratio("EnglishLine/1", "EnglishWordShortList"), times, AT_MOST, 3)

    heaps = [("one character", "ChineseCharacter", 0.5), ("20 characters", "ChineseLine/20", 3)]
    heaps += [(f"five words ({model})", f"{line}/5", 4) for model, line in MODELS.items()]
    for what, name, limit in heaps:
        yield f"peak heap, {what}", r.counter(name, "peak_heap") / MEGABYTE, size, AT_MOST, limit

    one, four = (f"ChineseLineOnThreads/threads:{count}" for count in (1, 4))
    yield "four threads against one, by the clock", r.ratio(one, four, "real_time"), times, AT_LEAST, 3.4
    yield "the same by processor time, had each a core", 4 * r.ratio(one, four), times, AT_LEAST, 3.4
    for model, line in MODELS.items():
        yield (f"content analyzer, of a request of 8 words ({model})",
               r.ratio("ContentAnalyzer", f"{line}/8"), percent, AT_MOST, 0.02)
    yield ("content analyzer, time a character of a long text, 16,000 against 1,000",
           r.ratio("ContentAnalyzerLongText/16000", "ContentAnalyzerLongText/1000"), times, AT_MOST, 1.5)
    yield ("content analyzer, the same for a long refused address, 100,000 against 10,000",
           r.ratio("ContentAnalyzerLongAddress/100000", "ContentAnalyzerLongAddress/10000"), times, AT_MOST, 1.5)
    for what, name in [("many e-mail addresses", "ContentAnalyzerManyAddresses"),
                       ("many phone numbers in formulas", "ContentAnalyzerPhonesInFormulas")]:
        yield (f"content analyzer, the same for {what}, 100,000 against 10,000",
               r.ratio(f"{name}/100000", f"{name}/10000"), times, AT_MOST, 1.5)
    yield ('content analyzer, the same for the corrected copy of "1 +1=," repeated, 1,000,000 against 100,000',
           r.ratio("ContentAnalyzerCorrectedCopy/1000000", "ContentAnalyzerCorrectedCopy/100000"), times, AT_MOST, 1.5)
    for what, name in [('formulas of look-alikes, "xo" repeated', "ContentAnalyzerLookAlikeFormula"),
                       ('formulas of glued letters, "x1 " repeated', "ContentAnalyzerGluedLetterFormula"),
                       ('a phone number, then "xo" repeated', "ContentAnalyzerPhoneThenLookAlikes"),
                       ('a phone number, then "x1 " repeated', "ContentAnalyzerPhoneThenGluedLetters")]:
        yield (f"content analyzer, the same for {what}, 16,000 against 1,000",
               r.ratio(f"{name}/16000", f"{name}/1000"), times, AT_MOST, 1.5)


def print_targets(results):
    print("| what | measured | target | |\n|---|--:|---|---|")
    for what, figure, form, (relation, holds), limit in target_rows(results):
        verdict = "met" if holds(figure, limit) else "**missed**"
        print(f"| {what} | {form.format(figure)} | {relation} {form.format(limit)} | {verdict} |")


def print_times(results):
    print("\n| request | processor time | read without a fault |\n|---|--:|--:|")
    for what, name, units in [("one Chinese character", "ChineseCharacter", 1),
                              ("a Chinese line of 10", "ChineseLine/10", 10),
                              ("an English word (HMM)", "EnglishLine/1", 1),
                              ("an English word (recurrent)", "EnglishLineRecurrent/1", 1)]:
        milliseconds = results.time(name) * units / 1e6
        print(f"| {what} | {milliseconds:.3f} ms | {results.counter(name, 'right'):.0%} |")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    output = subprocess.check_output([*sys.argv[1:], "--benchmark_format=json"])
    measured = Results(json.loads(output))
    print_targets(measured)
    print_times(measured)
