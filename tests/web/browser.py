"""Headless Debian Chromium driven by Selenium, with the page under test loaded from disk."""

import os
import pathlib
import shutil
import tempfile
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By

ROOT = pathlib.Path(__file__).resolve().parents[2]
# The page sets the marks that tests and the bench read only when its address carries this.
TEST_FLAG = "?test"
# scrollThrough(grid, visit): scrolls a grid through, page by page, calling visit(row) for
# each row drawn (a row drawn on two pages is visited twice), and back to the top.
SCROLL_THROUGH = """
const scrollThrough = async (grid, visit) => {
  const step = Math.max(1, grid.clientHeight - 60);
  for (let top = 0; ; top += step) {
    grid.scrollTop = top;
    grid.dispatchEvent(new Event('scroll'));
    await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
    for (const row of grid.querySelectorAll('.grid-row')) visit(row);
    if (top + grid.clientHeight >= grid.scrollHeight) break;
  }
  grid.scrollTop = 0;
};
"""


def page_path():
    return pathlib.Path(
        os.environ.get("STANJOMER_PAGE", ROOT / "build/web/stanjomer.html")
    ).resolve()


class Browser:
    """One Chromium for a test file: language and download folder fixed at start."""

    def __init__(self, language="sr", width=1100, height=800):
        self.profile = tempfile.mkdtemp(prefix="stanjomer-chromium-")
        self.downloads = tempfile.mkdtemp(prefix="stanjomer-downloads-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in (
            "--headless=new",
            "--no-sandbox",
            "--disable-gpu",
            "--disable-dev-shm-usage",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--no-first-run",
            f"--user-data-dir={self.profile}",
            f"--lang={language}",
            f"--window-size={width},{height}",
        ):
            options.add_argument(flag)
        options.add_experimental_option(
            "prefs",
            {
                "intl.accept_languages": language,
                "download.default_directory": self.downloads,
                "download.prompt_for_download": False,
            },
        )
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        self.driver.execute_cdp_cmd(
            "Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": self.downloads}
        )
        self.open()

    def open(self, marks=True):
        """Opens the page from disk. With marks, its address ends in "?test", which has it set
        the data-* marks the tests wait for (data-ready, data-runs, data-history-choices-done)."""
        self.driver.get(page_path().as_uri() + (TEST_FLAG if marks else ""))
        if marks:
            self.wait_for(lambda: self.js("return document.body.dataset.ready"))
        else:  # the page has started when the first field has the focus
            self.wait_for(lambda: self.js("return document.activeElement.id === 'editFile1'"))

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)
        shutil.rmtree(self.downloads, ignore_errors=True)

    def wait_for(self, condition, timeout=60):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("the page did not get there in time")
            time.sleep(0.02)

    def find(self, selector):
        return self.driver.find_element(By.CSS_SELECTOR, selector)

    def row(self, grid_id, index):
        """A grid's row, once it is drawn: a grid draws its rows in the frame after it is shown,
        which on a busy machine comes after the test's next step."""
        selector = f"#{grid_id} .grid-row[data-index='{index}']"
        return self.wait_for(lambda: self.driver.find_elements(By.CSS_SELECTOR, selector))[0]

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def choose(self, slot, path):
        """Chooses a file for "Staro stanje" (1) or "Novo stanje" (2) through the picker."""
        picker = self.find(f'.file-field[data-slot="{slot}"] .picker')
        picker.send_keys(str(pathlib.Path(path).resolve()))
        self.wait_for(
            lambda: self.js("return document.getElementById(arguments[0]).value", f"editFile{slot}")
        )

    def run(self):
        """Presses "Prikaži promene" and waits until the grid is drawn."""
        runs = int(self.js("return document.body.dataset.runs || 0"))
        self.find("#btnOk").click()
        self.wait_for(lambda: int(self.js("return document.body.dataset.runs || 0")) > runs)

    def messages_shown(self):
        """Dismisses and returns every message the last command showed, as (kind, text)."""
        shown = []
        while self.js("return !document.getElementById('message').hidden"):
            box = self.find("#message")
            shown.append((box.get_attribute("data-kind"), self.find("#messageText").text))
            self.find("#messageOk").click()
        return shown

    def show_page(self, tab_id):
        self.find(f"#{tab_id}").click()

    def set_first_twelve(self, on):
        """Chooses "Kopiraj prvih 12" or "Kopiraj sve" from the menu under "Clipboard"."""
        self.find("#btnClipboard + .arrow").click()
        self.find("#menuClipboard_Top" if on else "#menuClipboard_Sve").click()

    def set_changed_only(self, on):
        self.show_page("tabRedosled")
        self.find("#checkPromena" if on else "#checkSvi").click()

    def copy(self):
        """Presses "Clipboard"; returns the text handed to the clipboard and the messages."""
        self.js(
            """
            const clipboard = {
              writeText: (text) => { window.copiedText = text; return Promise.resolve(); },
            };
            Object.defineProperty(navigator, 'clipboard', {value: clipboard, configurable: true});
            window.copiedText = null;"""
        )
        self.find("#btnClipboard").click()
        self.wait_for(lambda: self.js("return !document.getElementById('message').hidden"))
        return self.js("return window.copiedText"), self.messages_shown()

    def download(self):
        """Presses "Excel"; returns the path of the workbook the browser saved."""
        before = set(os.listdir(self.downloads))
        self.find("#btnExcel").click()

        def finished():
            names = set(os.listdir(self.downloads)) - before
            done = [n for n in names if not n.endswith(".crdownload")]
            return done and len(done) == len(names) and done

        names = self.wait_for(finished)
        assert len(names) == 1, names
        return pathlib.Path(self.downloads) / names[0]

    def screenshot(self, name):
        SCREENSHOTS.mkdir(parents=True, exist_ok=True)
        self.driver.save_screenshot(str(SCREENSHOTS / f"web-{name}.png"))

    def scroll_through(self, script, *args):
        """Runs `script` with scrollThrough(grid, visit) at hand (see SCROLL_THROUGH)."""
        return self.js(SCROLL_THROUGH + script, *args)

    def history_choices_done(self):
        """How many choices on "Istorija" (pages added, a kinds file or a watch list chosen or
        cleared) the page has finished with since it was opened, whether or not they built the
        history anew (a mark of TEST_FLAG)."""
        return int(self.js("return document.body.dataset.historyChoicesDone || 0"))

    def pick_for_history(self, picker_id, paths):
        """Gives the picker `picker_id` of "Istorija" files (pages, a kinds file, a watch list)
        and waits until the page has finished with them."""
        done = self.history_choices_done()
        self.find(f"#{picker_id}").send_keys(
            "\n".join(str(pathlib.Path(p).resolve()) for p in paths)
        )
        self.wait_for(lambda: self.history_choices_done() > done)

    def add_history_pages(self, pages):
        """Adds pages to "Istorija" through its picker, as a user choosing them at once."""
        self.pick_for_history("historyPicker", pages)

    def grid(self, grid_id):
        """Every row of a grid as drawn: the grid is scrolled through, page by page. Each cell's
        colour is the core's (as the desktop shows it), kept on the cell beside its shade."""
        return self.scroll_through(
            """
            const grid = document.getElementById(arguments[0]);
            // The core's colour of a cell, which the page shows in a shade of its own.
            const coreColor = (cell) => {
              const hex = cell.dataset.color;
              if (!hex) return null;
              const [r, g, b] = [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
              return `rgb(${r}, ${g}, ${b})`;
            };
            const rows = new Map();
            await scrollThrough(grid, (row) => rows.set(Number(row.dataset.index),
              Array.from(row.children).map((cell) => [cell.textContent, coreColor(cell)])));
            const header = Array.from(grid.querySelectorAll('.grid-header-row')).map((row) =>
              Array.from(row.children).map((cell) => [cell.textContent, coreColor(cell)]));
            const indices = Array.from(rows.keys()).sort((a, b) => a - b);
            return {header, rows: indices.map((i) => rows.get(i))};
        """,
            grid_id,
        )


