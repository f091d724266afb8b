"""Runs a command under the system's tracer and holds the suite's programs and tools to the
file rule over what they really opened (see file_rule.py).

    file_trace.py --inventory PRINTER --program-folder FOLDER... [--named PATH]... -- COMMAND...

COMMAND is an end-to-end walk, a test program that runs the tools, or a tool's command line.
It runs with a home, config home, temporary folder and working folder of its own, so that the
record holds only what the programs do (a tool's relative path lands in the working folder).
The check fails when COMMAND fails or when no access of a program in a program folder was
judged, and lists every path that such a program reached that is neither a file of the
inventory (as PRINTER prints it) at its place, used as its use allows, nor a user's file;
--named names a user's file or folder that the walk reaches in the programs' own dialogs or
windows; a walk that learns such a path only as it runs (a folder it made itself) names it by a
line in the file that PYRELLE_FILE_RULE_NAMED names.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from file_rule import Inventory, judge
from trace_record import read_record, tracer_command


def private_environment(folder):
    """The environment with a home, config home and temporary folder of its own below folder."""
    home = os.path.join(folder, "home")
    temp = os.path.join(folder, "tmp")
    os.makedirs(os.path.join(home, ".config"))
    os.makedirs(os.path.join(temp, "work"))
    environment = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"), TMPDIR=temp)
    for variable in ("XDG_DATA_HOME", "XDG_CACHE_HOME"):
        environment.pop(variable, None)
    return environment


def paths_named_in(listing):
    """The paths a walk named to the check as it ran, one a line; none when it named none."""
    try:
        with open(listing, encoding="utf-8") as lines:
            return [line.rstrip("\n") for line in lines if line.strip()]
    except FileNotFoundError:
        return []


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--inventory", required=True)
    parser.add_argument("--program-folder", action="append", required=True)
    parser.add_argument("--named", action="append", default=[])
    parser.add_argument("command", nargs=argparse.REMAINDER)
    options = parser.parse_args()
    command = options.command[1:] if options.command[:1] == ["--"] else options.command
    if not command:
        parser.error("no command to trace")
    inventory = Inventory.parse(subprocess.run([options.inventory], check=True, capture_output=True,
                                               text=True).stdout)

    # The run's folders as the tracer shows the paths of the files opened: without links.
    folder = os.path.realpath(tempfile.mkdtemp(prefix="pyrelle-file-trace-"))
    try:
        environment = private_environment(folder)
        named_by_the_walk = os.path.join(folder, "named")
        environment["PYRELLE_FILE_RULE_NAMED"] = named_by_the_walk
        record = os.path.join(folder, "record")
        work = os.path.join(environment["TMPDIR"], "work")
        # The tracer ends when the last process it follows has ended: the record is whole then.
        status = subprocess.run(tracer_command(record) + command, env=environment, cwd=work).returncode
        if status != 0:
            print(f"FAILED: the traced command ended with status {status}", file=sys.stderr)
            return 1
        named = options.named + paths_named_in(named_by_the_walk)
        verdict = judge(read_record(record, work), inventory, options.program_folder, named)
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"judged {verdict.judged} accesses of the suite's programs")
    # A run that the rule never saw (no program of a program folder, a tracer that followed
    # nothing) proves nothing.
    if verdict.judged == 0:
        print("FAILED: no access of a program in " + ", ".join(options.program_folder) + " was judged",
              file=sys.stderr)
        return 1
    if verdict.findings:
        print("FAILED: files that are neither in the inventory (common/SuiteFiles.h) nor the user's, or"
              " that their use there does not allow:", file=sys.stderr)
        for finding in verdict.findings:
            print(f"  {finding}", file=sys.stderr)
        return 1
    print("passed: every file reached is in the inventory or the user's")
    return 0


if __name__ == "__main__":
    sys.exit(main())
