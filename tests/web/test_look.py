"""The page's look in headless Chromium: every text readable at 4.5 : 1 in the light and the
dark scheme (computed from the computed styles), the scheme following the system's, the
program's icon as favicon, a print holding the whole grid, the phone's folded file area."""

import pathlib
import shutil
import subprocess
import tempfile
import unittest
import urllib.parse

from browser import BIN, ROOT, BrowserTestCase, NEW_SAMPLE, OLD_SAMPLE

# Every element with text of its own that is shown: its text colour against the background
# it stands on (the first opaque one of it and its ancestors, the ones above blended in),
# as WCAG's contrast ratio. Disabled controls are left out, as WCAG leaves them.
CONTRASTS = """
const parse = (text) => {
  const m = text.match(/rgba?\\(([^)]+)\\)/);
  if (!m) return [0, 0, 0, 0];
  const parts = m[1].split(/[ ,/]+/).filter(Boolean).map(Number);
  return [parts[0], parts[1], parts[2], parts.length > 3 ? parts[3] : 1];
};
const over = (top, below) => {
  const a = top[3];
  return [0, 1, 2].map((i) => top[i] * a + below[i] * (1 - a)).concat([1]);
};
const background = (element) => {
  const layers = [];
  for (let e = element; e; e = e.parentElement) {
    const color = parse(getComputedStyle(e).backgroundColor);
    if (color[3] > 0) layers.push(color);
    if (color[3] >= 1) break;
  }
  let result = [255, 255, 255, 1];
  for (const layer of layers.reverse()) result = over(layer, result);
  return result;
};
const luminance = ([r, g, b]) => {
  const f = (c) => {
    c /= 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  };
  return 0.2126 * f(r) + 0.7152 * f(g) + 0.0722 * f(b);
};
const found = [];
for (const element of document.querySelectorAll('body *')) {
  const own = Array.from(element.childNodes).some(
    (node) => node.nodeType === Node.TEXT_NODE && node.textContent.trim());
  const box = element.getBoundingClientRect();
  if (!own || !box.width || !box.height || element.closest('[hidden], :disabled')) continue;
  if (element.closest('#printGrid, script, style') || !element.checkVisibility()) continue;
  const back = background(element);
  const fore = over(parse(getComputedStyle(element).color), back);
  const [light, dark] = [luminance(fore), luminance(back)].sort((a, b) => b - a);
  found.push([element.textContent.trim().slice(0, 40), (light + 0.05) / (dark + 0.05)]);
}
return found;
"""

PAGE_BACKGROUND = "return getComputedStyle(document.body).backgroundColor"


