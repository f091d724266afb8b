"""One of the suite's built programs as a screen reader's user meets it.

The program runs with accessibility on, on a virtual display, with homes of its own. Its controls
are found on the accessibility bus by role and accessible name and driven through their actions;
at the end the program must end by itself, with status 0 and without a Qt warning.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

Role = Atspi.Role
# Qt gives a label or a text panel one of these, after its version.
TEXT_ROLES = (Role.LABEL, Role.STATIC)
ITEM_VIEW_ROLES = (Role.TABLE, Role.TREE, Role.TREE_TABLE, Role.LIST, Role.LIST_BOX)

# Messages about the machine the checks run on, not about a misuse of Qt: the virtual display's
# missing extensions, and a desktop without a sound output.
HARMLESS_PREFIXES = ("qt.qpa.xcb: ", "qt.multimedia.")

# Every Qt message carries this mark, so that the program's own output tells Qt's warnings apart.
QT_MESSAGE_PATTERN = "qt-%{type}: %{if-category}%{category}: %{endif}%{message}"
QT_MESSAGE = re.compile(r"^qt-(warning|critical|fatal): (.*)$")

POLL_SECONDS = 0.1
# A Debug build on a machine busy with other tests starts and draws slowly.
PATIENCE_SECONDS = 30.0
# A program answers a reader's action before it does the action's work, so that the reader can
# speak meanwhile; an answer later than this leaves the reader's user waiting in silence. The
# checks act only once the program shows the last action's result, so what is timed is a program
# taking up a request while it waits for events: a few milliseconds, also on a machine busy with
# other work and under the tracer. Only a program that does work before it answers comes near it.
ANSWER_SECONDS = 1.0

_OWN_DESKTOP = "PYRELLE_END_TO_END_OWN_DESKTOP"
_WITH_SCREEN_READER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                                   "with-screen-reader")


class CheckFailed(Exception):
    pass


def run_check(check, *arguments):
    """Runs check(*arguments) on the display that ctest allotted under scripts/run-tests. Run any
    other way, the check starts the session bus, accessibility bus and display it needs itself."""
    display = _allotted_display()
    if display is None and not os.environ.get(_OWN_DESKTOP):
        environment = dict(os.environ, **{_OWN_DESKTOP: "1"})
        environment.pop("PYRELLE_SESSION_BUS", None)
        os.execve(_WITH_SCREEN_READER, [_WITH_SCREEN_READER, "1", sys.executable, "-B", *sys.argv], environment)
    if display is not None:
        os.environ["DISPLAY"] = display
    # A program busy opening an image answers late; a check never waits without bound anyway.
    Atspi.set_timeout(10000, 30000)
    try:
        check(*arguments)
    except CheckFailed as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
    print("passed")


def _allotted_display():
    group = os.environ.get("CTEST_RESOURCE_GROUP_0_DISPLAY")  # "id:<display number>,slots:1"
    if not group:
        return None
    fields = dict(field.split(":", 1) for field in group.split(",") if ":" in field)
    return ":" + fields["id"]


def die_with_parent():
    """For a child process: a check that is killed takes the program it drives with it."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGKILL)


def describe(node):
    try:
        return f"{node.get_role_name()} \"{node.get_name()}\""
    except GLib.Error:
        return "a control that is gone"


def _matches(wanted, name):
    return wanted(name) if callable(wanted) else name == wanted


