"""Scenarios of the command line: help, version, and a mission file named on it.
"""

import os

from e2e_fixtures import (MAP_SETTINGS, UNIT_EDITOR, file_bytes, fixture_lines, titled)
from x11_desktop import E2eFailure


def command_line(scenario):
    """With a display: help and version print; a mission file from another folder opens in the
    editor asked for, without the chooser; a file that cannot be read is named on standard error."""
    for option, expected in (("--help", "Usage: kestrel"), ("--version", "kestrel ")):
        code, output, errors = scenario.desktop.run_editor(option)
        if code != 0 or not output.startswith(expected) or errors:
            raise E2eFailure("kestrel %s gave %d, %r, %r" % (option, code, output, errors))

    backups = os.path.join(scenario.desktop.work_folder, "backups")
    os.makedirs(backups)
    backup = os.path.join(backups, "Cc03-before-the-patch.ota")
    with open(backup, "wb") as mission:
        mission.write(file_bytes(fixture_lines("Core", 3)))

    scenario.desktop.start_editor(backup)
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03-before-the-patch.ota"))
    scenario.window(titled(UNIT_EDITOR, "Cc03-before-the-patch.ota")).press_keys("ctrl+w")
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("Ctrl+W did not end the editor cleanly")

    scenario.desktop.start_editor("--map-settings", backup)
    scenario.expect_visible(titled(MAP_SETTINGS, "Cc03-before-the-patch.ota"))
    scenario.window(titled(MAP_SETTINGS, "Cc03-before-the-patch.ota")).press_keys("ctrl+q")
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("Ctrl+Q did not end the editor cleanly")

    missing = os.path.join(backups, "Cc04.ota")
    code, output, errors = scenario.desktop.run_editor(missing)
    if code == 0 or missing not in errors or "No such file" not in errors:
        raise E2eFailure("kestrel with a missing file gave %d, %r, %r" % (code, output, errors))


SCENARIOS = (command_line,)
