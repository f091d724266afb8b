"""The file rule over a traced run: every path that one of the suite's programs or tools
reached under its home, config home, temporary folder or a program folder is either a file
of the suite's inventory (common/SuiteFiles.h) at its place or a user's file; anything else
is a finding.

A file of the inventory accounts only for what its use allows: one that is only ever read (or
loaded) is never opened to write, cut short, renamed, linked or removed, not even where the
command line names it; one that is saved is replaced only by its own whole write, the partial
file beside it renamed over it. Nothing the suite keeps is a FIFO, a device or a socket: a
special file made or a socket bound in a checked folder is always a finding.

A user's file is one that the process's command line names (a path of its arguments, and
what lies below it; beside a named file, the other files of its folder to read), the camera
device that PORTLINK_DEVICE names, or a path that the run itself names to the check; and
what a link among them leads to, also a link that is a folder on a named path's way (the path
goes on where it leads). A named path's folders are the user's to reach and make. A partial
file of a whole write, made, renamed or removed, is its target's.

A process that a program of the suite started (through the shell, or any other) is held to
the rule as that program, with its folders and its user's files.

Left out by rule, wherever they lie: a folder opened to read its names (it can neither hang
a reader nor be written over), and the reads of what the system's libraries keep for the
whole desktop in a home: the font system's folders and caches, the display's resources, key,
compose table and cursor themes, and the session's runtime folder with the display's and
buses' sockets; a write there is judged as any other, but for the runtime folder itself, which
the libraries make where it is missing. Outside the checked folders lie the system's folders,
/proc, /sys and /dev, left out too.
"""

import os
import re
from dataclasses import dataclass


@dataclass(frozen=True)
class InventoryFile:
    id: str
    name: str
    place: str  # config, beside-program, program-folder, private-temp, named
    use: str
    longest: int
    used_by: str


@dataclass
class Inventory:
    files: list
    config_folder: str
    private_temp_prefix: str
    shared_data_folder: str

    @staticmethod
    def parse(text):
        files, folders = [], {}
        for line in text.splitlines():
            fields = line.split("\t")
            if fields[0] == "folder":
                folders[fields[1]] = fields[2]
            elif fields[0] == "file":
                files.append(InventoryFile(fields[1], fields[2], fields[3], fields[4], int(fields[5]), fields[6]))
        return Inventory(files, folders["config"], folders["private-temp"], folders["shared-data"])


@dataclass(frozen=True)
class Finding:
    program: str
    kind: str
    path: str  # with the process's own folders written as $HOME, $XDG_CONFIG_HOME, $TMPDIR

    def __str__(self):
        return f"{self.program}: {self.kind} {self.path}"


# The uses of a file of the inventory that allow nothing but a read of it.
_ONLY_READ = ("read", "load")


def _within(path, folder):
    return bool(folder) and (path == folder or path.startswith(folder.rstrip("/") + "/"))