class BrowserTestCase(unittest.TestCase):
    """The tests of one file: one Chromium (`browser`) for all of them, and a temporary folder
    (`folder`) for the files they write, both gone when the last has run."""

    language = "sr"
    window_size = (1100, 800)
    folder_prefix = "stanjomer-web-"

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.folder = pathlib.Path(tempfile.mkdtemp(prefix=cls.folder_prefix))
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        width, height = cls.window_size
        cls.browser = Browser(language=cls.language, width=width, height=height)
        cls.addClassCleanup(cls.browser.quit)


BIN = pathlib.Path(os.environ.get("STANJOMER_BIN", ROOT / "build/bin")).resolve()
SAMPLES = ROOT / "samples"
OLD_SAMPLE = SAMPLES / "staro-stanje.htm"
NEW_SAMPLE = SAMPLES / "novo-stanje.htm"
SCREENSHOTS = ROOT / "build/screenshots"


def cli(*arguments, locale="C"):
    """stanjomer-cli's standard output for the arguments, run under a locale."""
    import subprocess

    env = dict(os.environ, LC_ALL=locale)
    done = subprocess.run(
        [str(BIN / "stanjomer-cli"), *map(str, arguments)],
        env=env,
        capture_output=True,
        check=False,
    )
    if done.returncode not in (0, 3):
        raise AssertionError(f"stanjomer-cli failed: {done.stderr.decode()}")
    return done.stdout.decode("utf-8")


def desktop_grids(separator, old, new):
    """The desktop window's grids for two pages, read from its Qt models."""
    import json
    import subprocess

    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    done = subprocess.run(
        [str(BIN / "desktop_grids"), separator, str(old), str(new)],
        env=env,
        capture_output=True,
        check=True,
    )
    return json.loads(done.stdout.decode("utf-8"))


def console_text(clipboard):
    """The tool's line-end rule: CR LF becomes LF, and the text ends with one LF."""
    text = clipboard.replace("\r\n", "\n")
    return text if text.endswith("\n") else text + "\n"
