"""The camera simulator serving a folder as the camera's memory card."""

import os
import signal
import subprocess
import tempfile

from accessible_program import CheckFailed, die_with_parent


class CameraSimulator:
    """camsim serving a card folder; gives the device to point the transport library at. With
    faults (camsim's --fault), the camera misbehaves as told; a reply it holds ("hold") goes
    when release() lets it."""

    def __init__(self, camsim, card, faults=()):
        self._records = tempfile.mkdtemp(prefix="pyrelle-camsim-")
        self._trace = os.path.join(self._records, "trace")
        arguments = [camsim, "--card", card, "--trace", self._trace]
        for fault in faults:
            arguments += ["--fault", fault]
        self._process = subprocess.Popen(arguments, stdout=subprocess.PIPE, stdin=subprocess.DEVNULL,
                                         preexec_fn=die_with_parent)

    def __enter__(self):
        device = self._process.stdout.readline().decode().strip()
        if not device.startswith("/dev/"):
            self.__exit__()
            raise CheckFailed(f"the camera simulator did not start: {device!r}")
        return device

    def __exit__(self, *_):
        self._process.kill()
        self._process.wait()
        for name in os.listdir(self._records):
            os.remove(os.path.join(self._records, name))
        os.rmdir(self._records)
        return False

    def received(self, word):
        """How many command lines with that word the camera has received."""
        try:
            with open(self._trace, encoding="latin-1") as trace:
                return sum(1 for line in trace if line.split(" ", 1)[0].strip() == word)
        except FileNotFoundError:
            return 0

    def release(self):
        """Lets the camera send the reply it holds."""
        self._process.send_signal(signal.SIGUSR1)