class LookTest(BrowserTestCase):
    window_size = (1366, 800)

    def setUp(self):
        self.scheme("light")
        self.browser.driver.set_window_size(1366, 800)
        self.browser.open()

    def scheme(self, name):
        self.browser.driver.execute_cdp_cmd(
            "Emulation.setEmulatedMedia",
            {"features": [{"name": "prefers-color-scheme", "value": name}]},
        )

    def compare(self, old=OLD_SAMPLE, new=NEW_SAMPLE):
        self.browser.choose(1, old)
        self.browser.choose(2, new)
        self.browser.run()

    def assertReadable(self, where):
        contrasts = self.browser.js(CONTRASTS)
        self.assertGreater(len(contrasts), 20, where)
        low = [(text, round(ratio, 2)) for text, ratio in contrasts if ratio < 4.5]
        self.assertEqual(low, [], where)

    def test_every_text_reads_at_4_5_to_1_in_both_schemes(self):
        for name in ("light", "dark"):
            with self.subTest(scheme=name):
                self.scheme(name)
                self.browser.open()
                self.assertReadable(f"{name}, at start")
                self.compare()
                self.assertEqual(self.browser.messages_shown(), [])
                for tab in ("tabPromena", "tabRedosled"):
                    self.browser.show_page(tab)
                    self.assertReadable(f"{name}, {tab}")
                self.browser.show_page("tabPromena")
                # A holder's row selected below the first: the colours of both kinds of row.
                self.browser.row("gridPromene", 2).click()
                self.assertReadable(f"{name}, a row selected")
                self.browser.screenshot(f"izgled-{'svetlo' if name == 'light' else 'tamno'}")
                self.browser.show_page("tabRedosled")
                self.browser.screenshot(
                    f"izgled-redosled-{'svetlo' if name == 'light' else 'tamno'}"
                )
                self.compare(OLD_SAMPLE, OLD_SAMPLE)  # "Nema razlika ...": an information box
                self.assertReadable(f"{name}, a message")

    def test_scheme_follows_the_systems(self):
        backgrounds = {}
        for name in ("light", "dark"):
            self.scheme(name)
            backgrounds[name] = self.browser.js(PAGE_BACKGROUND)
        luminance = {
            name: sum(map(int, color[color.index("(") + 1 : -1].split(",")[:3]))
            for name, color in backgrounds.items()
        }
        self.assertGreater(luminance["light"], 600)
        self.assertLess(luminance["dark"], 150)

    def test_the_programs_icon_is_the_favicon(self):
        href = self.browser.js("return document.querySelector('link[rel=icon]').href")
        prefix = "data:image/svg+xml,"
        self.assertTrue(href.startswith(prefix), href[:40])
        icon = (ROOT / "app/icons/stanjomer.svg").read_text()
        self.assertEqual(urllib.parse.unquote(href[len(prefix) :]), icon)
        loaded = self.browser.js(
            """
            const image = new Image();
            image.src = arguments[0];
            await image.decode();
            return image.naturalWidth;""",
            href,
        )
        self.assertEqual(loaded, 32)

    def test_print_holds_every_row_of_the_open_grid_and_no_control(self):
        folder = pathlib.Path(tempfile.mkdtemp(prefix="stanjomer-print-"))
        self.addCleanup(shutil.rmtree, folder, ignore_errors=True)
        old, new = folder / "staro.htm", folder / "novo.htm"
        subprocess.run(
            [str(BIN / "generate_pages"), "200", "2026", str(old), str(new)],
            check=True,
            capture_output=True,
        )
        self.compare(old, new)
        self.browser.messages_shown()
        self.browser.show_page("tabRedosled")
        rows = self.browser.grid("gridRedosled")["rows"]
        self.assertGreaterEqual(len(rows), 200)
        self.assertLess(
            self.browser.js("return document.querySelectorAll('#gridRedosled .grid-row').length"),
            len(rows),
        )
        pdf = folder / "print.pdf"
        pdf.write_bytes(__import__("base64").b64decode(self.browser.driver.print_page()))
        text = subprocess.run(
            ["pdftotext", "-layout", str(pdf), "-"], check=True, capture_output=True, text=True
        ).stdout
        lines = [" ".join(line.split()) for line in text.splitlines() if line.strip()]
        for row in rows:
            # Rank, rank, name: the start of the row's printed line.
            start = " ".join(part for part in (row[0][0], row[1][0], row[2][0]) if part)
            self.assertTrue(any(line.startswith(start) for line in lines), start)
        for control in ("Prikaži promene", "Traži", "Izaberite datoteke", "Clipboard"):
            self.assertNotIn(control, text)
        # After the print the page is as it was: the grid drawn only where it is seen.
        self.assertEqual(
            self.browser.js("return document.getElementById('printGrid').childElementCount"), 0
        )

    def test_at_a_phones_width_the_files_fold_away_after_a_run(self):
        self.browser.driver.set_window_size(390, 844)
        self.browser.open()
        shown = "return document.getElementById('editFile1').checkVisibility()"
        self.assertTrue(self.browser.js(shown))
        self.compare()
        self.assertEqual(self.browser.messages_shown(), [])
        self.assertFalse(self.browser.js(shown))
        height = self.browser.js(
            "return document.getElementById('gridPromene').getBoundingClientRect().height"
        )
        self.assertGreater(height, 844 * 0.5)
        self.browser.screenshot("telefon-posle-poredjenja")
        self.browser.find("#btnFiles").click()
        self.assertTrue(self.browser.js(shown))


if __name__ == "__main__":
    unittest.main()
