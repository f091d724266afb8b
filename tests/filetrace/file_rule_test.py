"""The file rule's checker on tracer records written for the purpose: a file that a program
of the suite reaches outside the inventory is found, and what the inventory, the user or the
rule accounts for is not."""

import os
import shutil
import tempfile
import unittest

from file_rule import Inventory, judge
from trace_record import read_record

PROGRAMS = "/opt/pyrelle/bin"
HOME = "/home/ann"
INVENTORY = Inventory.parse("\n".join([
    "folder\tconfig\tpyrelle",
    "folder\tprivate-temp\tpyrelle-",
    "folder\tshared-data\t../share/pyrelle/",
    "file\tsettings.ini\tsettings.ini\tconfig\tread-and-save\t1048576\tviewer",
    "file\tpalette.dta\tpalette.dta\tbeside-program\tread\t18432\tviewer",
    "file\tPortlink.log\tPortlink.log\tprogram-folder\tsave\t0\tPortlink.so",
    "file\tcontrol-library\tControl.so\tnamed\tload\t268435456\tcamfetch",
    "file\tworking-files\tSONVISTA.WAV\tprivate-temp\tsave\t0\tviewer",
]))


def execve(program, *arguments, environment=None):
    environment = environment or {"HOME": HOME, "TMPDIR": "/tmp"}
    argv = ", ".join(f'"{each}"' for each in (program,) + arguments)
    envp = ", ".join(f'"{key}={value}"' for key, value in environment.items())
    return f'execve("{program}", [{argv}], [{envp}]) = 0'


def openat(path, flags="O_RDONLY|O_CLOEXEC", result="3", folder=HOME):
    return f'openat(AT_FDCWD<{folder}>, "{path}", {flags}) = {result}'


def missing(path, flags="O_RDONLY|O_CLOEXEC"):
    return openat(path, flags, "-1 ENOENT (No such file or directory)")


class FileRuleTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def findings(self, *processes):
        """Judges a record of processes, each (pid, lines)."""
        folder = tempfile.mkdtemp(dir=self.folder)
        for pid, lines in processes:
            with open(os.path.join(folder, f"trace.{pid}"), "w", encoding="utf-8") as record:
                record.write("\n".join(lines) + "\n")
        return [str(finding) for finding in judge(read_record(os.path.join(folder, "trace")), INVENTORY, [PROGRAMS])]

    def viewer(self, *lines):
        return self.findings((100, [execve(f"{PROGRAMS}/viewer", f"{HOME}/pictures/a.sit"), *lines]))

    def test_a_file_outside_the_inventory_is_found_by_its_place(self):
        self.assertEqual(self.viewer(missing(f"{HOME}/.config/pyrelle/extra.ini"),
                                     openat(f"{HOME}/.config/QtProject.conf.lock", "O_RDWR|O_CREAT|O_EXCL")),
                         ["viewer: write $XDG_CONFIG_HOME/QtProject.conf.lock",
                          "viewer: read $XDG_CONFIG_HOME/pyrelle/extra.ini"])

    def test_the_inventory_accounts_for_each_file_at_its_place_only(self):
        self.assertEqual(self.viewer(
            missing(f"{HOME}/.config/pyrelle/settings.ini"),
            openat(f"{PROGRAMS}/palette.dta"),
            openat("/opt/pyrelle/share/pyrelle/palette.dta"),
            openat(f"{PROGRAMS}/Portlink.log", "O_WRONLY|O_CREAT"),
            openat(f"{HOME}/.config/pyrelle/Portlink.log", "O_WRONLY|O_CREAT"),
            openat("/tmp/pyrelle-Ab12Cd/SONVISTA.WAV", "O_WRONLY|O_CREAT"),
            openat("/tmp/pyrelle-Ab12Cd/tmp.bmp", "O_WRONLY|O_CREAT"),
            openat("/opt/plugins/Control.so"),
            openat(f"{HOME}/palette.dta"),
            openat("/tmp/pyrelle-viewer-Ab12Cd/SONVISTA.WAV", "O_WRONLY|O_CREAT")),
            ["viewer: read $HOME/palette.dta", "viewer: write $TMPDIR/pyrelle-viewer-Ab12Cd/SONVISTA.WAV"])

    def test_a_partial_file_renamed_over_a_file_of_the_inventory_is_its_write(self):
        partial = f"{HOME}/.config/pyrelle/.settings.ini.0badf00d.part"
        self.assertEqual(self.viewer(
            openat(partial, "O_WRONLY|O_CREAT|O_EXCL"),
            f'rename("{partial}", "{HOME}/.config/pyrelle/settings.ini") = 0',
            openat(f"{HOME}/.config/.QtProject.conf.part", "O_WRONLY|O_CREAT|O_EXCL"),
            f'rename("{HOME}/.config/.QtProject.conf.part", "{HOME}/.config/QtProject.conf") = 0'),
            ["viewer: rename-from $XDG_CONFIG_HOME/.QtProject.conf.part",
             "viewer: write $XDG_CONFIG_HOME/.QtProject.conf.part",
             "viewer: rename-to $XDG_CONFIG_HOME/QtProject.conf"])

    def test_a_partial_file_whose_write_was_refused_is_still_its_targets(self):
        # A link into a folder that does not exist: the write is refused as the partial file
        # beside the link's end cannot be made, and nothing is renamed.
        self.assertEqual(self.findings((250, [
            execve(f"{PROGRAMS}/sitwriter", f"{HOME}/work/out.sit"),
            f'readlink("{HOME}/work/out.sit", "gone/out.sit", 1023) = 12',
            openat(f"{HOME}/work/gone/.out.sit.0badf00d.part", "O_WRONLY|O_CREAT|O_EXCL",
                   "-1 ENOENT (No such file or directory)"),
            openat(f"{HOME}/work/.other.sit.0badf00d.part", "O_WRONLY|O_CREAT|O_EXCL")])),
            ["sitwriter: write $HOME/work/.other.sit.0badf00d.part"])

    def test_the_users_files_are_those_the_command_line_names_and_their_folders(self):
        self.assertEqual(self.viewer(
            openat(f"{HOME}/pictures/a.sit"),
            openat(f"{HOME}/pictures/a.wav"),
            openat(f"{HOME}/pictures/deeper/b.sit"),
            openat(f"{HOME}/other/c.sit")),
            ["viewer: read $HOME/other/c.sit", "viewer: read $HOME/pictures/deeper/b.sit"])
        self.assertEqual(self.findings((200, [
            execve(f"{PROGRAMS}/sitwriter", "--", "-out.sit"),
            openat(f"{HOME}/work/.-out.sit.0badf00d.part", "O_WRONLY|O_CREAT|O_EXCL", folder=f"{HOME}/work"),
            f'rename("{HOME}/work/.-out.sit.0badf00d.part", "{HOME}/work/-out.sit") = 0',
            f'readlink("{HOME}/work/-out.sit", "{HOME}/elsewhere/real.sit", 1023) = 20',
            openat(f"{HOME}/elsewhere/real.sit", "O_WRONLY")])), [])

    def test_folders_read_and_what_the_desktop_keeps_are_left_out_by_rule(self):
        environment = {"HOME": HOME, "XDG_RUNTIME_DIR": "/run/user/0", "TMPDIR": "/tmp"}
        self.assertEqual(self.findings((300, [
            execve(f"{PROGRAMS}/focalis", environment=environment),
            openat(f"{HOME}/.cache/fontconfig/0123-le64.cache-8"),
            openat(f"{HOME}/.fontconfig/0123-le64.cache-8"),
            openat(f"{HOME}/.Xdefaults-host"),
            openat(f"{HOME}/.icons/default/index.theme"),
            openat("/run/user/0/at-spi/bus", "O_RDWR"),
            openat(f"{HOME}/Documents", "O_RDONLY|O_NONBLOCK|O_CLOEXEC|O_DIRECTORY"),
            openat("/usr/share/fonts/a.ttf"),
            openat("/proc/self/maps")])), [])

    def test_only_the_suites_programs_are_held_to_the_rule_and_their_threads_are_theirs(self):
        self.assertEqual(self.findings(
            (400, [execve("/usr/bin/python3", "walk.py"), openat(f"{HOME}/.python_history", "O_WRONLY|O_CREAT"),
                   "clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD) = 401"]),
            (401, [execve(f"{PROGRAMS}/camfetch"), "clone3({flags=CLONE_VM|CLONE_THREAD}, 88) = 402"]),
            (402, [missing(f"{HOME}/.config/pyrelle/thread.ini", "O_RDONLY")])),
            ["camfetch: read $XDG_CONFIG_HOME/pyrelle/thread.ini"])


if __name__ == "__main__":
    unittest.main()
