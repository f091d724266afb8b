"""The traced check as a whole, under the system's tracer: a probe laid out as a program of the
suite makes, cuts short and removes files, and the check names each of those calls; a run in
which no program of the suite was seen fails, as it proves nothing."""

import os
import shutil
import stat
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))

# The probe is shipped beside itself as a file only ever read, as palette.dta is; portlink.conf
# is read from the config folder and never written.
INVENTORY = """\
folder\tconfig\tpyrelle
folder\tprivate-temp\tpyrelle-
folder\tshared-data\t../share/pyrelle/
file\tprobe\tprobe.py\tbeside-program\tread\t65536\tprobe
file\tportlink.conf\tportlink.conf\tconfig\tread\t65536\tprobe
"""

# What the probe does, by its first argument; its second names the user's file it writes.
PROBE = """\
#!/usr/bin/python3 -B
import os
import sys

with open(sys.argv[2], "w") as named:
    named.write("the user's")
if sys.argv[1] == "strays":
    home = os.environ["HOME"]
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "pyrelle")
    os.mkdir(config)
    with open(os.path.join(config, "portlink.conf"), "w") as conf:
        conf.write("device=/dev/ttyACM0\\n")
    os.truncate(os.path.join(config, "portlink.conf"), 0)
    os.unlink(os.path.join(config, "portlink.conf"))
    with open(os.path.join(home, "cut.txt"), "w") as cut:
        cut.truncate(0)
    os.mkfifo(os.path.join(home, "fifo"))
    os.mkdir(os.path.join(home, "folder"))
    os.mkdir(os.path.join(home, "other"))
    os.rmdir(os.path.join(home, "folder"))
    # By the folder's descriptor, as the partial files' clean-up does.
    descriptor = os.open(home, os.O_RDONLY | os.O_DIRECTORY)
    os.unlink("fifo", dir_fd=descriptor)
    os.rmdir("other", dir_fd=descriptor)
"""


def _executable(path, text):
    with open(path, "w", encoding="utf-8") as file:
        file.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class TracedRunTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.programs = os.path.join(self.folder, "bin")
        os.makedirs(self.programs)
        self.probe = os.path.join(self.programs, "probe.py")
        _executable(self.probe, PROBE)
        self.inventory = os.path.join(self.folder, "inventory")
        _executable(self.inventory, "#!/bin/sh\ncat <<'END'\n" + INVENTORY + "END\n")

    def tearDown(self):
        shutil.rmtree(self.folder)

    def traced(self, *command):
        return subprocess.run([sys.executable, "-B", os.path.join(HERE, "file_trace.py"), "--inventory",
                               self.inventory, "--program-folder", self.programs, "--", *command],
                              capture_output=True, text=True, check=False)

    def test_a_clean_run_passes_and_says_how_much_it_judged(self):
        run = self.traced(self.probe, "clean", "notes.txt")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertRegex(run.stdout, r"judged [1-9][0-9]* accesses")

    def test_a_file_made_cut_short_or_removed_outside_the_rule_is_named_with_the_call(self):
        run = self.traced(self.probe, "strays", "notes.txt")
        self.assertEqual(run.returncode, 1, run.stdout)
        findings = [line.strip() for line in run.stderr.splitlines() if line.startswith("  ")]
        self.assertEqual(findings, [
            "probe.py: truncate $HOME/cut.txt",
            "probe.py: write $HOME/cut.txt",
            "probe.py: make-node $HOME/fifo",
            "probe.py: remove $HOME/fifo",
            "probe.py: make-folder $HOME/folder",
            "probe.py: remove-folder $HOME/folder",
            "probe.py: make-folder $HOME/other",
            "probe.py: remove-folder $HOME/other",
            "probe.py: remove $XDG_CONFIG_HOME/pyrelle/portlink.conf",
            "probe.py: truncate $XDG_CONFIG_HOME/pyrelle/portlink.conf",
            "probe.py: write $XDG_CONFIG_HOME/pyrelle/portlink.conf",
        ])

    def test_a_run_that_judged_nothing_fails(self):
        run = self.traced(shutil.which("true"))
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("judged 0 accesses", run.stdout)
        self.assertIn("no access of a program in", run.stderr)


if __name__ == "__main__":
    unittest.main()
