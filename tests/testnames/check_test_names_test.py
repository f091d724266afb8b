"""scripts/check-test-names on stand-ins for GoogleTest programs: each rule finds the fault it
is there for, a sound program passes, and the values gtest prints beside a name are no part of
it."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-test-names")

# A test program that lists its tests as gtest does (--gtest_list_tests): the first listing
# the first time it is asked, the second one every time after.
PROGRAM = """\
#!/usr/bin/python3 -B
import os
import sys

here = os.path.dirname(os.path.abspath(__file__))
asked = os.path.join(here, "asked")
listing = "second" if os.path.exists(asked) and os.path.exists(os.path.join(here, "second")) else "first"
open(asked, "w").close()
with open(os.path.join(here, listing), "rb") as listed:
    sys.stdout.buffer.write(listed.read())
"""

SOUND = (b"Suite.\n"
         b"  First\n"
         b"  Second\n"
         b"Values/Param.\n"
         b"  Case/zero  # GetParam() = 0x5581a3c0\n"
         b"  Case/one  # GetParam() = 0x5581a3d0\n")


class CheckTestNamesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def program(self, name, first, second=None):
        """A stand-in test program in a folder of its own that lists first, then second."""
        folder = os.path.join(self.folder, name)
        os.makedirs(folder)
        for listing, text in (("first", first), ("second", second)):
            if text is not None:
                with open(os.path.join(folder, listing), "wb") as file:
                    file.write(text)
        path = os.path.join(folder, "tests")
        with open(path, "w", encoding="utf-8") as file:
            file.write(PROGRAM)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
        return path

    def check(self, *programs):
        run = subprocess.run([sys.executable, "-B", CHECKER, *programs], capture_output=True, text=True,
                             check=False)
        return run.returncode, run.stdout.splitlines()

    def test_each_rule_finds_its_fault(self):
        cases = [
            ("a sound program, its printed values changing from run to run", SOUND,
             SOUND.replace(b"0x5581a3c0", b"0x7f00aa10").replace(b"0x5581a3d0", b"0x7f00aa20"), 4, []),
            ("a name that is not UTF-8", b"Suite.\n  Caf\xe9\n  First\n", None, 2,
             ["a name that is not valid UTF-8: b'Suite.Caf\\xe9'"]),
            ("two tests of one name", b"Suite.\n  First\n  First\nOther.\n  First\n", None, 3,
             ["2 tests share the name Suite.First"]),
            ("cases named by their numbers",
             b"Values/Param.\n  Case/0  # GetParam() = 1\n  Case/1  # GetParam() = 2\n  Named/low  # GetParam() = 3\n",
             None, 3, ["the cases of Values/Param.Case are named by their numbers: give them a name generator"]),
            ("other names when asked again", SOUND, SOUND.replace(b"Case/one", b"Case/two"), 4,
             ["it lists other names when it is asked again"]),
            # A number that is no case's place in the list is a name of its own, as a scale is.
            ("one case named by its number among named cases",
             b"Values/Param.\n  Case/zero  # GetParam() = 0\n  Case/one  # GetParam() = 1\n  Case/2  # GetParam() = 2\n"
             b"Scales/Param.\n  Case/1  # GetParam() = 1\n  Case/1_25  # GetParam() = 1.25\n", None, 5,
             ["the case Values/Param.Case/2 is named by its number among named cases: give it a name"]),
        ]
        for index, (what, first, second, count, faults) in enumerate(cases):
            with self.subTest(what):
                program = self.program(str(index), first, second)
                status, lines = self.check(program)
                self.assertEqual(lines, [f"{program}: {fault}" for fault in faults]
                                 + [f"{program}: {count} test names, {len(faults)} faults"])
                self.assertEqual(status, 1 if faults else 0)

    def test_a_time_stamp_in_a_name_is_refused_in_each_form(self):
        names = [
            ("Values/Param.Case/run_1715963538", True),  # seconds since 1970
            ("Values/Param.Case/run_1715963538123", True),  # milliseconds
            ("Suite.Built_2024_05_17", True),
            ("Suite.Built20240517", True),
            ("Suite.At_16_32_18", True),  # as __TIME__ gives it
            ("Suite.Made_May_17_2024", True),  # as __DATE__ gives it
            ("Suite.Stamp_20240517T163218", True),
            ("Suite.Stamp_20240517163218", True),
            ("Values/Param.Case/size_65536", False),
            ("Values/Param.Case/bytes_1073741824", False),
            ("Values/Param.Case/most_4294967295", False),
            ("Values/Param.Case/scale_1_25", False),
            ("Values/Param.Case/point_10_20_3", False),
            ("Values/Param.Case/hours_24_00_00", False),
            ("Values/Param.Case/year_2024", False),
            ("Values/Param.Case/count_20241", False),
            ("Values/Param.Case/area_800x600", False),
        ]
        for index, (name, stamped) in enumerate(names):
            with self.subTest(name):
                suite, test = name.rsplit(".", 1)
                program = self.program(f"stamp{index}", f"{suite}.\n  {test}\n".encode())
                status, lines = self.check(program)
                faults = [f"a name with a time stamp, which changes from run to run: {name}"] if stamped else []
                self.assertEqual(lines, [f"{program}: {fault}" for fault in faults]
                                 + [f"{program}: 1 test names, {len(faults)} faults"])
                self.assertEqual(status, 1 if stamped else 0)

    def test_one_faulty_program_among_several_fails_the_check(self):
        sound = self.program("sound", SOUND)
        faulty = self.program("faulty", b"Suite.\n  First\n  First\n")
        status, lines = self.check(sound, faulty)
        self.assertEqual(status, 1)
        self.assertEqual(lines, [f"{sound}: 4 test names, 0 faults", f"{faulty}: 2 tests share the name Suite.First",
                                 f"{faulty}: 2 test names, 1 faults"])


if __name__ == "__main__":
    unittest.main()
