"""The system tracer's record of a run: every path that a process opened, created, renamed,
linked, followed as a link, made as a folder, a special file or a bound socket, cut short or
removed, with the program that did it (its executable, command line, environment, the folder
it started in and the program that started it).

The record is strace's, one file for every process it follows (-f), in the order the calls
happened, so that what one process or thread changes (its working folder, its descriptors)
holds for the calls after it, whichever thread makes them. Descriptors are resolved to paths
(-y), environments are whole (-v) and bytes beyond ASCII in hexadecimal (-x).

A path is judged where it really leads: an open that succeeded by the path that the tracer
shows for the descriptor it made; any other call by its path taken from the working folder
in force, and through /proc's views of a process's working folder and descriptors."""

import os
import re
from dataclasses import dataclass, field

# What the tracer watches: every way to reach, make, cut short or remove a file by its name (or
# by a descriptor opened by name), the births of processes and what moves their working folder
# or copies their descriptors. Where a link leads is read too, so that a file reached through a
# named link is known.
TRACED_CALLS = ("open", "openat", "openat2", "creat", "rename", "renameat", "renameat2", "mkdir", "mkdirat",
                "mknod", "mknodat", "bind", "truncate", "ftruncate", "unlink", "unlinkat", "rmdir",
                "link", "linkat", "symlink", "symlinkat", "readlink", "readlinkat", "execve", "clone", "clone3", "fork",
                "vfork", "chdir", "fchdir", "dup", "dup2", "dup3")


def tracer_command(record):
    """The tracer's command line, to be followed by the command it runs."""
    return ["strace", "-f", "-qq", "-y", "-v", "-x", "-s", "65536", "--seccomp-bpf", "-e", "signal=none",
            "-e", "trace=" + ",".join(TRACED_CALLS), "-o", record]


@dataclass(eq=False)
class Program:
    executable: str = ""
    arguments: list = field(default_factory=list)
    environment: dict = field(default_factory=dict)
    folder: str = ""  # the working folder it started in
    started_by: "Program | None" = None  # the program of the process that ran it, if it was traced


@dataclass(eq=False)
class _Folder:
    """A working folder, shared by the threads that share it."""
    path: str = ""


@dataclass(eq=False)
class Process:
    pid: int
    parent: int = 0
    # Each program the process ran, in order; before the first, it runs its parent's.
    programs: list = field(default_factory=list)
    programs_of_parent: int = 0  # how many programs its parent had run when it was born
    folder: _Folder = field(default_factory=_Folder)  # its working folder, as its calls show it
    descriptors: dict = field(default_factory=dict)  # number: path, as the tracer last showed it


@dataclass
class Access:
    program: Program
    # "read", "write" (an open that may write or create), "folder" (a folder opened to read its
    # names), "make-folder", "make-node" (a FIFO, device or socket made by mknod or bound to a
    # name), "truncate", "remove", "remove-folder", "rename-from", "rename-to", "link" (a name
    # given to a file or made as a symbolic link), "follow" (a symbolic link read for where it
    # leads, or a name that an open found to lead elsewhere)
    kind: str
    path: str
    succeeded: bool
    leads_to: str = ""  # where a name that was followed leads
    source: str = ""  # what a rename-to moved over path


O_WRITING = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")


def _unescape(text):
    """A string as the tracer quotes it (C escapes, -x hexadecimal), as the file system's bytes."""
    out = bytearray()
    index = 0
    simple = {"n": 10, "t": 9, "r": 13, "v": 11, "f": 12, "\"": 34, "\\": 92}
    while index < len(text):
        char = text[index]
        if char != "\\":
            out += char.encode()
            index += 1
            continue
        code = text[index + 1]
        if code == "x":
            out.append(int(text[index + 2:index + 4], 16))
            index += 4
        elif code in simple:
            out.append(simple[code])
            index += 2
        else:
            digits = re.match(r"[0-7]{1,3}", text[index + 1:]).group(0)
            out.append(int(digits, 8))
            index += 1 + len(digits)
    return os.fsdecode(bytes(out))


