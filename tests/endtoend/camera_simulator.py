"""The camera simulator serving a folder as the camera's memory card."""

import subprocess

from accessible_program import CheckFailed, die_with_parent


class CameraSimulator:
    """camsim serving a card folder; gives the device to point the transport library at."""

    def __init__(self, camsim, card):
        self._process = subprocess.Popen([camsim, "--card", card], stdout=subprocess.PIPE,
                                         stdin=subprocess.DEVNULL, preexec_fn=die_with_parent)

    def __enter__(self):
        device = self._process.stdout.readline().decode().strip()
        if not device.startswith("/dev/"):
            self.__exit__()
            raise CheckFailed(f"the camera simulator did not start: {device!r}")
        return device

    def __exit__(self, *_):
        self._process.kill()
        self._process.wait()
        return False
