"""The system tracer's record of a run: every path that a process opened, created, renamed,
linked, followed as a link, made as a folder or a special file, cut short or removed, with the
program that did it (its executable, command line, environment and the folder it started in).

The record is strace's, one file a process (-ff), with descriptors resolved to paths (-y),
environments in full (-v) and bytes beyond ASCII in hexadecimal (-x)."""

import os
import re
from dataclasses import dataclass, field

# What the tracer watches: every way to reach, make, cut short or remove a file by its name (or
# by a descriptor opened by name), and the births of processes. Where a link leads is read too,
# so that a file reached through a named link is known.
TRACED_CALLS = ("open", "openat", "openat2", "creat", "rename", "renameat", "renameat2", "mkdir", "mkdirat",
                "mknod", "mknodat", "truncate", "ftruncate", "unlink", "unlinkat", "rmdir",
                "link", "linkat", "symlink", "symlinkat", "readlink", "readlinkat", "execve", "clone", "clone3", "fork",
                "vfork")


def tracer_command(record_prefix):
    """The tracer's command line, to be followed by the command it runs."""
    return ["strace", "-ff", "-qq", "-y", "-v", "-x", "-s", "65536", "--seccomp-bpf", "-e", "signal=none",
            "-e", "trace=" + ",".join(TRACED_CALLS), "-o", record_prefix]


@dataclass
class Program:
    executable: str = ""
    arguments: list = field(default_factory=list)
    environment: dict = field(default_factory=dict)
    folder: str = ""  # the working folder it started in


@dataclass
class Process:
    pid: int
    parent: int = 0
    # Each program the process ran, in order; before the first, it runs its parent's.
    programs: list = field(default_factory=list)
    programs_of_parent: int = 0  # how many programs its parent had run when it was born
    folder: str = ""  # its working folder, as its calls show it


@dataclass
class Access:
    program: Program
    # "read", "write" (an open that may write or create), "folder" (a folder opened to read its
    # names), "make-folder", "make-node" (a FIFO, device or socket made by mknod), "truncate",
    # "remove", "remove-folder", "rename-from", "rename-to", "link" (a name given to a file or
    # made as a symbolic link), "follow" (a symbolic link read for where it leads)
    kind: str
    path: str
    succeeded: bool
    leads_to: str = ""  # where a link that was followed leads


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


def _descriptor_path(argument):
    """The path that -y shows for a descriptor or AT_FDCWD ("AT_FDCWD</home/user>")."""
    found = re.search(r"<(.*)>$", argument)
    return _unescape(found.group(1)) if found else None


def _result(text):
    found = re.match(r"\s*=\s*(-?\d+)", text)
    return int(found.group(1)) if found else None


def _joined(folder, name):
    if name is None:
        return None
    return os.path.normpath(name if os.path.isabs(name) or not folder else os.path.join(folder, name))


# The calls that make, cut short, remove or link the one path they name: the kind of access
# and where the path is among the arguments, by itself or as a folder's descriptor and a name
# in it (the "at" calls).
_NAMING_CALLS = {"mkdir": ("make-folder", 0), "mknod": ("make-node", 0), "truncate": ("truncate", 0),
                 "unlink": ("remove", 0), "rmdir": ("remove-folder", 0), "link": ("link", 1),
                 "symlink": ("link", 1)}
_NAMING_AT_CALLS = {"mkdirat": ("make-folder", 0), "mknodat": ("make-node", 0), "linkat": ("link", 2),
                    "symlinkat": ("link", 1)}


