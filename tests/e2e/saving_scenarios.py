"""Scenarios of saving: what closing with unsaved changes asks and writes, and a save over a
mission that another editor changed on disk.
"""

import os

from e2e_fixtures import (CHANGED_ON_DISK, CHOOSER_EDIT_MAP_SETTINGS, GRAVITY, MAP_SAVE_CHANGES,
                          MAP_SETTINGS, OWNER_LINE, TIDAL_STRENGTH, UNIT_EDITOR,
                          edit_owner_of_unit_4, file_bytes, fixture_lines, header_line,
                          replace_value, titled)
from x11_desktop import E2eFailure


def close_with_unsaved_changes(scenario):
    """Closing the unit editor with a unit saved into the table but not to the file asks first:
    Cancel keeps the window, Discard ends without writing, Save writes and ends."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    editor = edit_owner_of_unit_4(scenario, "7")

    prompt = scenario.close_and_wait_for_prompt(editor)
    prompt.press_keys("Escape")  # Cancel
    scenario.desktop.wait_until_gone(prompt)
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "Cancel")

    prompt = scenario.close_and_wait_for_prompt(editor)
    prompt.press_keys("Tab", "space")  # from Save, the default, on to Discard
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after Discard")
    if scenario.bytes_of("Cc03.ota") != file_bytes(original):
        raise E2eFailure("Discard wrote to Cc03.ota")
    scenario.expect_folder(["Cc03.ota"])

    scenario.desktop.start_editor()
    editor = edit_owner_of_unit_4(scenario, "7")
    prompt = scenario.close_and_wait_for_prompt(editor)
    prompt.press_keys("Return")  # Save, the default
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after Save")
    expected = list(original)
    base = header_line(expected, 0, 4)
    expected[base + OWNER_LINE] = replace_value(expected[base + OWNER_LINE], "7")
    if scenario.bytes_of("Cc03.ota") != file_bytes(expected):
        raise E2eFailure("Save did not write the unit's new owner, and only that, to Cc03.ota")
    scenario.expect_folder(["Cc03.ota"])


def close_with_typed_settings(scenario):
    """Text typed into a map settings field and not yet saved is asked about on close; Save
    writes it."""
    original = fixture_lines("Arm", 12)
    scenario.put_mission("Ac12.ota", file_bytes(original))
    scenario.desktop.start_editor()
    scenario.choose("12", side="Arm", editor=CHOOSER_EDIT_MAP_SETTINGS)
    settings = scenario.window(titled(MAP_SETTINGS, "Ac12.ota"))
    settings.replace_text(GRAVITY, "90")
    prompt = scenario.close_and_wait_for_prompt(settings)
    prompt.press_keys("Return")  # Save, the default
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after Save")
    expected = list(original)
    expected[18] = replace_value(expected[18], "90")
    if scenario.bytes_of("Ac12.ota") != file_bytes(expected):
        raise E2eFailure("Save did not write the typed gravity to Ac12.ota")


def changed_on_disk(scenario):
    """Two editors on Arm 12's map settings: the first saves; the second is asked before it
    overwrites that, and Escape (Cancel) leaves the first one's save; asked again, it overwrites.
    A save after a mere touch of the file asks nothing."""
    original = fixture_lines("Arm", 12)
    scenario.put_mission("Ac12.ota", file_bytes(original))
    first = scenario.desktop.start_editor()
    scenario.choose("12", side="Arm", editor=CHOOSER_EDIT_MAP_SETTINGS, process=first)
    first_settings = scenario.window(titled(MAP_SETTINGS, "Ac12.ota"), first)
    second = scenario.desktop.start_editor()
    scenario.choose("12", side="Arm", editor=CHOOSER_EDIT_MAP_SETTINGS, process=second)
    second_settings = scenario.window(titled(MAP_SETTINGS, "Ac12.ota"), second)

    first_settings.raise_()
    first_settings.replace_text(GRAVITY, "90")
    first_settings.click(*MAP_SAVE_CHANGES)
    firsts = list(original)
    firsts[18] = replace_value(firsts[18], "90")
    scenario.expect_file("Ac12.ota", file_bytes(firsts), "the first editor's save")

    second_settings.raise_()
    second_settings.replace_text(TIDAL_STRENGTH, "25")
    second_settings.click(*MAP_SAVE_CHANGES)
    question = scenario.desktop.window(CHANGED_ON_DISK, editor=second)
    question.press_keys("Escape")
    scenario.desktop.wait_until_gone(question)
    scenario.expect_unchanged("Ac12.ota", file_bytes(firsts), "Cancel")

    second_settings.raise_()
    second_settings.click(*MAP_SAVE_CHANGES)
    question = scenario.desktop.window(CHANGED_ON_DISK, editor=second)
    question.press_keys("alt+o")
    seconds = list(original)
    seconds[11] = replace_value(seconds[11], "25")
    scenario.expect_file("Ac12.ota", file_bytes(seconds), "the second editor's overwrite")

    os.utime(os.path.join(scenario.desktop.maps_folder, "Ac12.ota"))
    second_settings.raise_()
    second_settings.click(*MAP_SAVE_CHANGES)
    scenario.expect_unchanged("Ac12.ota", file_bytes(seconds), "a save after a touch")
    if scenario.desktop.visible_ids(CHANGED_ON_DISK):
        raise E2eFailure("a file that was only touched was taken for a change")
    second_settings.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the second editor did not end cleanly")


SCENARIOS = (close_with_unsaved_changes, close_with_typed_settings, changed_on_disk)
