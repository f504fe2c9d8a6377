"""Scenarios of a mission that another program writes while the editor has it open: the editor
says so in its window, and the user merges both changes, or reloads the file and takes the reload
back; and of what a save would change and the backups that saves keep.
"""

import os

from e2e_fixtures import (OWNER_LINE, UNIT_EDITOR, WINDOW_PLACES, edit_owner_of_unit_4,
                          file_bytes, fixture_lines, header_line, replace_value, titled)
from x11_desktop import E2eFailure, pixels, wait_for

MERGE = "Merge with the File on Disk"
SHOW_CHANGES = "Show Changes"
RESTORE_A_BACKUP = "Restore a Backup"
SHOW_CHANGES_BUTTON = (13080, 4080, 1335, 375)
GRAVITY_LINE = 18  # counted from 0
TIDAL_LINE = 11


def write_by_rename(scenario, name, lines):
    """What many programs (and Wine) do: a new file, renamed over the old one."""
    folder = scenario.desktop.maps_folder
    with open(os.path.join(folder, name + ".tmp"), "wb") as written:
        written.write(file_bytes(lines))
    os.replace(os.path.join(folder, name + ".tmp"), os.path.join(folder, name))


def expect_notice(editor, shown, what):
    """The notice of a change on disk shows below the controls: the window grows by its height."""
    height = pixels(WINDOW_PLACES[UNIT_EDITOR][3])
    try:
        wait_for(what, lambda: (editor.geometry()[3] > height) == shown)
    except E2eFailure:
        raise E2eFailure("%s: the unit editor is %d pixels high, without the notice %d"
                         % (what, editor.geometry()[3], height)) from None


def changed_while_open(scenario):
    """Core 03 with unit 4's owner saved into the table: another program sets the gravity, and
    Merge keeps both; it then sets the tidal strength, Reload takes it, and Undo brings the
    merged mission back."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    editor = edit_owner_of_unit_4(scenario, "7")
    expect_notice(editor, False, "no notice while the file is as read")

    theirs = list(original)
    theirs[GRAVITY_LINE] = replace_value(theirs[GRAVITY_LINE], "90")
    write_by_rename(scenario, "Cc03.ota", theirs)
    expect_notice(editor, True, "the notice of the other program's change")

    editor.press_keys("ctrl+shift+m")
    merge = scenario.desktop.window(MERGE)
    merge.press_keys("alt+a")
    scenario.desktop.wait_until_gone(merge)
    expect_notice(editor, False, "the notice gone after the merge")
    scenario.expect_unchanged("Cc03.ota", file_bytes(theirs), "the merge before a save")
    editor.press_keys("ctrl+s")
    merged = list(theirs)
    owner = header_line(original, 0, 4) + OWNER_LINE
    merged[owner] = replace_value(merged[owner], "7")
    scenario.expect_file("Cc03.ota", file_bytes(merged), "both changes saved")

    again = list(merged)
    again[TIDAL_LINE] = replace_value(again[TIDAL_LINE], "25")
    write_by_rename(scenario, "Cc03.ota", again)
    expect_notice(editor, True, "the notice of the second change")
    editor.press_keys("ctrl+shift+r")
    expect_notice(editor, False, "the notice gone after the reload")
    editor.press_keys("ctrl+z", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(merged), "the reload taken back and saved")
    editor.press_keys("ctrl+y", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(again), "the reload made again and saved")

    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly")


def show_changes_and_restore_a_backup(scenario):
    """Core 03 with unit 4's owner changed: the Show Changes button lists it before the save; the
    save keeps the file it replaces as a backup, restoring that backup takes the mission back as
    an undoable change, and saves write each state."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    editor = edit_owner_of_unit_4(scenario, "7")
    editor.click(*SHOW_CHANGES_BUTTON)
    changes = scenario.desktop.window(SHOW_CHANGES)
    changes.press_keys("Escape")
    scenario.desktop.wait_until_gone(changes)
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "Show Changes")

    editor.press_keys("ctrl+s")
    changed = list(original)
    owner = header_line(original, 0, 4) + OWNER_LINE
    changed[owner] = replace_value(changed[owner], "7")
    scenario.expect_file("Cc03.ota", file_bytes(changed), "the owner saved")

    editor.press_keys("ctrl+shift+b")
    backups = scenario.desktop.window(RESTORE_A_BACKUP)
    backups.press_keys("alt+r")  # the newest, chosen already
    scenario.desktop.wait_until_gone(backups)
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
    scenario.expect_unchanged("Cc03.ota", file_bytes(changed), "a restore, which writes nothing")
    editor.press_keys("ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(original), "the backup restored and saved")
    editor.press_keys("ctrl+z", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(changed), "the restore taken back and saved")

    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly")


SCENARIOS = (changed_while_open, show_changes_and_restore_a_backup)
