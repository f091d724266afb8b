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
    "file\tPortlink.so\tPortlink.so\tbeside-program\tload\t268435456\tControl.so",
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


CONFIG = f"{HOME}/.config/pyrelle"
PORTLINK_CONF = f"{CONFIG}/portlink.conf"
SETTINGS = f"{CONFIG}/settings.ini"
PARTIAL = f"{CONFIG}/.settings.ini.0badf00d.part"


class FileRuleTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.folder)

    def verdict(self, *processes, program_folders=(PROGRAMS,)):
        """Judges a record of processes, each (pid, lines), one process's calls after another's."""
        return self.verdict_of_lines([f"{pid} {line}" for pid, lines in processes for line in lines],
                                     program_folders=program_folders)

    def verdict_of_lines(self, lines, program_folders=(PROGRAMS,)):
        """Judges a record of lines as the tracer writes them, each after its process's number."""
        descriptor, record = tempfile.mkstemp(dir=self.folder)
        with open(descriptor, "w", encoding="utf-8") as file:
            file.write("\n".join(lines) + "\n")
        return judge(read_record(record), INVENTORY, list(program_folders))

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


    def test_every_way_to_open_a_file_to_write_is_a_write(self):
        # Each flag that lets an open change the file, alone, and each call that opens by name.
        ways = [
            ("cut short on a read-only open", openat(PORTLINK_CONF, "O_RDONLY|O_TRUNC")),
            ("write only", openat(PORTLINK_CONF, "O_WRONLY")),
            ("read and write", openat(PORTLINK_CONF, "O_RDWR")),
            ("made if missing", openat(PORTLINK_CONF, "O_RDONLY|O_CREAT")),
            ("appended to", openat(PORTLINK_CONF, "O_RDONLY|O_APPEND")),
            ("open", f'open("{PORTLINK_CONF}", O_WRONLY|O_CLOEXEC) = 3<{PORTLINK_CONF}>'),
            ("creat", f'creat("{PORTLINK_CONF}", 0600) = 3<{PORTLINK_CONF}>'),
            ("openat2", f'openat2(AT_FDCWD<{HOME}>, "{PORTLINK_CONF}", {{flags=O_WRONLY|O_CLOEXEC, mode=0, '
                        f'resolve=RESOLVE_NO_SYMLINKS}}, 24) = 3<{PORTLINK_CONF}>'),
            ("openat2 by its folder", f'openat2(5<{CONFIG}>, "portlink.conf", {{flags=O_RDONLY|O_TRUNC, mode=0, '
                                      f'resolve=0}}, 24) = 3<{PORTLINK_CONF}>'),
        ]
        for what, line in ways:
            with self.subTest(what):
                self.assertEqual(self.viewer(line), ["viewer: write $XDG_CONFIG_HOME/pyrelle/portlink.conf"])
        self.assertEqual(self.viewer(openat(PORTLINK_CONF, "O_RDONLY|O_CLOEXEC|O_NOFOLLOW|O_NONBLOCK")), [])

    def test_only_a_partial_file_of_its_own_is_renamed_over_a_file_of_the_inventory(self):
        user = f"{HOME}/pictures/a.sit"
        elsewhere = f"{HOME}/.settings.ini.0badf00d.part"

        def renames(source, target, flags=""):
            source_folder, source_name = os.path.split(source)
            target_folder, target_name = os.path.split(target)
            return [
                ("rename", f'rename("{source}", "{target}") = 0'),
                ("renameat", f'renameat(4<{source_folder}>, "{source_name}", 5<{target_folder}>, "{target_name}") = 0'),
                ("renameat2", f'renameat2(4<{source_folder}>, "{source_name}", 4<{target_folder}>, "{target_name}", '
                              f'RENAME_NOREPLACE) = 0'),
            ]

        cases = [
            ("its partial file", PARTIAL, []),
            # The user's own image, accounted for itself, still replaces no file of the inventory.
            ("the user's file", user, ["viewer: rename-to $XDG_CONFIG_HOME/pyrelle/settings.ini"]),
            ("a partial file of its name in another folder", elsewhere,
             ["viewer: rename-from $HOME/.settings.ini.0badf00d.part",
              "viewer: rename-to $XDG_CONFIG_HOME/pyrelle/settings.ini"]),
            ("the partial file of another file", f"{CONFIG}/.Viewer2.ini.0badf00d.part",
             ["viewer: rename-from $XDG_CONFIG_HOME/pyrelle/.Viewer2.ini.0badf00d.part",
              "viewer: rename-to $XDG_CONFIG_HOME/pyrelle/settings.ini"]),
        ]
        for what, source, findings in cases:
            for call, line in renames(source, SETTINGS):
                with self.subTest(what, call=call):
                    self.assertEqual(self.viewer(line), findings)
        # An exchange moves each over the other: the file of the inventory goes to the user's
        # name, and the user's image over it.
        self.assertEqual(self.viewer(
            f'renameat2(AT_FDCWD<{HOME}>, "{PARTIAL}", AT_FDCWD<{HOME}>, "{SETTINGS}", RENAME_EXCHANGE) = 0',
            f'renameat2(AT_FDCWD<{HOME}>, "{user}", AT_FDCWD<{HOME}>, "{PORTLINK_CONF}", RENAME_EXCHANGE) = 0'),
            ["viewer: rename-from $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: rename-to $XDG_CONFIG_HOME/pyrelle/portlink.conf"])

    def test_only_a_name_of_that_form_is_a_partial_file(self):
        names = [
            (".settings.ini.0badf00d.part", True),
            ("settings.ini.0badf00d.part", False),
            ("x.settings.ini.0badf00d.part", False),
            (".settings.ini.0badf00.part", False),
            (".settings.ini.00badf00d.part", False),
            (".settings.ini.0BADF00D.part", False),
            (".settings.ini.0badf00g.part", False),
            (".settings.ini-0badf00d.part", False),
            (".settings.ini.0badf00d.part.tmp", False),
            (".settings.ini.0badf00d.parts", False),
            (".settings.ini.0badf00d", False),
            ("..0badf00d.part", False),
        ]
        for name, partial in names:
            with self.subTest(name):
                self.assertEqual(self.viewer(openat(f"{CONFIG}/{name}", "O_WRONLY|O_CREAT|O_EXCL")),
                                 [] if partial else [f"viewer: write $XDG_CONFIG_HOME/pyrelle/{name}"])

    def test_options_name_no_files(self):
        work = f"{HOME}/work"
        self.assertEqual(self.findings((210, [
            execve(f"{PROGRAMS}/regcontrol", "-u", "--verbose", "-", "control.so"),
            openat(f"{work}/control.so", folder=work),
            openat(f"{work}/-u", "O_WRONLY|O_CREAT"),
            openat(f"{work}/--verbose", "O_WRONLY|O_CREAT"),
            openat(f"{work}/-", "O_WRONLY|O_CREAT")])),
            ["regcontrol: write $HOME/work/-", "regcontrol: write $HOME/work/--verbose",
             "regcontrol: write $HOME/work/-u"])

    def test_a_library_loaded_or_a_file_only_read_is_never_written_even_where_the_command_line_names_it(self):
        control = f"{HOME}/plugins/Control.so"
        self.assertEqual(self.findings((220, [
            execve(f"{PROGRAMS}/regcontrol", control, f"{PROGRAMS}/palette.dta"),
            openat(control, folder=PROGRAMS),
            openat(f"{PROGRAMS}/Portlink.so"),
            openat(f"{PROGRAMS}/palette.dta"),
            openat(control, "O_RDWR"),
            openat(f"{PROGRAMS}/Portlink.so", "O_WRONLY|O_TRUNC"),
            f'unlink("{PROGRAMS}/palette.dta") = 0',
            openat(f"{HOME}/plugins/.Control.so.0badf00d.part", "O_WRONLY|O_CREAT|O_EXCL")])),
            ["regcontrol: write $HOME/plugins/.Control.so.0badf00d.part",
             "regcontrol: write $HOME/plugins/Control.so",
             "regcontrol: write /opt/pyrelle/bin/Portlink.so",
             "regcontrol: remove /opt/pyrelle/bin/palette.dta"])

    def test_a_file_reached_through_a_processs_own_views_is_judged_where_they_lead(self):
        self.assertEqual(self.viewer(
            openat(PORTLINK_CONF, result=f"4<{PORTLINK_CONF}>"),
            openat("/proc/self/fd/4", "O_WRONLY", f"5<{PORTLINK_CONF}>"),
            f'chdir("{CONFIG}") = 0',
            openat("/proc/self/cwd/stray.ini", "O_WRONLY|O_CREAT", f"6<{CONFIG}/stray.ini>", folder=CONFIG),
            f'openat(AT_FDCWD<{CONFIG}>, "{CONFIG}", O_RDONLY|O_DIRECTORY) = 7<{CONFIG}>',
            f'unlink("/proc/self/fd/7/portlink.conf") = 0',
            f'mkdir("/proc/100/cwd/made", 0700) = 0',
            f'truncate("/dev/fd/4", 0) = 0',
            # The user's image, as the program opened it, is its own through its descriptor.
            openat(f"{HOME}/pictures/a.sit", result=f"8<{HOME}/pictures/a.sit>", folder=CONFIG),
            openat("/proc/thread-self/fd/8", "O_RDWR", f"9<{HOME}/pictures/a.sit>")),
            ["viewer: make-folder $XDG_CONFIG_HOME/pyrelle/made",
             "viewer: remove $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: truncate $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: write $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: write $XDG_CONFIG_HOME/pyrelle/stray.ini"])

    def test_a_name_that_leads_elsewhere_is_judged_where_it_leads(self):
        # The user's image is a link into the config folder: what it leads to is the user's.
        self.assertEqual(self.viewer(
            openat(f"{HOME}/pictures/a.sit", "O_RDWR", f"3<{CONFIG}/a.sit>"),
            openat(f"{HOME}/pictures/b.sit", result=f"4<{HOME}/pictures/b.sit>"),
            openat(f"{HOME}/stray.ini", "O_WRONLY", f"5<{PORTLINK_CONF}>"),
            # A name that is not the user's makes nothing it leads to the user's.
            f'readlink("{HOME}/link", "notes.txt", 1023) = 9',
            openat(f"{HOME}/link", "O_WRONLY", f"6<{HOME}/notes.txt>")),
            ["viewer: write $HOME/notes.txt", "viewer: write $XDG_CONFIG_HOME/pyrelle/portlink.conf"])

    def test_a_relative_path_is_taken_from_the_working_folder_in_force(self):
        # Started in the user's folder of images, the program moves to the config folder (by
        # name, then by descriptor); a thread moves it back for all its threads.
        pictures = f"{HOME}/pictures"
        self.assertEqual(self.findings((700, [
            execve(f"{PROGRAMS}/viewer", "a.sit"),
            openat("a.sit", folder=pictures),
            f'unlink("a.sit") = 0',
            f'chdir("../.config/pyrelle") = 0',
            f'unlink("a.sit") = 0',
            f'rename("settings.ini", "portlink.conf") = 0',
            f'openat(AT_FDCWD<{HOME}>, "{pictures}", O_RDONLY|O_DIRECTORY) = 3<{pictures}>',
            f'fchdir(3<{pictures}>) = 0',
            f'truncate("a.sit", 0) = 0',
            f'chdir("/nowhere") = -1 ENOENT (No such file or directory)',
            f'unlink("b.sit") = 0',
            f'fchdir(5<{CONFIG}>) = 0',
            "clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_THREAD}, 88) = 701"]),
            (701, [f'chdir("{pictures}") = 0']),
            (700, [f'mkdir("made", 0700) = 0']),
            (701, [f'creat("{pictures}/../.config/pyrelle/portlink.conf", 0600) = -1 EACCES (Permission denied)'])),
            ["viewer: remove $HOME/pictures/b.sit",
             "viewer: make-folder $HOME/pictures/made",
             "viewer: remove $XDG_CONFIG_HOME/pyrelle/a.sit",
             "viewer: rename-to $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "viewer: write $XDG_CONFIG_HOME/pyrelle/portlink.conf"])

    def test_a_process_that_a_program_started_is_held_to_its_rule(self):
        # Through the shell, and by the shell's own child, whose command line names no user's file.
        self.assertEqual(self.findings(
            (100, [execve(f"{PROGRAMS}/viewer", f"{HOME}/pictures/a.sit"),
                   "vfork( <unfinished ...>"]),
            (101, [execve("/bin/sh", "-c", f"cp {HOME}/pictures/a.sit {PORTLINK_CONF}; echo > .profile"),
                   "clone(child_stack=NULL, flags=CLONE_CHILD_CLEARTID|SIGCHLD <unfinished ...>"]),
            (100, ["<... vfork resumed>) = 101"]),
            (102, [execve("/bin/cp", f"{HOME}/pictures/a.sit", PORTLINK_CONF),
                   openat(f"{HOME}/pictures/a.sit", result=f"3<{HOME}/pictures/a.sit>"),
                   openat(PORTLINK_CONF, "O_WRONLY|O_TRUNC", f"4<{PORTLINK_CONF}>")]),
            (101, ["<... clone resumed>) = 102",
                   openat(".profile", "O_WRONLY|O_CREAT|O_TRUNC", f"3<{HOME}/.profile>"),
                   openat(f"{HOME}/pictures/a.sit")])),
            ["cp (started by viewer): write $XDG_CONFIG_HOME/pyrelle/portlink.conf",
             "sh (started by viewer): write $HOME/.profile"])
        # A thread that runs another program ends its call as the process's first thread.
        shell = execve("/bin/sh", "-c", "echo > .profile")
        self.assertEqual(self.findings(
            (110, [execve(f"{PROGRAMS}/viewer"),
                   "clone3({flags=CLONE_VM|CLONE_FS|CLONE_FILES|CLONE_THREAD}, 88) = 111"]),
            (111, [shell.replace(") = 0", " <unfinished ...>")]),
            (110, ["<... execve resumed>) = 0", openat(".profile", "O_WRONLY|O_CREAT", f"3<{HOME}/.profile>")])),
            ["sh (started by viewer): write $HOME/.profile"])

    def test_a_socket_bound_to_a_name_is_a_special_file_made(self):
        self.assertEqual(self.viewer(
            openat(f"{HOME}/pictures/a.sit"),
            f'bind(3<socket:[101]>, {{sa_family=AF_UNIX, sun_path="{HOME}/.viewer-socket"}}, 110) = 0',
            f'bind(4<socket:[102]>, {{sa_family=AF_UNIX, sun_path="pictures/a.sit"}}, 110) = 0',
            f'bind(5<socket:[103]>, {{sa_family=AF_UNIX, sun_path="/tmp/pyrelle-Ab12Cd/socket"}}, 110) = 0',
            'bind(6<socket:[104]>, {sa_family=AF_UNIX, sun_path=@"pyrelle-viewer"}, 17) = 0',
            'bind(7<socket:[105]>, {sa_family=AF_INET, sin_port=htons(0), sin_addr=inet_addr("127.0.0.1")}, 16) = 0'),
            ["viewer: make-node $HOME/.viewer-socket", "viewer: make-node $HOME/pictures/a.sit",
             "viewer: make-node $TMPDIR/pyrelle-Ab12Cd/socket"])

    def test_what_the_desktop_keeps_is_left_out_for_reads_only(self):
        # The runtime folder, made by the libraries where it is missing, is left out as made.
        runtime = f"{HOME}/runtime"
        environment = {"HOME": HOME, "XDG_CACHE_HOME": f"{HOME}/cache", "XDG_RUNTIME_DIR": runtime, "TMPDIR": "/tmp"}
        self.assertEqual(self.findings((310, [
            execve(f"{PROGRAMS}/focalis", environment=environment),
            f'mkdir("{runtime}", 0700) = -1 EEXIST (File exists)',
            openat(f"{runtime}/bus"),
            openat(f"{runtime}/focalis.lock", "O_RDWR|O_CREAT"),
            f'bind(3<socket:[101]>, {{sa_family=AF_UNIX, sun_path="{runtime}/focalis"}}, 110) = 0',
            openat(f"{HOME}/cache/fontconfig/0123-le64.cache-8"),
            openat(f"{HOME}/cache/fontconfig/0123-le64.cache-8", "O_RDWR|O_CREAT"),
            openat(f"{HOME}/.Xauthority", "O_WRONLY|O_TRUNC"),
            f'unlink("{HOME}/.XCompose") = 0',
            f'mkdir("{HOME}/.icons", 0700) = 0',
            f'rename("{HOME}/.fonts.conf", "{HOME}/fonts.old") = 0',
            openat(f"{HOME}/.Xdefaults-host", "O_WRONLY|O_APPEND")])),
            ["focalis: remove $HOME/.XCompose",
             "focalis: write $HOME/.Xauthority",
             "focalis: write $HOME/.Xdefaults-host",
             "focalis: rename-from $HOME/.fonts.conf",
             "focalis: make-folder $HOME/.icons",
             "focalis: write $HOME/cache/fontconfig/0123-le64.cache-8",
             "focalis: rename-to $HOME/fonts.old",
             "focalis: make-node $HOME/runtime/focalis",
             "focalis: write $HOME/runtime/focalis.lock"])

    def test_a_write_made_relative_to_its_folders_descriptor_is_judged_in_that_folder(self):
        # The whole write of a file of the inventory and of a tool's output, each in the folder
        # it opened once; what else is made there is found by the folder the descriptor shows.
        work = f"{HOME}/work"
        self.assertEqual(self.findings((230, [
            execve(f"{PROGRAMS}/sitwriter", "s/dd/x.sit"),
            f'openat(AT_FDCWD<{work}>, "s", O_RDONLY|O_DIRECTORY) = -1 ENOENT (No such file or directory)',
            f'mkdirat(AT_FDCWD<{work}>, "s", 0777) = 0',
            f'openat(AT_FDCWD<{work}>, "s", O_RDONLY|O_NOFOLLOW|O_DIRECTORY) = 3<{work}/s>',
            f'mkdirat(3<{work}/s>, "dd", 0777) = 0',
            f'openat(3<{work}/s>, "dd", O_RDONLY|O_NOFOLLOW|O_DIRECTORY) = 4<{work}/s/dd>',
            f'openat(4<{work}/s/dd>, ".x.sit.0badf00d.part", O_WRONLY|O_CREAT|O_EXCL, 0666) = '
            f'5<{work}/s/dd/.x.sit.0badf00d.part>',
            f'renameat(4<{work}/s/dd>, ".x.sit.0badf00d.part", 4<{work}/s/dd>, "x.sit") = 0',
            f'unlinkat(4<{work}/s/dd>, ".x.sit.1badf00d.part", 0) = 0',
            f'mkdirat(4<{work}/s/dd>, "other", 0777) = 0',
            f'openat(4<{work}/s/dd>, "y.sit", O_WRONLY|O_CREAT, 0666) = 6<{work}/s/dd/y.sit>',
            f'openat(AT_FDCWD<{work}>, "{CONFIG}", O_RDONLY|O_DIRECTORY) = 7<{CONFIG}>',
            f'openat(7<{CONFIG}>, ".settings.ini.0badf00d.part", O_WRONLY|O_CREAT|O_EXCL, 0600) = 8<{PARTIAL}>',
            f'renameat2(7<{CONFIG}>, ".settings.ini.0badf00d.part", 7<{CONFIG}>, "settings.ini", 0) = 0',
            f'unlinkat(7<{CONFIG}>, "portlink.conf", 0) = 0'])),
            ["sitwriter: make-folder $HOME/work/s/dd/other",
             "sitwriter: write $HOME/work/s/dd/y.sit",
             "sitwriter: remove $XDG_CONFIG_HOME/pyrelle/portlink.conf"])

if __name__ == "__main__":
    unittest.main()