class _Places:
    """The folders of one program as its environment and its command line give them."""

    def __init__(self, program, inventory, program_folders, named):
        environment = program.environment
        self.program = program
        self.home = environment.get("HOME", "")
        self.config_home = _absolute(environment.get("XDG_CONFIG_HOME")) or _under(self.home, ".config")
        self.data_home = _absolute(environment.get("XDG_DATA_HOME")) or _under(self.home, ".local/share")
        self.cache_home = _absolute(environment.get("XDG_CACHE_HOME")) or _under(self.home, ".cache")
        self.temp = os.path.normpath(environment.get("TMPDIR") or "/tmp")
        self.runtime = _absolute(environment.get("XDG_RUNTIME_DIR"))
        self.program_folders = [os.path.normpath(folder) for folder in program_folders]
        self.own_folder = os.path.dirname(program.executable)
        self.config = _under(self.config_home, inventory.config_folder)
        self.inventory = inventory
        self.named = [os.path.normpath(path) for path in named]
        self.named += _named_by_command_line(program)
        if environment.get("PORTLINK_DEVICE"):
            self.named.append(os.path.normpath(environment["PORTLINK_DEVICE"]))

    def checked(self, path):
        return any(_within(path, root) for root in (self.home, self.config_home, self.temp, *self.program_folders))

    def left_out(self, kind, path):
        """Whether the rule leaves the access out: a read of what the desktop keeps, or the
        session's runtime folder made where it is missing, as the system's libraries make it."""
        if kind == "make-folder" and path == self.runtime:
            return True
        if kind != "read":
            return False
        home = self.home
        desktop = [
            # The font system's folders and caches.
            _under(self.data_home, "fonts"), _under(home, ".fonts"), _under(home, ".fonts.conf"),
            _under(home, ".fonts.conf.d"), _under(home, ".fontconfig"), _under(self.config_home, "fontconfig"),
            _under(self.cache_home, "fontconfig"),
            # The display's resources, key, compose table and cursor themes.
            _under(home, ".Xresources"), _under(home, ".Xauthority"), _under(home, ".XCompose"),
            _under(home, ".icons"), _under(self.data_home, "icons"),
            # The session's runtime folder: the display's and the buses' sockets.
            self.runtime,
        ]
        if any(_within(path, folder) for folder in desktop):
            return True
        # libX11 reads the resources of the display's host beside the home's own.
        return os.path.dirname(path) == home and os.path.basename(path).startswith(".Xdefaults")

    def in_inventory(self, kind, path):
        if path == self.config:
            return kind in ("make-folder", "read")
        return any(kind == "read" or file.use not in _ONLY_READ for file in self._inventory_files_at(path))

    def only_read(self, path):
        """Whether path is a file of the inventory that its use allows only to be read."""
        return any(file.use in _ONLY_READ for file in self._inventory_files_at(path))

    def in_private_temp(self, path):
        return _within(path, self._private_temp_folder(path))

    def _inventory_files_at(self, path):
        """The files of the inventory that path is, at their places."""
        name = os.path.basename(path)
        folder = os.path.dirname(path)
        beside_program = (self.own_folder,
                          os.path.normpath(os.path.join(self.own_folder, self.inventory.shared_data_folder)))
        for file in self.inventory.files:
            if file.name != name:
                continue
            if (file.place == "config" and folder == self.config
                    or file.place == "beside-program" and folder in beside_program
                    or file.place == "program-folder" and folder in (self.own_folder, self.config)
                    # A library that the registration names is found by its own name, wherever it lies.
                    or file.place == "named" and file.use == "load"):
                yield file

    def _private_temp_folder(self, path):
        """The private working folder that path lies in, or None."""
        relative = os.path.relpath(path, self.temp)
        first = relative.split("/")[0]
        prefix = self.inventory.private_temp_prefix
        if first.startswith(prefix) and re.fullmatch(r"[A-Za-z0-9]{6}", first[len(prefix):]):
            return os.path.join(self.temp, first)
        return None

    def users(self, kind, path, files_opened):
        for named in self.named:
            if _within(path, named):
                return True
            # A named file's folders are reached (a link among them opened to be read) and made
            # as its write needs them.
            if kind in ("make-folder", "read") and _within(named, path):
                return True
            # The other files of a named file's folder are the user's to read (the images beside
            # the one opened); a file written beside it is the user's only as the partial
            # file of its write.
            if kind == "read" and named in files_opened and os.path.dirname(path) == os.path.dirname(named):
                return True
        return False

    def shown(self, path):
        """path with the process's own folders named as its environment names them."""
        for variable, folder in (("$XDG_CONFIG_HOME", self.config_home), ("$HOME", self.home),
                                 ("$TMPDIR", self.temp)):
            if _within(path, folder):
                return variable + path[len(folder.rstrip("/")):]
        return path


_PARTIAL_FILE = re.compile(r"\.(.+)\.[0-9a-f]{8}\.part")


def _target_of_partial(path):
    """The file that path is the partial file of, or None."""
    partial = _PARTIAL_FILE.fullmatch(os.path.basename(path))
    return os.path.join(os.path.dirname(path), partial[1]) if partial else None