class _Reader:
    def __init__(self):
        self.processes = {}
        self.accesses = []

    def process(self, pid):
        return self.processes.setdefault(pid, Process(pid))

    def read_line(self, pid, line):
        if not re.match(r"[a-z_0-9]+\(", line):
            return
        name, arguments, result_text = _split_call(line.rstrip("\n"))
        result = _result(result_text)
        succeeded = result is not None and result >= 0
        me = self.process(pid)
        handler = getattr(self, "_" + name, None)
        if handler:
            handler(me, arguments, result, succeeded)
        elif name in _NAMING_CALLS:
            kind, at = _NAMING_CALLS[name]
            self._add(me, kind, _joined(me.folder, _string(arguments[at])), succeeded)
        elif name in _NAMING_AT_CALLS:
            kind, at = _NAMING_AT_CALLS[name]
            self._add(me, kind, self._at(me, arguments[at], arguments[at + 1]), succeeded)

    def _add(self, me, kind, path, succeeded, leads_to=""):
        if path:
            self.accesses.append(_PendingAccess(me.pid, len(me.programs), kind, path, succeeded, leads_to))

    def _at(self, me, descriptor, name):
        folder = _descriptor_path(descriptor)
        if descriptor.startswith("AT_FDCWD") and folder:
            me.folder = folder
            # The loader's first look shows where the program started.
            if me.programs and not me.programs[-1].folder:
                me.programs[-1].folder = folder
        if descriptor.startswith("AT_FDCWD") and not folder:
            folder = me.folder
        return _joined(folder, _string(name))

    def _opened(self, me, path, flags, succeeded):
        if "O_TMPFILE" in flags:
            return  # a file without a name; a link names it, if anything does
        if "O_DIRECTORY" in flags and not any(flag in flags for flag in O_WRITING):
            kind = "folder"
        else:
            kind = "write" if any(flag in flags for flag in O_WRITING) else "read"
        self._add(me, kind, path, succeeded)

    def _open(self, me, arguments, _result, succeeded):
        self._opened(me, _joined(me.folder, _string(arguments[0])), arguments[1], succeeded)

    def _openat(self, me, arguments, _result, succeeded):
        self._opened(me, self._at(me, arguments[0], arguments[1]), arguments[2], succeeded)

    def _openat2(self, me, arguments, _result, succeeded):
        self._opened(me, self._at(me, arguments[0], arguments[1]), arguments[2], succeeded)

    def _creat(self, me, arguments, _result, succeeded):
        self._add(me, "write", _joined(me.folder, _string(arguments[0])), succeeded)

    def _rename(self, me, arguments, _result, succeeded):
        self._add(me, "rename-from", _joined(me.folder, _string(arguments[0])), succeeded)
        self._add(me, "rename-to", _joined(me.folder, _string(arguments[1])), succeeded)

    def _renameat(self, me, arguments, _result, succeeded):
        self._add(me, "rename-from", self._at(me, arguments[0], arguments[1]), succeeded)
        self._add(me, "rename-to", self._at(me, arguments[2], arguments[3]), succeeded)

    _renameat2 = _renameat

    def _ftruncate(self, me, arguments, _result, succeeded):
        self._add(me, "truncate", _descriptor_path(arguments[0]), succeeded)

    def _unlinkat(self, me, arguments, _result, succeeded):
        kind = "remove-folder" if "AT_REMOVEDIR" in arguments[2] else "remove"
        self._add(me, kind, self._at(me, arguments[0], arguments[1]), succeeded)

    def _followed(self, me, path, target, succeeded):
        if succeeded and path:
            self._add(me, "follow", path, succeeded, _joined(os.path.dirname(path), _string(target)))

    def _readlink(self, me, arguments, _result, succeeded):
        self._followed(me, _joined(me.folder, _string(arguments[0])), arguments[1], succeeded)

    def _readlinkat(self, me, arguments, _result, succeeded):
        self._followed(me, self._at(me, arguments[0], arguments[1]), arguments[2], succeeded)

    def _execve(self, me, arguments, _result, succeeded):
        if not succeeded:
            return
        environment = dict(entry.split("=", 1) for entry in _strings(arguments[2]) if "=" in entry)
        me.programs.append(Program(_string(arguments[0]), _strings(arguments[1]), environment))

    def _clone(self, me, _arguments, result, succeeded):
        if succeeded and result:
            child = self.process(result)
            child.parent = me.pid
            child.programs_of_parent = len(me.programs)
            child.folder = child.folder or me.folder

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


def read_record(prefix):
    """Every access of the record whose files start with prefix + ".", with the program that
    made it."""
    reader = _Reader()
    folder, start = os.path.split(prefix)
    files = sorted((int(name[len(start) + 1:]), os.path.join(folder, name)) for name in os.listdir(folder)
                   if name.startswith(start + ".") and name[len(start) + 1:].isdigit())
    for pid, path in files:
        with open(path, encoding="utf-8", errors="surrogateescape") as record:
            for line in record:
                reader.read_line(pid, line)
    # A child's record may be read before its parent's: the programs are known only now.
    processes = reader.processes

    def program_of(pid, programs_before, seen=()):
        process = processes.get(pid)
        if process is None or pid in seen:
            return Program()
        if programs_before > 0:
            return process.programs[programs_before - 1]
        return program_of(process.parent, process.programs_of_parent, seen + (pid,))

    return [Access(program_of(each.pid, each.programs_before), each.kind, each.path, each.succeeded, each.leads_to)
            for each in reader.accesses]