def _split_call(text):
    """'name(arguments) = result' as the name, the top-level arguments and the result text."""
    name, _, rest = text.partition("(")
    arguments, depth, current, index = [], 0, "", 0
    while index < len(rest):
        char = rest[index]
        if char == "\"":
            end = index + 1
            while rest[end] != "\"":
                end += 2 if rest[end] == "\\" else 1
            current += rest[index:end + 1]
            index = end + 1
            continue
        if char in "[{(":
            depth += 1
        elif char in "]})":
            if depth == 0:
                if current.strip():
                    arguments.append(current.strip())
                return name, arguments, rest[index + 1:]
            depth -= 1
        elif char == "," and depth == 0:
            arguments.append(current.strip())
            current = ""
            index += 1
            continue
        current += char
        index += 1
    return name, arguments, ""


STRING = re.compile(r'"((?:[^"\\]|\\.)*)"')


def _string(argument):
    found = STRING.match(argument)
    return _unescape(found.group(1)) if found else None


def _strings(array):
    return [_unescape(each) for each in STRING.findall(array)]


_SHOWN_DESCRIPTOR = re.compile(r"(\d+)<(.*)>$")


def _descriptor_path(argument):
    """The path that -y shows for a descriptor or AT_FDCWD ("AT_FDCWD</home/user>")."""
    found = re.search(r"<(.*)>$", argument)
    return _unescape(found.group(1)) if found else None


def _result(text):
    """The call's result, and the path -y shows for it when it is a descriptor."""
    found = re.match(r"\s*=\s*(-?\d+)(?:<(.*)>)?", text)
    if not found:
        return None, None
    return int(found.group(1)), _unescape(found.group(2)) if found.group(2) is not None else None


# A process's working folder or one of its descriptors, as /proc shows them.
_PROCESS_VIEW = re.compile(r"/proc/(self|thread-self|\d+)(?:/task/\d+)?/(?:cwd|fd/(\d+))(?=/|$)|/dev/fd/(\d+)(?=/|$)")


# The calls that make, cut short, remove or link the one path they name: the kind of access
# and where the path is among the arguments, by itself or as a folder's descriptor and a name
# in it (the "at" calls).
_NAMING_CALLS = {"mkdir": ("make-folder", 0), "mknod": ("make-node", 0), "truncate": ("truncate", 0),
                 "unlink": ("remove", 0), "rmdir": ("remove-folder", 0), "link": ("link", 1),
                 "symlink": ("link", 1)}
_NAMING_AT_CALLS = {"mkdirat": ("make-folder", 0), "mknodat": ("make-node", 0), "linkat": ("link", 2),
                    "symlinkat": ("link", 1)}

# A line of a call that another process's call interrupted, and the line that completes it.
_UNFINISHED = " <unfinished ...>"
_RESUMED = re.compile(r"<\.\.\. ([a-z_0-9]+) resumed>(.*)$")


