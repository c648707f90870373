#!/usr/bin/python3
"""The second implementation's name pipeline, held against Python's own HTML decoder for
the character references and against fixed bytes for the rest."""

import html
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference_stanjomer as ref  # noqa: E402

# Numeric references that html.unescape drops while the HTML standard keeps the character.
KEPT_BY_THE_STANDARD = ("&#1;", "&#x7F;", "&#x81;", "&#xFDD0;", "&#xFFFF;", "&#13;")


class ReferencesTest(unittest.TestCase):
    def test_agree_with_the_html_decoder(self):
        samples = [
            "&quot;DUNAV&quot;",
            "AT&ampT &copy 1",
            "&notit; &notin; &not",
            "&QUOT; &Quot; &amp;&AMP",
            "& &x; &#; &#x; &#xg &#",
            "&#128;&#x8A;&#x83;&#x9F;",
            "&#0;&#xD800;&#x110000;&#99999999999;",
            "&lt;img src=x onerror=alert(1)&gt;",
            "&NotEqualTilde; &fjlig; &CounterClockwiseContourIntegral;",
            "&#x1F600;&#65&#x42;c",
        ]
        for text in samples:
            with self.subTest(text=text):
                self.assertEqual(ref.decode_references(text), html.unescape(text))

    def test_keep_what_the_standard_keeps(self):
        for text in KEPT_BY_THE_STANDARD:
            with self.subTest(text=text):
                value = int(text[3:-1], 16) if text[2] == "x" else int(text[2:-1])
                self.assertEqual(ref.decode_references(text), chr(value))


class NameTest(unittest.TestCase):
    def test_names_read_to_exact_bytes(self):
        cases = [
            ("&quot;Dunav&quot;".encode(), True, b'"DUNAV"'),
            ("Körösi Éva".encode(), True, b"K\xd6R\xd6SI \xc9VA"),
            ("Petrović š".encode(), True, b"PETROVI\xc6 \x8a"),
            (b"Petrovi\xe6 \x9a", False, b"PETROVI\xc6 \x8a"),
            (b"\xc4\x8c\xc4\x86 \xe8", False, b"\xc8\xc6 \xc8"),
            (b"a\x81\x83\x88\x90\x98", False, b"A\x81\x83\x88\x90\x98"),
            ("Џаџ Љњђћш".encode(), True, b"D\x8eAD\x8e LJNJ\xd0\xc6\x8a"),
            ("Ыя e\u0301 \U0001F600".encode(), True, b"?? E? ?"),
            (
                b"\x9a\x9c\x9d\x9e\x9f\xb3\xb9\xba\xbe\xbf",
                False,
                b"\x8a\x8c\x8d\x8e\x8f\xa3\xa5\xaa\xbc\xaf",
            ),
            (b"\xdf\xb5\xff\xf7\xe0\xfe", False, b"\xdf\xb5\xff\xf7\xc0\xde"),
            ("&nbsp;A\u00a0B&#160;".encode(), True, b"A B"),
            (b"&lt;b&gt;X&lt;/b&gt;", True, b"<B>X</B>"),
        ]
        for saved, utf8, expected in cases:
            with self.subTest(saved=saved):
                self.assertEqual(ref.name_of_cell(saved, utf8), expected)


if __name__ == "__main__":
    unittest.main()
