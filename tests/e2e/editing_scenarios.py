"""Scenarios of editing: units and map settings changed through the windows, by mouse or by
keyboard alone, and written to the mission file byte for byte.
"""

from e2e_fixtures import (AUTO_SAVE, BLUE, CHOOSER, CHOOSER_EDIT_MAP_SETTINGS, CHOOSER_NUMBER,
                          DIFFICULTY, EDIT_UNITS, GRAVITY, LINE_OF_SIGHT, LOSE_GAME,
                          MAP_SAVE_CHANGES, MAP_SETTINGS, MARKER_SIZE, MISSION_NOT_OPENED, OWNER,
                          OWNER_LINE, PLACEMENT_MAP, RED, SAVE_CHANGES, SAVE_TO_FILE, UNIT_EDITOR,
                          UNIT_NUMBER, UNIT_TYPE, WIN_GAME, X_POSITION, Y_POSITION, file_bytes,
                          fixture_lines, header_line, replace_value, titled)
from x11_desktop import E2eFailure, pixels


def typical_edit(scenario):
    """Core 03, Medium, unit 4: move its marker, make it the user's own, save it, write the file."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original, last_line_end=False))
    scenario.put_mission("Ac03.ota", file_bytes(fixture_lines("Arm", 3)))
    scenario.desktop.start_editor()

    scenario.choose("03")
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota"))
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.replace_text(DIFFICULTY, "Medium")
    editor.replace_text(UNIT_NUMBER, "4")
    map_left, map_top = pixels(PLACEMENT_MAP[0]), pixels(PLACEMENT_MAP[1])
    drop = (map_left + 81, map_top + 92)
    x_position, y_position = scenario.move_marker(editor, (map_left + 60, map_top + 70), drop)
    marker_middle = (drop[0] + pixels(MARKER_SIZE) // 2, drop[1] + pixels(MARKER_SIZE) // 2)
    scenario.expect_colour(editor, marker_middle, RED, "the marker of a unit of owner 2")
    editor.replace_text(OWNER, "1")
    scenario.expect_colour(editor, marker_middle, BLUE, "the marker of the user's own unit")
    editor.click(*SAVE_CHANGES)
    scenario.expect_unchanged("Cc03.ota", file_bytes(original, last_line_end=False),
                              "\"Save Changes\" alone")
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota", modified=True))

    editor.click(*SAVE_TO_FILE)
    expected = list(original)
    base = header_line(expected, 1, 4)
    expected[base + X_POSITION] = replace_value(expected[base + X_POSITION], str(x_position))
    expected[base + Y_POSITION] = replace_value(expected[base + Y_POSITION], str(y_position))
    expected[base + OWNER_LINE] = replace_value(expected[base + OWNER_LINE], "1")
    scenario.expect_file("Cc03.ota", file_bytes(expected, last_line_end=False),
                         "Cc03.ota as edited, its last line still without a line end")
    scenario.expect_folder(["Cc03.ota", "Ac03.ota"])
    if scenario.bytes_of("Ac03.ota") != file_bytes(fixture_lines("Arm", 3)):
        raise E2eFailure("Ac03.ota changed")
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota"))

    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after its mission was saved")


def map_settings_edit(scenario):
    """Arm 12: change line of sight and gravity, flip both end-of-game conditions, save; then go
    on to the unit editor."""
    original = fixture_lines("Arm", 12)
    scenario.put_mission("Ac12.ota", file_bytes(original))
    scenario.put_mission("Cc12.ota", file_bytes(fixture_lines("Core", 12)))
    scenario.desktop.start_editor()

    scenario.choose("12", side="Arm", editor=CHOOSER_EDIT_MAP_SETTINGS)
    scenario.expect_visible(titled(MAP_SETTINGS, "Ac12.ota"))
    settings = scenario.window(titled(MAP_SETTINGS, "Ac12.ota"))
    settings.replace_text(LINE_OF_SIGHT, "2")
    settings.replace_text(GRAVITY, "90")
    settings.click_near_left(*WIN_GAME)
    settings.click_near_left(*LOSE_GAME)
    settings.click(*MAP_SAVE_CHANGES)

    expected = list(original)
    for line, value in ((10, "2"), (19, "90"), (24, "0"), (25, "1")):
        expected[line - 1] = replace_value(expected[line - 1], value)
    scenario.expect_file("Ac12.ota", file_bytes(expected), "Ac12.ota as edited")
    scenario.expect_folder(["Ac12.ota", "Cc12.ota"])

    settings.click(*EDIT_UNITS)
    scenario.expect_visible(titled(UNIT_EDITOR, "Ac12.ota"))
    editor = scenario.window(titled(UNIT_EDITOR, "Ac12.ota"))
    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly with nothing left unsaved")
    if scenario.bytes_of("Ac12.ota") != file_bytes(expected):
        raise E2eFailure("Ac12.ota changed after its save")


def missing_mission(scenario):
    """A number the game has no mission for: a message, the chooser stays, no file is made; the
    chooser then still opens a mission that exists."""
    scenario.put_mission("Cc01.ota", file_bytes(fixture_lines("Core", 1)))
    scenario.desktop.start_editor()

    chooser = scenario.choose("26")
    message = scenario.desktop.window(MISSION_NOT_OPENED)
    scenario.expect_visible(CHOOSER, MISSION_NOT_OPENED)
    scenario.expect_folder(["Cc01.ota"])
    message.press_keys("Return")
    scenario.desktop.wait_until_gone(message)
    scenario.expect_visible(CHOOSER)
    scenario.expect_folder(["Cc01.ota"])

    chooser.replace_text(CHOOSER_NUMBER, "01")
    chooser.click(*CHOOSER_EDIT_MAP_SETTINGS)
    scenario.expect_visible(titled(MAP_SETTINGS, "Cc01.ota"))
    scenario.expect_folder(["Cc01.ota"])


def keyboard_only_edit(scenario):
    """Core 03 chosen, Medium unit 4 made the user's own and written to the file, the editor quit:
    all from the keyboard, the title showing the unsaved change and then its save."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()

    def type_text(text):
        scenario.desktop.xdotool("type", "--delay", "25", text)

    chooser = scenario.window(CHOOSER)
    chooser.press_keys("Tab", "ctrl+a")  # from the side on to the mission number
    type_text("03")
    chooser.press_keys("Tab", "space")  # "Edit Units"
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.press_keys("Tab", "Tab", "ctrl+a")  # from "Auto save changes" on to the difficulty
    type_text("Medium")
    editor.press_keys("Tab", "Tab", "Tab", "ctrl+a")  # the unit number
    type_text("4")
    editor.press_keys("Tab", "Tab", "Tab", "ctrl+a")  # past health and Y to the owner
    type_text("1")
    editor.press_keys("Return")  # Save Changes
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota", modified=True))
    scenario.expect_unchanged("Cc03.ota", file_bytes(original), "Return in a field")

    editor.press_keys("ctrl+s")
    expected = list(original)
    base = header_line(expected, 1, 4)
    expected[base + OWNER_LINE] = replace_value(expected[base + OWNER_LINE], "1")
    scenario.expect_file("Cc03.ota", file_bytes(expected), "Cc03.ota after Ctrl+S")
    scenario.expect_visible(titled(UNIT_EDITOR, "Cc03.ota"))

    editor.press_keys("ctrl+q")
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("Ctrl+Q did not end the editor cleanly with nothing left unsaved")
    scenario.expect_folder(["Cc03.ota"])


