#!/usr/bin/env python3
"""Checks the Group Policy templates in data/windows/policy/ against the
program's policy table, printed by the program given as the argument
(kestrune_policy_table).

- Every file is well-formed XML of the Group Policy schema's namespace.
- Both ways: every key policy may set has its mandatory policy, and a
  settings key its recommended one; every policy writes one value, named
  by such a key, under the key its level is read from.
- Each policy's kind fits its key's type and range, so the editor cannot
  write a value the program ignores.
- Each language's texts hold every string and presentation the template
  names, with controls that fit its elements, and nothing else.
- The files are what scripts/windows/policy_templates.py writes.
"""

import pathlib
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDER = ROOT / "data" / "windows" / "policy"
LANGUAGES = ("en-US", "zh-CN", "zh-TW")
NS = "{http://schemas.microsoft.com/GroupPolicy/2006/07/PolicyDefinitions}"
MANDATORY_KEY = r"Software\Policies\Kestrune"
RECOMMENDED_KEY = MANDATORY_KEY + r"\Recommended"
TABLE_PROGRAM = None


def run_table():
    output = subprocess.run([TABLE_PROGRAM], check=True, capture_output=True, text=True).stdout
    keys, actions = {}, set()
    for line in output.splitlines():
        fields = line.split("\t")
        if fields[0] == "action":
            actions.add(int(fields[1]))
            continue
        key, scope, kind, low, high = fields
        keys[key] = dict(scope=scope, type=kind, low=int(low) if low else None,
                         high=int(high) if high else None)
    return keys, actions


def reference(text, kind):
    prefix, suffix = f"$({kind}.", ")"
    assert text.startswith(prefix) and text.endswith(suffix), text
    return text[len(prefix):-len(suffix)]


class Policy:
    """What one policy of the template writes."""

    def __init__(self, element):
        self.name = element.get("name")
        self.key = element.get("key")
        self.element = element
        self.value_names = []
        if element.get("valueName"):
            self.value_names.append(element.get("valueName"))
        elements = element.find(NS + "elements")
        self.elements = list(elements) if elements is not None else []
        self.value_names += [child.get("valueName") for child in self.elements]
        self.enabled = element.find(f"{NS}enabledValue/{NS}decimal")
        self.disabled = element.find(f"{NS}disabledValue/{NS}decimal")


class TemplatesTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.table, cls.actions = run_table()
        cls.admx = ElementTree.parse(FOLDER / "Kestrune.admx").getroot()
        cls.adml = {language: ElementTree.parse(FOLDER / language / "Kestrune.adml").getroot()
                    for language in LANGUAGES}
        cls.policies = [Policy(element) for element in cls.admx.iter(NS + "policy")]

    def test_files_are_group_policy_documents(self):
        self.assertEqual(self.admx.tag, NS + "policyDefinitions")
        for language, root in self.adml.items():
            self.assertEqual(root.tag, NS + "policyDefinitionResources", language)
        names = [policy.name for policy in self.policies]
        self.assertEqual(len(names), len(set(names)), "a policy name twice")

    def test_every_policy_key_has_its_policies_and_no_policy_writes_anything_else(self):
        expected = set()
        for key, row in self.table.items():
            expected.add((key, MANDATORY_KEY))
            if row["scope"] == "setting":
                expected.add((key, RECOMMENDED_KEY))
        written = []
        for policy in self.policies:
            self.assertEqual(len(policy.value_names), 1,
                             f"{policy.name} writes {policy.value_names}, not one value")
            written.append((policy.value_names[0], policy.key))
        self.assertEqual(len(written), len(set(written)), "a value written by two policies")
        self.assertEqual(sorted(expected - set(written)), [], "keys without their policy")
        self.assertEqual(sorted(set(written) - expected), [], "policies of no key (or level)")

    def test_each_policy_writes_only_what_its_key_reads(self):
        for policy in self.policies:
            row = self.table.get(policy.value_names[0])
            if row is None:
                continue  # reported by the test of both ways
            with self.subTest(policy=policy.name):
                kind = row["type"]
                if kind == "flag":
                    self.assertEqual((policy.enabled.get("value"), policy.disabled.get("value")),
                                     ("1", "0"))
                    self.assertEqual(policy.elements, [])
                    continue
                (element,) = policy.elements
                tag = element.tag[len(NS):]
                if kind in ("integer", "weekdays"):
                    self.assertEqual(tag, "decimal")
                    low, high = int(element.get("minValue")), int(element.get("maxValue"))
                    if row["low"] is not None:
                        self.assertEqual((low, high), (row["low"], row["high"]))
                    self.assertLessEqual(low, high)
                elif kind == "action":
                    self.assertEqual(tag, "enum")
                    numbers = {int(value.get("value")) for value in
                               element.iter(NS + "decimal")}
                    low = row["low"] if row["low"] is not None else 1
                    high = row["high"] if row["high"] is not None else max(self.actions)
                    self.assertEqual(numbers, {n for n in self.actions if low <= n <= high})
                elif kind == "time":
                    self.assertEqual(tag, "text")
                    self.assertEqual(element.get("maxLength"), "5")  # HH:MM
                else:
                    self.assertIn(tag, ("text", "enum"))

    def test_every_language_has_every_text_and_no_stale_one(self):
        strings = {reference(self.admx.find(f".//{NS}definition").get("displayName"), "string")}
        strings |= {reference(category.get("displayName"), "string")
                    for category in self.admx.iter(NS + "category")}
        presentations = {}
        for policy in self.policies:
            strings.add(reference(policy.element.get("displayName"), "string"))
            strings.add(reference(policy.element.get("explainText"), "string"))
            for item in policy.element.iter(NS + "item"):
                strings.add(reference(item.get("displayName"), "string"))
            if policy.element.get("presentation"):
                presentations[reference(policy.element.get("presentation"), "presentation")] = \
                    {child.get("id"): child.tag[len(NS):] for child in policy.elements}
        control_of = {"decimal": "decimalTextBox", "text": "textBox", "enum": "dropdownList"}
        for language, root in self.adml.items():
            with self.subTest(language=language):
                defined = [string.get("id") for string in root.iter(NS + "string")]
                self.assertEqual(len(defined), len(set(defined)), "a string twice")
                self.assertEqual(sorted(strings - set(defined)), [], "missing strings")
                self.assertEqual(sorted(set(defined) - strings), [], "strings nothing uses")
                for string in root.iter(NS + "string"):
                    self.assertTrue((string.text or "").strip(), f"{string.get('id')} is empty")
                shown = {presentation.get("id"): presentation
                         for presentation in root.iter(NS + "presentation")}
                self.assertEqual(sorted(shown), sorted(presentations))
                for name, elements in presentations.items():
                    controls = {control.get("refId"): control.tag[len(NS):]
                                for control in shown[name]}
                    self.assertEqual(controls, {element_id: control_of[tag]
                                                for element_id, tag in elements.items()}, name)

    def test_files_are_as_the_script_writes_them(self):
        with tempfile.NamedTemporaryFile("w", suffix=".tsv", delete=False) as table:
            table.write(subprocess.run([TABLE_PROGRAM], check=True, capture_output=True,
                                       text=True).stdout)
        try:
            result = subprocess.run(
                [sys.executable, str(ROOT / "scripts" / "windows" / "policy_templates.py"),
                 "--check", "--table", table.name], capture_output=True, text=True)
        finally:
            pathlib.Path(table.name).unlink()
        self.assertEqual(result.returncode, 0, result.stderr +
                         "; run scripts/windows/policy_templates.py --table "
                         "<(build/linux/tests/kestrune_policy_table)")


if __name__ == "__main__":
    TABLE_PROGRAM = sys.argv.pop(1)
    unittest.main()