class AccessibleProgram:
    """Use as a context: the program is stopped and its homes removed on the way out, whatever
    happened."""

    def __init__(self, executable, arguments=(), environment=None):
        self.executable = executable
        self.name = os.path.basename(executable)
        self.home = tempfile.mkdtemp(prefix=f"pyrelle-{self.name}-")
        self.output_path = os.path.join(self.home, "output.log")
        self._arguments = list(arguments)
        self._extra_environment = dict(environment or {})
        self._process = None
        self._application = None
        self._message_expected = False

    def __enter__(self):
        self._start()
        return self

    def __exit__(self, *_):
        if self._process and self._process.poll() is None:
            self._process.kill()
            self._process.wait()
        shutil.rmtree(self.home, ignore_errors=True)
        return False

    def _start(self):
        runtime = os.path.join(self.home, "runtime")
        os.makedirs(runtime, mode=0o700)
        os.makedirs(os.path.join(self.home, "config"))
        environment = dict(os.environ)
        environment.update({
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_RUNTIME_DIR": runtime,
            "LANG": "C.UTF-8",
            "LC_ALL": "C.UTF-8",
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "QT_MESSAGE_PATTERN": QT_MESSAGE_PATTERN,
        })
        environment.pop("LANGUAGE", None)
        environment.pop("QT_FATAL_WARNINGS", None)
        environment.update(self._extra_environment)
        with open(self.output_path, "wb") as output:
            self._process = subprocess.Popen([self.executable, *self._arguments], env=environment, stdin=subprocess.DEVNULL,
                                             stdout=output, stderr=subprocess.STDOUT, preexec_fn=die_with_parent)

    def name_to_file_rule(self, path):
        """Names path to the file rule as the user's, when the walk runs under it
        (tests/filetrace): a file the walk has the program make where the rule cannot tell it
        from the program's own, such as a download into the user's home."""
        listing = os.environ.get("PYRELLE_FILE_RULE_NAMED")
        if listing:
            with open(listing, "a", encoding="utf-8") as named:
                named.write(path + "\n")

    # --- what the program says ---

    def output(self):
        with open(self.output_path, encoding="utf-8", errors="replace") as output:
            return output.read()

    def qt_complaints(self):
        complaints = []
        for line in self.output().splitlines():
            message = QT_MESSAGE.match(line)
            if message and not message.group(2).startswith(HARMLESS_PREFIXES):
                complaints.append(line)
        return complaints

    def fail(self, text):
        details = [text]
        if self._process.poll() is None and self._application is not None:
            details.append("what the screen reader sees:\n" + self.showing_tree())
        details.append(f"{self.name} said:\n{self.output()}")
        raise CheckFailed("\n".join(details))

    # --- waiting ---

    def wait_for(self, what, probe, seconds=PATIENCE_SECONDS):
        """Polls probe() until it gives something other than None, and returns that."""
        deadline = time.monotonic() + seconds
        while True:
            self._still_running(what)
            try:
                found = probe()
            except GLib.Error:
                found = None  # a control that went away while it was read
            if found is not None:
                return found
            if time.monotonic() > deadline:
                self.fail(f"{self.name}: no {what} within {seconds:.0f} s")
            time.sleep(POLL_SECONDS)

    def _still_running(self, what):
        status = self._process.poll()
        if status is not None:
            self.fail(f"{self.name} ended with {_status_text(status)} while the check waited for {what}")
        if self._application is not None and not self._message_expected:
            alert = self._alert_text()
            if alert is not None:
                self.fail(f"{self.name} showed a message while the check waited for {what}: {alert}")

    def _alert_text(self):
        """What a message box that shows says, or None."""
        alert = self._alert()
        try:
            if alert is not None:
                return " / ".join(node.get_name() for node, _ in self.showing(alert)
                                  if node.get_role() in TEXT_ROLES and node.get_name())
        except GLib.Error:
            pass  # a message that closed meanwhile
        return None

    def _alert(self):
        """The message box that shows, or None."""
        try:
            for index in range(self._application.get_child_count()):
                window = self._application.get_child_at_index(index)
                if (window is not None and window.get_role() == Role.ALERT
                        and window.get_state_set().contains(Atspi.StateType.SHOWING)):
                    return window
        except GLib.Error:
            pass  # a message that closed meanwhile
        return None

    # --- the accessibility bus ---

    def application(self):
        """The program's application on the accessibility bus, found by its process."""
        if self._application is None:
            self._application = self.wait_for("application on the accessibility bus", self._find_application)
            # Names change as the program works: read them afresh every time.
            self._application.set_cache_mask(Atspi.Cache.NONE)
        return self._application

    def _find_application(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            try:
                candidate = desktop.get_child_at_index(index)
                if candidate is not None and candidate.get_process_id() == self._process.pid:
                    return candidate
            except GLib.Error:
                continue  # a program that ended meanwhile
        return None

    def showing(self, root=None, hidden_too=False):
        """Every control that shows (with hidden_too, every control a screen reader can reach,
        shown or not), from the top-level windows down, with its depth. The cells of tables,
        trees and lists are left out: checks look for them on their own, a walk through every
        folder of a folder list is slow, and the cells of a list that is still filling change
        under the walk."""
        root = root or self.application()
        stack = [(root, 0)]
        while stack:
            node, depth = stack.pop()
            yield node, depth
            try:
                if node.get_role() in ITEM_VIEW_ROLES:
                    continue
                count = node.get_child_count()
            except GLib.Error:
                continue
            children = []
            for index in range(count):
                try:
                    child = node.get_child_at_index(index)
                    if child is not None and (hidden_too or child.get_state_set().contains(Atspi.StateType.SHOWING)):
                        children.append((child, depth + 1))
                except GLib.Error:
                    continue
            stack.extend(reversed(children))

    def find(self, role, name, root=None):
        """The first showing control of this role (or one of these roles) whose name is `name` (or
        satisfies it, if it is a test), or None."""
        roles = role if isinstance(role, tuple) else (role,)
        root = root or self.application()
        for node, _ in self.showing(root):
            if node is root:
                continue
            try:
                if node.get_role() in roles and _matches(name, node.get_name()):
                    return node
            except GLib.Error:
                continue
        return None

    def wait_for_control(self, role, name, what, root=None, seconds=PATIENCE_SECONDS):
        return self.wait_for(what, lambda: self.find(role, name, root), seconds)

    def window(self, title):
        """The showing top-level window whose title is `title` (or satisfies it), or None."""
        application = self.application()
        for index in range(application.get_child_count()):
            window = application.get_child_at_index(index)
            if (window is not None and window.get_state_set().contains(Atspi.StateType.SHOWING)
                    and _matches(title, window.get_name())):
                return window
        return None

    def wait_for_window(self, title, what, seconds=PATIENCE_SECONDS):
        return self.wait_for(what, lambda: self.window(title), seconds)

    def showing_tree(self):
        try:
            return "\n".join("  " * depth + describe(node) for node, depth in self.showing())
        except CheckFailed:
            return "(no application)"

    # --- actions ---

    def actions(self, node):
        """The names of the actions that a control offers."""
        action = node.get_action_iface() if "Action" in node.get_interfaces() else None
        return [action.get_action_name(index) for index in range(action.get_n_actions())] if action else []

    def act(self, node, *action_names):
        """Runs the first of the named actions that the control offers, as a screen reader does.
        The program must answer at once (within ANSWER_SECONDS), also where the action opens a
        window that waits for the user or ends the program: a reader that gets no answer waits
        for it, and its user hears nothing meanwhile."""
        action = node.get_action_iface()
        offered = self.actions(node)
        wanted = [name.lower() for name in action_names]
        for index, name in enumerate(offered):
            if name.lower() in wanted:
                control = describe(node)
                asked = time.monotonic()
                try:
                    action.do_action(index)
                except GLib.Error as error:
                    self.fail(f"{name} on {control} got no answer: {error.message}")
                waited = time.monotonic() - asked
                if waited > ANSWER_SECONDS:
                    self.fail(f"{name} on {control} was answered after {waited:.2f} s, not within {ANSWER_SECONDS:.0f} s")
                return
        self.fail(f"{describe(node)} offers none of {list(action_names)}, only {offered}")

    def press(self, role, name, what=None, root=None):
        node = self.wait_for_control(role, name, what or f"\"{name}\"", root)
        self.act(node, "Press", "click")

    def answer_message(self, button, what, icon=None, saying=None):
        """Presses a button of the message box that shows, as its user answers it. Every picture
        of it is heard by a name; with icon, it shows an icon heard by what the message is
        ("Warning", "Information", "Question", "Error"); with saying, the message must say that."""
        self.application()  # also when the message is the first thing the program shows
        self._message_expected = True
        try:
            alert = self.wait_for(f"the message {what}", self._alert)
            text = self._alert_text() or ""
            if saying is not None and saying not in text:
                self.fail(f"the message {what} does not say \"{saying}\": {text}")
            if icon is not None:
                self.expect_picture(icon, f"the icon of the message {what}, heard as \"{icon}\"", alert)
            self.expect_named_pictures(alert)
            self.press(Role.PUSH_BUTTON, button, f"button \"{button}\" of the message {what}", alert)
            self.wait_for(f"the message {what} to close", lambda: True if self._alert() is None else None)
        finally:
            self._message_expected = False

    # --- list boxes ---

    def entries(self, list_box):
        """The names of a list box's entries, in their order."""
        return [list_box.get_child_at_index(index).get_name() for index in range(list_box.get_child_count())]

    def choice(self, list_box):
        """The name of the entry that a list box has chosen, or None."""
        for index in range(list_box.get_child_count()):
            entry = list_box.get_child_at_index(index)
            if entry.get_state_set().contains(Atspi.StateType.SELECTED):
                return entry.get_name()
        return None

    def heard_value(self, list_box):
        """What a screen reader says of a list beside its name without opening it: its text."""
        if "Text" not in list_box.get_interfaces():
            return None
        return Atspi.Text.get_text(list_box, 0, -1)

    def expect_list(self, name, choice, root=None):
        """The showing list box heard by `name`, which has chosen the entry `choice` and says it
        as its value (choice may be a test of the entry's name)."""
        list_box = self.wait_for_control(Role.COMBO_BOX, name, f"list \"{name}\"", root)

        def chosen_and_heard():
            # One reading of the entries a poll: the choice may change between two.
            chosen = self.choice(list_box)
            return True if chosen is not None and _matches(choice, chosen) and self.heard_value(list_box) == chosen else None

        wanted = "the entry looked for" if callable(choice) else f"\"{choice}\""
        self.wait_for(f"list \"{name}\" choosing {wanted} and saying it as its value", chosen_and_heard)
        return list_box

    def expect_drive_list(self, name, folder, root=None):
        """The showing drive list heard by `name`, which has chosen the place that holds
        `folder`: the longest of its entries that the folder starts with."""
        drives = self.wait_for_control(Role.COMBO_BOX, name, f"list \"{name}\"", root)
        folder = folder.rstrip("/") + "/"
        holding = [place for place in self.entries(drives) if folder.startswith(place)]
        if not holding:
            self.fail(f"no entry of {describe(drives)} holds {folder}: {self.entries(drives)}")
        return self.expect_list(name, max(holding, key=len), root)

    def choose(self, list_box, entry_name):
        """Runs the Press action of a list box's entry, as a screen reader does to choose it."""
        entries = self.entries(list_box)
        if entry_name not in entries:
            self.fail(f"{describe(list_box)} has no entry \"{entry_name}\", only {entries}")
        self.act(list_box.get_child_at_index(entries.index(entry_name)), "Press", "Toggle")

    # --- pictures ---

    def expect_picture(self, name, what, root=None):
        """The showing picture heard as an image by `name` (or a name that satisfies it)."""
        return self.wait_for_control(Role.IMAGE, name, what, root)

    def expect_named_pictures(self, root=None):
        """Every picture that shows is heard by a name, as every control is: a reader tells its
        user nothing else of an image."""
        unnamed = []
        for node, _ in self.showing(root):
            try:
                if node.get_role() == Role.IMAGE and not node.get_name().strip():
                    unnamed.append(f"{describe(node)} ({node.get_description()})")
            except GLib.Error:
                continue  # a picture that went away while it was read
        if unnamed:
            self.fail(f"a screen reader meets pictures without a name: {unnamed}")

    def expect_role(self, node, role):
        if node.get_role() != role:
            self.fail(f"{describe(node)} has the role {node.get_role_name()}, not {role.value_nick}")

    def choose_menu_item(self, menu, *items):
        """Opens a menu of the menu bar, and the sub-menus along items, and runs the last item."""
        path = [menu]
        title = self.wait_for_control(Role.MENU_ITEM, menu, f"menu \"{menu}\"")
        self.act(title, "ShowMenu", "Press", "click")
        for item in items:
            path.append(item)
            entry = self.wait_for_control((Role.MENU_ITEM, Role.MENU), item, f"menu item \"{' > '.join(path)}\"")
            self.act(entry, "ShowMenu", "Press", "click")

    # --- the end ---

    def expect_clean_end(self, seconds=PATIENCE_SECONDS):
        """The program ends by itself, with status 0, without a Qt warning; one still running
        after `seconds` hangs."""
        try:
            status = self._process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
            self.fail(f"{self.name} did not end within {seconds:.0f} s")
        if status != 0:
            self.fail(f"{self.name} ended with {_status_text(status)}")
        complaints = self.qt_complaints()
        if complaints:
            self.fail(f"{self.name} got Qt warnings:\n" + "\n".join(complaints))


def _status_text(status):
    if status < 0:
        return f"signal {signal.Signals(-status).name}"
    return f"status {status}"
