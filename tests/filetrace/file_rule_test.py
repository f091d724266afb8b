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
    "file\tportlink.conf\tportlink.conf\tconfig\tread\t65536\tPortlink.so, camfetch, viewer",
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

    def verdict(self, *processes, program_folders=(PROGRAMS,)):
        """Judges a record of processes, each (pid, lines)."""
        folder = tempfile.mkdtemp(dir=self.folder)
        for pid, lines in processes:
            with open(os.path.join(folder, f"trace.{pid}"), "w", encoding="utf-8") as record:
                record.write("\n".join(lines) + "\n")
        return judge(read_record(os.path.join(folder, "trace")), INVENTORY, list(program_folders))

    def findings(self, *processes, program_folders=(PROGRAMS,)):
        return [str(finding) for finding in self.verdict(*processes, program_folders=program_folders).findings]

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

    def test_a_file_only_ever_read_is_never_written_cut_short_renamed_over_or_removed(self):
        config = f"{HOME}/.config/pyrelle"
        partial = f"{config}/.portlink.conf.0badf00d.part"
        self.assertEqual(self.viewer(
            openat(f"{config}/portlink.conf"),
            openat(f"{PROGRAMS}/palette.dta"),
            openat(f"{config}/portlink.conf", "O_WRONLY|O_TRUNC"),
            openat(f"{PROGRAMS}/palette.dta", "O_RDWR"),
            f'truncate("{PROGRAMS}/palette.dta", 0) = 0',
            openat(partial, "O_WRONLY|O_CREAT|O_EXCL"),
            f'rename("{partial}", "{config}/portlink.conf") = 0',
            f'unlinkat(AT_FDCWD<{HOME}>, "{config}/portlink.conf", 0) = 0',
            # A file that the inventory saves may be written, cut short and removed.
            openat(f"{config}/settings.ini", "O_RDWR|O_TRUNC"),
            f'ftruncate(3<{config}/settings.ini>, 0) = 0',
            f'unlink("{config}/settings.ini") = 0'),
            ["viewer: rename-from $XDG_CONFIG_HOME/pyrelle/.portlink.conf.0badf00d.part",
             "viewer: write $XDG_CONFIG_HOME/pyrelle/.portlink.conf.0badf00d.part",
             "viewer: remove $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: rename-to $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: write $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: truncate /opt/pyrelle/bin/palette.dta",
             "viewer: write /opt/pyrelle/bin/palette.dta"])

    def test_what_a_program_makes_cuts_short_or_removes_is_judged_as_what_it_opens(self):
        temp = "/tmp/pyrelle-Ab12Cd"
        self.assertEqual(self.viewer(
            # Nothing the suite keeps is a FIFO or a device, not even where a file of it may be.
            f'mknodat(AT_FDCWD<{HOME}>, "{HOME}/fifo", S_IFIFO|0600) = 0',
            f'mknodat(AT_FDCWD<{HOME}>, "{HOME}/pictures/a.sit", S_IFIFO|0600) = 0',
            f'mknod("{temp}/SONVISTA.WAV", S_IFCHR|0666, makedev(0x1, 0x5)) = 0',
            f'mkdirat(AT_FDCWD<{HOME}>, "made", 0700) = 0',
            f'symlinkat("pictures/a.sit", AT_FDCWD<{HOME}>, "{HOME}/soft") = 0',
            f'linkat(AT_FDCWD<{HOME}>, "pictures/a.sit", 6<{HOME}/pictures>, "hard", 0) = 0',
            f'truncate("{HOME}/notes.txt", 0) = 0',
            f'ftruncate(4<{HOME}/pictures/b.sit>, 0) = 0',
            f'unlink("{HOME}/old.sit") = 0',
            f'unlinkat(5<{HOME}/.config>, "pyrelle", AT_REMOVEDIR) = 0',
            f'rmdir("{HOME}/Documents") = 0',
            # The private working folder and its files, the partial file of a failed write and
            # the user's own file that a command deletes.
            f'unlinkat(AT_FDCWD<{HOME}>, "{temp}/tmp.bmp", 0) = 0',
            f'rmdir("{temp}") = 0',
            f'unlink("{HOME}/.config/pyrelle/.settings.ini.0badf00d.part") = 0',
            f'unlink("{HOME}/pictures/a.sit") = 0'),
            ["viewer: remove-folder $HOME/Documents",
             "viewer: make-node $HOME/fifo",
             "viewer: make-folder $HOME/made",
             "viewer: truncate $HOME/notes.txt",
             "viewer: remove $HOME/old.sit",
             "viewer: make-node $HOME/pictures/a.sit",
             "viewer: truncate $HOME/pictures/b.sit",
             "viewer: link $HOME/pictures/hard",
             "viewer: link $HOME/soft",
             "viewer: make-node $TMPDIR/pyrelle-Ab12Cd/SONVISTA.WAV",
             "viewer: remove-folder $XDG_CONFIG_HOME/pyrelle"])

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

    def test_a_link_that_is_a_folder_on_a_named_paths_way_leads_the_path_on(self):
        write = "O_WRONLY|O_CREAT|O_EXCL|O_NOFOLLOW|O_CLOEXEC"
        walked = [
            execve(f"{PROGRAMS}/sitwriter", f"{HOME}/work/shared/out.sit"),
            f'openat(3<{HOME}/work>, "shared", O_PATH|O_NOFOLLOW|O_CLOEXEC) = 4',
            f'readlinkat(4<{HOME}/work/shared>, "", "{HOME}/real", 4095) = 10',
            f'openat(5<{HOME}/real>, ".out.sit.0badf00d.part", {write}) = 6',
            f'renameat2(5<{HOME}/real>, ".out.sit.0badf00d.part", 5<{HOME}/real>, "out.sit", 0) = 0']
        self.assertEqual(self.findings((300, walked)), [])
        # Beside the path it leads on, nothing is the user's.
        self.assertEqual(self.findings((301, walked + [
            f'openat(5<{HOME}/real>, "other.sit", {write}) = 7',
            f'openat(3<{HOME}/work>, "stray", O_PATH|O_NOFOLLOW|O_CLOEXEC) = 8'])),
            ["sitwriter: write $HOME/real/other.sit", "sitwriter: read $HOME/work/stray"])

    def test_a_file_or_folder_holds_what_lies_below_it_not_what_shares_its_start(self):
        self.assertEqual(self.viewer(
            openat(f"{HOME}/pictures/a.sit"),
            openat(f"{HOME}/pictures/a.sit.bak", "O_WRONLY|O_CREAT"),
            openat(f"{HOME}/.iconsx/index.theme", "O_WRONLY|O_CREAT"),
            openat(f"{HOME}/.cache/fontconfig-old", "O_WRONLY|O_CREAT")),
            ["viewer: write $HOME/.cache/fontconfig-old", "viewer: write $HOME/.iconsx/index.theme",
             "viewer: write $HOME/pictures/a.sit.bak"])
        # A program beside the program folder is none of the suite's.
        self.assertEqual(self.findings(
            (260, [execve(f"{PROGRAMS}-old/viewer"), openat(f"{HOME}/stray.ini", "O_WRONLY|O_CREAT")])), [])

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

    def test_every_program_folder_holds_programs_of_the_suite_and_is_checked(self):
        tools = "/opt/pyrelle/tools/bin"
        self.assertEqual(self.findings(
            (500, [execve(f"{PROGRAMS}/viewer"), openat(f"{tools}/stray.ini", "O_WRONLY|O_CREAT")]),
            (501, [execve(f"{tools}/sitwriter", f"{HOME}/out.sit"), openat(f"{HOME}/out.sit", "O_WRONLY|O_CREAT"),
                   openat(f"{HOME}/stray.sit", "O_WRONLY|O_CREAT")]),
            program_folders=(PROGRAMS, tools)),
            ["sitwriter: write $HOME/stray.sit", "viewer: write /opt/pyrelle/tools/bin/stray.ini"])

    def test_the_verdict_counts_the_accesses_held_to_the_rule(self):
        self.assertEqual(self.verdict(
            (600, [execve("/usr/bin/python3", "walk.py"), openat(f"{HOME}/walk.log", "O_WRONLY|O_CREAT")])).judged, 0)
        verdict = self.verdict((601, [
            execve(f"{PROGRAMS}/viewer", f"{HOME}/pictures/a.sit"),
            openat(f"{HOME}/pictures/a.sit"),
            openat(f"{HOME}/.config/pyrelle/extra.ini", "O_WRONLY|O_CREAT"),
            # Neither judged nor counted: a system file, what the desktop keeps, a folder's names
            # and a link's end.
            openat("/usr/share/fonts/a.ttf"),
            openat(f"{HOME}/.cache/fontconfig/0123-le64.cache-8"),
            openat(f"{HOME}/Documents", "O_RDONLY|O_DIRECTORY"),
            f'readlink("{HOME}/pictures/a.sit", "b.sit", 1023) = 5']))
        self.assertEqual((verdict.judged, [str(finding) for finding in verdict.findings]),
                         (2, ["viewer: write $XDG_CONFIG_HOME/pyrelle/extra.ini"]))


if __name__ == "__main__":
    unittest.main()
