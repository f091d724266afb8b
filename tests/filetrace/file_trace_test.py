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
file\tsettings.ini\tsettings.ini\tconfig\tread-and-save\t1048576\tprobe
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
elif sys.argv[1] == "names":
    # A file the walk names to the check as it runs is the user's; one it does not name is not.
    home = os.environ["HOME"]
    for name in ("named.sit", "unnamed.sit"):
        with open(os.path.join(home, name), "w") as image:
            image.write("downloaded")
    with open(os.environ["PYRELLE_FILE_RULE_NAMED"], "a") as listing:
        listing.write(os.path.join(home, "named.sit") + "\\n")
elif sys.argv[1] == "ways":
    # Each way to reach a file makes or changes one that the rule holds to account, named
    # after the way. What the probe moves is made in its private working folder.
    import ctypes
    import socket
    import subprocess

    libc = ctypes.CDLL(None, use_errno=True)
    home = os.environ["HOME"]
    config = os.path.join(os.environ["XDG_CONFIG_HOME"], "pyrelle")
    os.mkdir(config)
    private = os.path.join(os.environ["TMPDIR"], "pyrelle-Ab12Cd")
    os.mkdir(private)
    for name in ("moved", "moved-at", "moved-at2", "settings"):
        open(os.path.join(private, name), "w").close()
    libc.creat(os.path.join(home, "by-creat").encode(), 0o600)

    class OpenHow(ctypes.Structure):
        _fields_ = [("flags", ctypes.c_uint64), ("mode", ctypes.c_uint64), ("resolve", ctypes.c_uint64)]

    how = OpenHow(os.O_WRONLY | os.O_CREAT, 0o600, 0)
    libc.syscall(437, -100, os.path.join(home, "by-openat2").encode(), ctypes.byref(how), ctypes.sizeof(how))
    os.rename(os.path.join(private, "moved"), os.path.join(home, "by-rename"))
    folders = os.open(private, os.O_RDONLY | os.O_DIRECTORY), os.open(home, os.O_RDONLY | os.O_DIRECTORY)
    os.rename("moved-at", "by-renameat", src_dir_fd=folders[0], dst_dir_fd=folders[1])
    libc.syscall(316, folders[0], b"moved-at2", folders[1], b"by-renameat2", 1)
    # A file that is no partial file of it, renamed over a file of the inventory; then its own.
    os.rename(os.path.join(private, "settings"), os.path.join(config, "settings.ini"))
    partial = os.path.join(config, ".settings.ini.0badf00d.part")
    open(partial, "w").close()
    os.rename(partial, os.path.join(config, "settings.ini"))
    # The probe itself, only ever read, opened again to write through its descriptor.
    with open(__file__, "rb") as itself:
        os.close(os.open(f"/proc/self/fd/{itself.fileno()}", os.O_WRONLY | os.O_APPEND))
    os.chdir(home)
    open("/proc/self/cwd/by-cwd", "w").close()
    os.chdir(config)
    os.mkdir("made-after-chdir")
    socket.socket(socket.AF_UNIX).bind(os.path.join(home, "by-bind"))
    socket.socket(socket.AF_UNIX).bind("\\0pyrelle-probe")
    subprocess.run(["/bin/sh", "-c", "echo > by-shell"], cwd=home, check=True)
elif sys.argv[1] == "fails":
    sys.exit(3)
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

    def test_every_way_to_reach_a_file_is_judged_where_it_leads(self):
        run = self.traced(self.probe, "ways", "notes.txt")
        self.assertEqual(run.returncode, 1, run.stdout)
        findings = [line.strip() for line in run.stderr.splitlines() if line.startswith("  ")]
        self.assertEqual(findings, [
            "probe.py: make-node $HOME/by-bind",
            "probe.py: write $HOME/by-creat",
            "probe.py: write $HOME/by-cwd",
            "probe.py: write $HOME/by-openat2",
            "probe.py: rename-to $HOME/by-rename",
            "probe.py: rename-to $HOME/by-renameat",
            "probe.py: rename-to $HOME/by-renameat2",
            "probe.py: make-folder $XDG_CONFIG_HOME/pyrelle/made-after-chdir",
            "probe.py: rename-to $XDG_CONFIG_HOME/pyrelle/settings.ini",
            f"probe.py: write {self.probe}",
            "sh (started by probe.py): write $HOME/by-shell",
        ])

    def test_a_file_the_walk_names_as_it_runs_is_the_users(self):
        run = self.traced(self.probe, "names", "notes.txt")
        self.assertEqual(run.returncode, 1, run.stdout)
        findings = [line.strip() for line in run.stderr.splitlines() if line.startswith("  ")]
        self.assertEqual(findings, ["probe.py: write $HOME/unnamed.sit"])

    def test_a_traced_command_that_failed_fails_the_check(self):
        run = self.traced(self.probe, "fails", "notes.txt")
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("FAILED: the traced command ended with status 3", run.stderr)

    def test_a_run_that_judged_nothing_fails(self):
        run = self.traced(shutil.which("true"))
        self.assertEqual(run.returncode, 1, run.stdout)
        self.assertIn("judged 0 accesses", run.stdout)
        self.assertIn("no access of a program in", run.stderr)


if __name__ == "__main__":
    unittest.main()