def _absolute(path):
    return os.path.normpath(path) if path and os.path.isabs(path) else ""


def _under(folder, name):
    return os.path.normpath(os.path.join(folder, name)) if folder else ""


def _named_by_command_line(program):
    """The paths that the program's arguments name: every argument that is no option ("--"
    ends the options), taken from the working folder the program started in."""
    named, options = [], True
    for argument in program.arguments[1:]:
        if options and argument == "--":
            options = False
        elif argument and not (options and argument.startswith("-")):
            named.append(os.path.normpath(os.path.join(program.folder, argument)))
    return named


@dataclass
class Verdict:
    findings: list
    judged: int  # how many accesses of the suite's programs were held to the rule


def _of_the_suite(program, program_folders):
    """The program of a program folder that program is, or that started it; None if none did."""
    seen = set()
    while program is not None and id(program) not in seen:
        if any(_within(os.path.normpath(program.executable), folder) for folder in program_folders):
            return program
        seen.add(id(program))
        program = program.started_by
    return None


def _shown_program(program, suite_program):
    name = os.path.basename(program.executable)
    if program is suite_program:
        return name
    return f"{name} (started by {os.path.basename(suite_program.executable)})"


def judge(accesses, inventory, program_folders, named=()):
    """The verdict on a run: every path that a program of the suite (or a process that one
    started) reached that neither the inventory nor the user accounts for, and how many
    accesses were judged."""
    program_folders = [os.path.normpath(folder) for folder in program_folders]
    suite_programs = {}
    for each in accesses:
        suite_programs.setdefault(id(each.program), _of_the_suite(each.program, program_folders))
    suite = [each for each in accesses if suite_programs[id(each.program)] is not None]
    # A program and the processes it started share its folders and its user's files.
    places = {}
    for each in suite:
        suite_program = suite_programs[id(each.program)]
        if id(suite_program) not in places:
            places[id(suite_program)] = _Places(suite_program, inventory, program_folders, named)
        places[id(each.program)] = places[id(suite_program)]
    files_opened = {}
    for each in suite:
        place = places[id(each.program)]
        if each.kind not in ("folder", "follow"):
            files_opened.setdefault(id(place), set()).add(each.path)
        # What a link among the user's files leads to is the user's too, and so is a named file
        # that an open found elsewhere; a link that is a folder on a named path's way takes the
        # rest of that path on where it leads.
        if each.kind == "follow" and each.succeeded:
            for named in list(place.named):
                if _within(each.path, named):
                    files_opened.setdefault(id(place), set()).add(each.path)
                    led = each.leads_to
                elif _within(named, each.path):
                    led = os.path.normpath(os.path.join(each.leads_to, os.path.relpath(named, each.path)))
                else:
                    continue
                if led not in place.named:
                    place.named.append(led)

    def accounted(place, kind, path, source=None):
        if kind == "make-node":
            return False
        # A file only ever read stays as it is, whoever names it.
        if kind != "read" and place.only_read(path):
            return False
        if place.users(kind, path, files_opened.get(id(place), set())) or place.in_private_temp(path):
            return True
        if place.in_inventory(kind, path):
            # A file of the inventory is replaced only by its own whole write.
            return kind != "rename-to" or source is None or _target_of_partial(source) == path
        # The partial file of a whole write is its target's, whether or not the write got as
        # far as the rename (a refused or failed write leaves none behind).
        target = _target_of_partial(path)
        return bool(target) and accounted(place, "rename-to", target)

    findings, judged = set(), 0
    for each in suite:
        place = places[id(each.program)]
        if each.kind in ("folder", "follow") or not place.checked(each.path) or place.left_out(each.kind, each.path):
            continue
        judged += 1
        if not accounted(place, each.kind, each.path, each.source or None):
            program = _shown_program(each.program, suite_programs[id(each.program)])
            findings.add(Finding(program, each.kind, place.shown(each.path)))
    return Verdict(sorted(findings, key=lambda finding: (finding.program, finding.path, finding.kind)), judged)
