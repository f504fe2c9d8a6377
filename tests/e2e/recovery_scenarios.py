"""Scenarios of recovery: changes kept in a recovery file through kill -9 and ending signals and
offered to the next run, typing kept by a signal before the file caught up with it, and a recovery
folder that cannot be written.
"""

import os
import signal
import subprocess
import time

from e2e_fixtures import (CHOOSER, OWNER, OWNER_LINE, RECOVERED_CHANGES, RECOVERY_NOT_KEPT,
                          SAVE_CHANGES, SAVE_TO_FILE, UNIT_EDITOR, UNIT_NUMBER,
                          edit_owner_of_unit_4, file_bytes, fixture_lines, header_line,
                          replace_value, titled)
from x11_desktop import E2eFailure


def killed_after_save_changes(scenario):
    """kill -9 after Save Changes: the next run offers the changes, restores them on Return and
    writes them with Save to File."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    edit_owner_of_unit_4(scenario, "7")
    scenario.wait_for_recovery_file()
    scenario.desktop.editor.send_signal(signal.SIGKILL)
    scenario.expect_ended_by(signal.SIGKILL, "kill -9")
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "kill -9")

    scenario.desktop.start_editor()
    scenario.choose("03")
    question = scenario.desktop.window(RECOVERED_CHANGES)
    scenario.expect_visible(CHOOSER, RECOVERED_CHANGES)  # asked before the editor shows
    question.press_keys("Return")  # Restore, the default
    # The restored changes are not yet in the file.
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "Restore")
    editor.click(*SAVE_TO_FILE)
    expected = list(original)
    base = header_line(expected, 0, 4)
    expected[base + OWNER_LINE] = replace_value(expected[base + OWNER_LINE], "7")
    scenario.expect_file("Cc03.ota", file_bytes(expected), "the restored changes")
    scenario.expect_no_recovery_file("Save to File")
    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after saving the restored changes")


def ended_by_signals(scenario):
    """SIGTERM, SIGHUP and SIGINT with a changed table end the editor at once, asking nothing,
    and keep the recovery file; the next run's Discard removes it and leaves the mission."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        scenario.desktop.start_editor()
        scenario.choose("03")
        if number != signal.SIGTERM:
            scenario.desktop.window(RECOVERED_CHANGES).press_keys("Return")
        restored = number != signal.SIGTERM
        editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota", modified=restored))
        editor.replace_text(UNIT_NUMBER, "4")
        # Never the file's own owner (2): a table back at the file's bytes has nothing unsaved.
        editor.replace_text(OWNER, str(10 * int(number)))
        editor.click(*SAVE_CHANGES)
        scenario.wait_for_recovery_file()
        scenario.desktop.editor.send_signal(number)
        scenario.expect_ended_by(number, signal.Signals(number).name)
        scenario.expect_unchanged("Cc03.ota", file_bytes(original), signal.Signals(number).name)
        if len(scenario.recovery_files()) != 1:
            raise E2eFailure("%s did not keep the recovery file" % signal.Signals(number).name)

    # Started the way nohup starts a program, a hangup is ignored, as asked.
    scenario.desktop.start_editor(ignoring_hangups=True)
    scenario.choose("03")
    scenario.desktop.window(RECOVERED_CHANGES).press_keys("alt+d")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    scenario.expect_no_recovery_file("Discard")
    scenario.desktop.editor.send_signal(signal.SIGHUP)
    time.sleep(0.5)
    if not scenario.desktop.editor_is_running():
        raise E2eFailure("an editor started with SIGHUP ignored ended on a hangup")
    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor asked about discarded changes")
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "Discard")


def typing_kept_through_a_signal(scenario):
    """SIGTERM at once after a value is typed, before the recovery file follows the typing: the
    editor keeps it first, and the next run restores it."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.replace_text(UNIT_NUMBER, "4")
    editor.replace_text(OWNER, "9")  # typed only
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
    scenario.desktop.editor.send_signal(signal.SIGTERM)
    scenario.expect_ended_by(signal.SIGTERM, "SIGTERM")
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "SIGTERM")

    scenario.desktop.start_editor()
    scenario.choose("03")
    scenario.desktop.window(RECOVERED_CHANGES).press_keys("Return")  # Restore, the default
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
    editor.press_keys("ctrl+s")
    expected = list(original)
    base = header_line(expected, 0, 4)
    expected[base + OWNER_LINE] = replace_value(expected[base + OWNER_LINE], "9")
    scenario.expect_file("Cc03.ota", file_bytes(expected), "the typing restored and saved")
    editor.press_keys("ctrl+q")
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after saving the restored typing")


def unwritable_recovery_folder(scenario):
    """A recovery folder that cannot be written is said once; editing and saving go on."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    folder = scenario.desktop.recovery_folder
    os.makedirs(folder)
    locked_by_attribute = os.geteuid() == 0
    if locked_by_attribute:
        subprocess.run(["chattr", "+i", folder], check=True)
    else:
        os.chmod(folder, 0o555)
    try:
        scenario.desktop.start_editor()
        editor = edit_owner_of_unit_4(scenario, "7")
        message = scenario.desktop.window(RECOVERY_NOT_KEPT)
        message.press_keys("Return")
        scenario.desktop.wait_until_gone(message)
        editor.replace_text(OWNER, "8")
        editor.click(*SAVE_CHANGES)
        time.sleep(0.5)
        scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
        editor.click(*SAVE_TO_FILE)
        expected = list(original)
        base = header_line(expected, 0, 4)
        expected[base + OWNER_LINE] = replace_value(expected[base + OWNER_LINE], "8")
        scenario.expect_file("Cc03.ota", file_bytes(expected), "the save without a recovery")
        editor.close()
        if scenario.desktop.editor_exit_code() != 0:
            raise E2eFailure("the editor did not end cleanly after its save")
    finally:
        if locked_by_attribute:
            subprocess.run(["chattr", "-i", folder], check=False)


SCENARIOS = (killed_after_save_changes, ended_by_signals, typing_kept_through_a_signal,
             unwritable_recovery_folder)