def short_blocks(scenario):
    """A mission whose map settings block and first unit block are short, with a health the
    slider cannot show: saves change the settings and unit type edited, and not a byte more."""
    lines = fixture_lines("Core", 7)
    lines[16:18] = ["}", "[Extra]"]  # where the wind speeds were expected
    base = header_line(lines, 0, 1)
    del lines[base + 6:base + 13]  # unit 1 ends after its height: Y to kills are next unit's
    base2 = header_line(lines, 0, 3)
    lines[base2 + 8] = "\t\tHealth=150;"
    scenario.put_mission("Cc07.ota", file_bytes(lines))
    scenario.desktop.start_editor()

    scenario.choose("07", editor=CHOOSER_EDIT_MAP_SETTINGS)
    settings = scenario.window(titled(MAP_SETTINGS, "Cc07.ota"))
    settings.replace_text(GRAVITY, "90")
    settings.click(*MAP_SAVE_CHANGES)
    expected = list(lines)
    expected[18] = replace_value(expected[18], "90")
    scenario.expect_file("Cc07.ota", file_bytes(expected), "the short map settings block")

    settings.click(*EDIT_UNITS)
    editor = scenario.window(titled(UNIT_EDITOR, "Cc07.ota"))
    editor.click_near_left(*AUTO_SAVE)
    editor.replace_text(UNIT_NUMBER, "1")
    editor.replace_text(UNIT_TYPE, "EDITED")
    editor.replace_text(UNIT_NUMBER, "3")
    editor.replace_text(UNIT_NUMBER, "1")
    editor.click(*SAVE_CHANGES)
    editor.click(*SAVE_TO_FILE)
    expected[base + 2] = replace_value(expected[base + 2], "EDITED")
    scenario.expect_file("Cc07.ota", file_bytes(expected), "the short unit block")
    editor.close()
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly after its saves")


SCENARIOS = (typical_edit, map_settings_edit, missing_mission, keyboard_only_edit, short_blocks)
