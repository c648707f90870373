"""make bench, the browser page: a pair of 100,000-holder pages, from pressing
"Prikaži promene" to the grid drawn, in headless Chromium, beside the desktop's figure
for the same pair (bench_desktop_run) and the native data work (bench_compare)."""

import pathlib
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parents[1]
sys.path.insert(0, str(ROOT / "tests/web"))

from browser import BIN, Browser  # noqa: E402

HOLDERS = 100000
RUNS = 3


def main():
    work = ROOT / "build/bench"
    work.mkdir(parents=True, exist_ok=True)
    old = work / f"pages-{HOLDERS}-old.htm"
    new = work / f"pages-{HOLDERS}-new.htm"
    if not (old.exists() and new.exists()):
        subprocess.run(
            [str(BIN / "generate_pages"), str(HOLDERS), "2026", str(old), str(new)],
            check=True,
            capture_output=True,
        )

    native = subprocess.run(
        [str(BIN / "bench_compare"), str(old), str(new)], check=True, capture_output=True, text=True
    ).stdout.strip()
    desktop = min(
        (
            subprocess.run(
                [str(BIN / "bench_desktop_run"), str(old), str(new)],
                check=True,
                capture_output=True,
                text=True,
            ).stdout.strip()
            for _ in range(RUNS)
        ),
        key=lambda line: float(line.split(": ")[1].split(" ")[0]),
    )

    browser = Browser(language="sr")  # as stanjomer.html?test: the page times each run
    try:
        browser.choose(1, old)
        browser.choose(2, new)
        times = []
        for _ in range(RUNS):
            browser.run()
            browser.messages_shown()
            times.append(int(browser.js("return document.body.dataset.runMs")) / 1000)
        rows = browser.js("return document.querySelectorAll('.grid-row').length")
    finally:
        browser.quit()

    print(f"== the browser page, {HOLDERS:,} holders per page (headless Chromium) ==")
    print(
        f'press "Prikaži promene" to grid drawn: best {min(times):.3f} s, '
        f"runs {', '.join(f'{t:.3f}' for t in times)} s; {rows} row elements in the document"
    )
    print(f"{desktop}  (best of {RUNS})")
    print(f"native read + compare + fill, same pair: {native}")


if __name__ == "__main__":
    main()