class _Reader:
    def __init__(self, folder):
        self.processes = {}
        self.accesses = []
        self.unfinished = {}
        self.folder = folder
        self.started = []  # each program with where its starter is found: (program, pid, programs before)

    def process(self, pid):
        if pid not in self.processes:
            self.processes[pid] = Process(pid, folder=_Folder(self.folder if not self.processes else ""))
        return self.processes[pid]

    def read_line(self, line):
        pid, _, text = line.rstrip("\n").partition(" ")
        if not pid.isdigit():
            return
        pid = int(pid)
        text = text.lstrip()
        if text.endswith(_UNFINISHED):
            self.unfinished[pid] = text[:-len(_UNFINISHED)]
            return
        resumed = _RESUMED.match(text)
        if resumed:
            call = resumed.group(1) + "("
            # A thread other than the first that runs a program ends its call as the first.
            started = [other for other, start in self.unfinished.items() if start.startswith(call)]
            caller = started[0] if pid not in started and call == "execve(" and len(started) == 1 else pid
            start = self.unfinished.pop(caller, None)
            if start is None or not start.startswith(call):
                return
            text = start + resumed.group(2)
        self.read_call(pid, text)

    def read_call(self, pid, text):
        if not re.match(r"[a-z_0-9]+\(", text):
            return
        name, arguments, result_text = _split_call(text)
        result, shown = _result(result_text)
        succeeded = result is not None and result >= 0
        me = self.process(pid)
        self._learn_descriptors(me, arguments, result, shown)
        handler = getattr(self, "_" + name, None)
        if handler:
            handler(me, arguments, result, succeeded, shown)
        elif name in _NAMING_CALLS:
            kind, at = _NAMING_CALLS[name]
            self._add(me, kind, self._path(me, _string(arguments[at])), succeeded)
        elif name in _NAMING_AT_CALLS:
            kind, at = _NAMING_AT_CALLS[name]
            self._add(me, kind, self._at(me, arguments[at], arguments[at + 1]), succeeded)

    @staticmethod
    def _learn_descriptors(me, arguments, result, shown):
        for argument in arguments:
            found = _SHOWN_DESCRIPTOR.match(argument)
            if found:
                me.descriptors[int(found.group(1))] = _unescape(found.group(2))
        if shown is not None and result is not None and result >= 0:
            me.descriptors[result] = shown

    def _add(self, me, kind, path, succeeded, leads_to="", source=""):
        if path:
            self.accesses.append(_PendingAccess(me.pid, len(me.programs), kind, path, succeeded, leads_to, source))

    def _path(self, me, name, folder=None):
        """Where a path that a call names lies: taken from folder (the working folder unless
        given), and through /proc's views of a process's working folder and descriptors."""
        if name is None:
            return None
        folder = me.folder.path if folder is None else folder
        path = name if os.path.isabs(name) or not folder else os.path.join(folder, name)
        view = _PROCESS_VIEW.match(path)
        if view:
            number, descriptor = view.group(1), view.group(2) or view.group(3)
            owner = me if number in (None, "self", "thread-self") else self.processes.get(int(number))
            seen = owner and (owner.descriptors.get(int(descriptor)) if descriptor else owner.folder.path)
            if seen:
                path = seen + path[view.end():]
        return os.path.normpath(path)

    def _at(self, me, descriptor, name):
        folder = _descriptor_path(descriptor)
        if descriptor.startswith("AT_FDCWD") and folder:
            me.folder.path = folder
            # The loader's first look shows where the program started.
            if me.programs and not me.programs[-1].folder:
                me.programs[-1].folder = folder
        if descriptor.startswith("AT_FDCWD") and not folder:
            folder = me.folder.path
        elif not folder and descriptor.isdigit():
            folder = me.descriptors.get(int(descriptor))
        return self._path(me, _string(name), folder or "")

    def _opened(self, me, written, flags, succeeded, shown):
        if "O_TMPFILE" in flags:
            return  # a file without a name; a link names it, if anything does
        if "O_DIRECTORY" in flags and not any(flag in flags for flag in O_WRITING):
            kind = "folder"
        else:
            kind = "write" if any(flag in flags for flag in O_WRITING) else "read"
        # The descriptor shows the file that was opened, wherever the name led.
        path = written
        if succeeded and shown and shown.startswith("/"):
            path = os.path.normpath(shown.removesuffix(" (deleted)"))
        if written and path != written:
            self._add(me, "follow", written, succeeded, path)
        self._add(me, kind, path, succeeded)

    def _open(self, me, arguments, _result, succeeded, shown):
        self._opened(me, self._path(me, _string(arguments[0])), arguments[1], succeeded, shown)

    def _openat(self, me, arguments, _result, succeeded, shown):
        self._opened(me, self._at(me, arguments[0], arguments[1]), arguments[2], succeeded, shown)

    _openat2 = _openat

    def _creat(self, me, arguments, _result, succeeded, shown):
        self._opened(me, self._path(me, _string(arguments[0])), "O_CREAT|O_WRONLY|O_TRUNC", succeeded, shown)

    def _renamed(self, me, source, target, flags, succeeded):
        self._add(me, "rename-from", source, succeeded)
        self._add(me, "rename-to", target, succeeded, source=source)
        # An exchange moves each file over the other.
        if "RENAME_EXCHANGE" in flags:
            self._add(me, "rename-from", target, succeeded)
            self._add(me, "rename-to", source, succeeded, source=target)

    def _rename(self, me, arguments, _result, succeeded, _shown):
        self._renamed(me, self._path(me, _string(arguments[0])), self._path(me, _string(arguments[1])), "",
                      succeeded)

    def _renameat(self, me, arguments, _result, succeeded, _shown):
        self._renamed(me, self._at(me, arguments[0], arguments[1]), self._at(me, arguments[2], arguments[3]),
                      arguments[4] if len(arguments) > 4 else "", succeeded)

    _renameat2 = _renameat

    def _ftruncate(self, me, arguments, _result, succeeded, _shown):
        self._add(me, "truncate", _descriptor_path(arguments[0]), succeeded)

    def _unlinkat(self, me, arguments, _result, succeeded, _shown):
        kind = "remove-folder" if "AT_REMOVEDIR" in arguments[2] else "remove"
        self._add(me, kind, self._at(me, arguments[0], arguments[1]), succeeded)

    def _bind(self, me, arguments, _result, succeeded, _shown):
        # A socket bound to a name is made in its folder; an abstract one ("@") has no file.
        found = re.search(r'sun_path=("(?:[^"\\]|\\.)*")', arguments[1]) if len(arguments) > 1 else None
        if found:
            self._add(me, "make-node", self._path(me, _string(found.group(1))), succeeded)

    def _followed(self, me, path, target, succeeded):
        if succeeded and path:
            self._add(me, "follow", path, succeeded, os.path.normpath(os.path.join(os.path.dirname(path),
                                                                                    _string(target))))

    def _readlink(self, me, arguments, _result, succeeded, _shown):
        self._followed(me, self._path(me, _string(arguments[0])), arguments[1], succeeded)

    def _readlinkat(self, me, arguments, _result, succeeded, _shown):
        self._followed(me, self._at(me, arguments[0], arguments[1]), arguments[2], succeeded)

    def _chdir(self, me, arguments, _result, succeeded, _shown):
        if succeeded:
            me.folder.path = self._path(me, _string(arguments[0]))

    def _fchdir(self, me, arguments, _result, succeeded, _shown):
        if succeeded and _descriptor_path(arguments[0]):
            me.folder.path = _descriptor_path(arguments[0])

    def _execve(self, me, arguments, _result, succeeded, _shown):
        if not succeeded:
            return
        environment = dict(entry.split("=", 1) for entry in _strings(arguments[2]) if "=" in entry)
        program = Program(self._path(me, _string(arguments[0])), _strings(arguments[1]), environment,
                          me.folder.path)
        self.started.append((program, me.pid, len(me.programs)))
        me.programs.append(program)

    def _clone(self, me, arguments, result, succeeded, _shown):
        if not succeeded or not result:
            return
        flags = " ".join(arguments)
        child = self.process(result)
        child.parent = me.pid
        child.programs_of_parent = len(me.programs)
        # Threads share the working folder and the descriptors; a process starts with copies.
        # What a child showed before its birth was known is newer than what it was born with.
        if re.search(r"\bCLONE_FS\b", flags):
            me.folder.path = child.folder.path or me.folder.path
            child.folder = me.folder
        elif not child.folder.path:
            child.folder.path = me.folder.path
        if re.search(r"\bCLONE_FILES\b", flags):
            me.descriptors.update(child.descriptors)
            child.descriptors = me.descriptors
        else:
            child.descriptors = {**me.descriptors, **child.descriptors}

    _clone3 = _clone
    _fork = _clone
    _vfork = _clone


@dataclass
class _PendingAccess:
    pid: int
    programs_before: int
    kind: str
    path: str
    succeeded: bool
    leads_to: str
    source: str


def read_record(record, folder=""):
    """Every access of the record, with the program that made it; folder is where the traced
    command started."""
    reader = _Reader(folder)
    with open(record, encoding="utf-8", errors="surrogateescape") as lines:
        for line in lines:
            reader.read_line(line)
    # A child's first calls may come before its birth is known: the programs are known only now.
    processes = reader.processes

    def program_of(pid, programs_before, seen=()):
        process = processes.get(pid)
        if process is None or pid in seen:
            return None
        if programs_before > 0:
            return process.programs[programs_before - 1]
        return program_of(process.parent, process.programs_of_parent, seen + (pid,))

    for program, pid, programs_before in reader.started:
        program.started_by = program_of(pid, programs_before)
    return [Access(program_of(each.pid, each.programs_before) or Program(), each.kind, each.path, each.succeeded,
                   each.leads_to, each.source)
            for each in reader.accesses]
