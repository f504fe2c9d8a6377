"""Scenarios of a whole editing session: undo and redo in both editors, several missions in one
run, the list of units and the other units on the map used to find and place units, and the
problems list used to find and mend what is wrong.
"""

import time

from e2e_fixtures import (CHOOSER, EDIT_MAP_SETTINGS, GRAVITY, MAP_SAVE_CHANGES, MAP_SETTINGS,
                          MARKER_SIZE, OWNER, OWNER_LINE, PLACEMENT_MAP,
                          PLACEMENT_MAP_BORDER_PIXELS, RED, SAVE_CHANGES, TIDAL_STRENGTH,
                          UNIT_EDITOR, UNIT_LIST, UNIT_NUMBER, UNSAVED_CHANGES, X_FIELD,
                          X_POSITION, Y_FIELD, Y_POSITION, file_bytes, fixture_lines,
                          header_line, replace_value, titled)
from x11_desktop import E2eFailure, pixels

GRAVITY_LINE = 18  # counted from 0


def with_values(lines, changes):
    """The lines with values replaced: changes maps a line index to its new value."""
    changed = list(lines)
    for index, value in changes.items():
        changed[index] = replace_value(changed[index], value)
    return changed


def expect_clean_exit(scenario, what):
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly " + what)


def undo_and_redo(scenario):
    """Core 03: a moved marker and a map settings change are each taken back and made again, and
    each step is checked in the file after Ctrl+S."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.replace_text(UNIT_NUMBER, "4")
    map_left, map_top = pixels(PLACEMENT_MAP[0]), pixels(PLACEMENT_MAP[1])
    x, y = scenario.move_marker(editor, (map_left + 28, map_top + 62),
                                (map_left + 150, map_top + 40))
    editor.click(*SAVE_CHANGES)
    base = header_line(original, 0, 4)
    moved = with_values(original, {base + X_POSITION: str(x), base + Y_POSITION: str(y)})
    # Each step is saved, so that the file shows every one of them.
    editor.press_keys("ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(moved), "the move saved")

    editor.press_keys("ctrl+z", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(original), "the move taken back and saved")
    editor.press_keys("ctrl+y", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(moved), "the move made again and saved")

    editor.press_keys("ctrl+e")
    settings = scenario.window(titled(MAP_SETTINGS, "Cc03.ota"))
    settings.replace_text(GRAVITY, "90")
    settings.click(*MAP_SAVE_CHANGES)
    scenario.expect_file("Cc03.ota", file_bytes(with_values(moved, {GRAVITY_LINE: "90"})),
                         "gravity saved")
    settings.press_keys("ctrl+z")
    # The table is back to 112, the file still says 90.
    scenario.expect_visible(titled(MAP_SETTINGS, "Cc03.ota", modified=True))
    settings.press_keys("ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(moved), "gravity taken back and saved")
    settings.press_keys("ctrl+shift+z", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(with_values(moved, {GRAVITY_LINE: "90"})),
                         "gravity made again and saved")
    settings.press_keys("ctrl+q")
    expect_clean_exit(scenario, "with everything saved")


def two_missions_in_one_run(scenario):
    """Core 03 edited in both editors and saved through Ctrl+O's question, then Arm 05 chosen,
    edited in both, saved in part, and quit with the rest discarded."""
    core = fixture_lines("Core", 3)
    arm = fixture_lines("Arm", 5)
    scenario.put_mission("Cc03.ota", file_bytes(core))
    scenario.put_mission("Ac05.ota", file_bytes(arm))
    scenario.desktop.start_editor()

    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.replace_text(UNIT_NUMBER, "4")
    editor.replace_text(OWNER, "7")
    editor.click(*SAVE_CHANGES)
    editor.click(*EDIT_MAP_SETTINGS)
    settings = scenario.window(titled(MAP_SETTINGS, "Cc03.ota", modified=True))
    settings.replace_text(GRAVITY, "90")  # typed only
    settings.press_keys("ctrl+o")
    scenario.desktop.window(UNSAVED_CHANGES).press_keys("Return")  # Save, the default
    scenario.expect_visible(CHOOSER)
    core_base = header_line(core, 0, 4)
    core_saved = with_values(core, {core_base + OWNER_LINE: "7", GRAVITY_LINE: "90"})
    scenario.expect_file("Cc03.ota", file_bytes(core_saved), "Core 03 saved by the question")

    scenario.choose("05", side="Arm")
    editor = scenario.window(titled(UNIT_EDITOR, "Ac05.ota"))
    editor.replace_text(UNIT_NUMBER, "2")
    editor.replace_text(OWNER, "1")
    editor.click(*SAVE_CHANGES)
    editor.press_keys("ctrl+s")
    arm_base = header_line(arm, 0, 2)
    arm_saved = with_values(arm, {arm_base + OWNER_LINE: "1"})
    scenario.expect_file("Ac05.ota", file_bytes(arm_saved), "Arm 05 saved")
    editor.press_keys("ctrl+e")
    settings = scenario.window(titled(MAP_SETTINGS, "Ac05.ota"))
    settings.replace_text(TIDAL_STRENGTH, "25")  # typed only, then discarded
    settings.press_keys("ctrl+q")
    scenario.desktop.window(UNSAVED_CHANGES).press_keys("Tab", "space")  # on to Discard
    expect_clean_exit(scenario, "after Discard")
    scenario.expect_file("Ac05.ota", file_bytes(arm_saved), "Arm 05 after Discard")
    scenario.expect_file("Cc03.ota", file_bytes(core_saved), "Core 03 at the end")
    scenario.expect_folder(["Cc03.ota", "Ac05.ota"])


# Easy units of find_and_place_units: map positions far enough apart to click each one.
SPREAD_POSITIONS = {1: (800, 900), 2: (4100, 1500), 3: (2400, 3600), 4: (1500, 2400),
                    5: (3000, 600)}


# A number column sorts largest first at its first click.
X_HEADER_CLICKS_FOR_DESCENDING = 1

# The list's number columns are as wide as " 00000 " in the editor's font; the type column takes
# the rest of the list's width, within its frame.
NUMBER_COLUMN_PIXELS = 42
LIST_FRAME_PIXELS = 2


def marker_middle_pixels(x, y):
    """Where the middle of the marker of a unit at map position x, y stands in the window, and
    so the faint circle of another unit there."""
    to_middle = pixels(MARKER_SIZE) // 2
    inside_left = pixels(PLACEMENT_MAP[0]) + PLACEMENT_MAP_BORDER_PIXELS
    inside_top = pixels(PLACEMENT_MAP[1]) + PLACEMENT_MAP_BORDER_PIXELS
    return (inside_left + round(x / 2 / 15) + to_middle,
            inside_top + round(y / 2 / 15) + to_middle)


def find_and_place_units(scenario):
    """The furthest-east unit found by sorting the list by X, largest first, and taking its first
    row; another unit picked by clicking its faint circle on the map and put at an exact X and
    Y by typing."""
    lines = fixture_lines("Core", 4)
    for unit, (x, y) in SPREAD_POSITIONS.items():
        base = header_line(lines, 0, unit)
        lines = with_values(lines, {base + X_POSITION: str(x), base + Y_POSITION: str(y)})
    scenario.put_mission("Cc04.ota", file_bytes(lines))
    scenario.desktop.start_editor()
    scenario.choose("04")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc04.ota"))

    list_left, list_top = pixels(UNIT_LIST[0]), pixels(UNIT_LIST[1])
    list_right = list_left + pixels(UNIT_LIST[2]) - LIST_FRAME_PIXELS
    # X is the fourth column from the right: Health, Owner, Y, X.
    x_column_middle = list_right - int(3.5 * NUMBER_COLUMN_PIXELS)
    for click in range(X_HEADER_CLICKS_FOR_DESCENDING):
        if click:
            time.sleep(0.6)  # apart from the click before, which would make a double click
        editor.click_at(x_column_middle, list_top + 9)
    editor.click_at(list_left + NUMBER_COLUMN_PIXELS // 2, list_top + 25)  # the first row
    east_x, east_y = SPREAD_POSITIONS[2]
    scenario.expect_colour(editor, marker_middle_pixels(east_x, east_y), RED,
                           "the marker of the furthest-east unit (owner 2)")
    editor.replace_text(OWNER, "1")
    editor.click(*SAVE_CHANGES)

    editor.click_at(*marker_middle_pixels(*SPREAD_POSITIONS[3]))
    editor.replace_text(X_FIELD, "1234.5")
    editor.replace_text(Y_FIELD, "987")
    editor.click(*SAVE_CHANGES)
    editor.press_keys("ctrl+s")

    east = header_line(lines, 0, 2)
    picked = header_line(lines, 0, 3)
    expected = with_values(lines, {east + OWNER_LINE: "1", picked + X_POSITION: "1234.5",
                                   picked + Y_POSITION: "987"})
    scenario.expect_file("Cc04.ota", file_bytes(expected), "the units found and placed")
    editor.press_keys("ctrl+q")
    expect_clean_exit(scenario, "with everything saved")


HEALTH_LINE = 8  # of a unit block, counted from its header


def mend_problems(scenario):
    """Core 03 with a gravity and an Easy unit's health the game would misread: each is reached
    from the problems list with the keyboard alone, mended where the focus lands, and saved."""
    unit = header_line(fixture_lines("Core", 3), 0, 2)
    lines = with_values(fixture_lines("Core", 3), {GRAVITY_LINE: "high", unit + HEALTH_LINE: "150"})
    scenario.put_mission("Cc03.ota", file_bytes(lines))
    scenario.desktop.start_editor()
    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))

    def type_text(text):
        scenario.desktop.xdotool("type", "--delay", "25", text)

    # In line order: the gravity first, then the health.
    editor.press_keys("alt+p", "Home", "Down", "Return")
    type_text("50")  # over the health's text, selected
    editor.press_keys("Return", "ctrl+s")
    mended = with_values(lines, {unit + HEALTH_LINE: "50"})
    scenario.expect_file("Cc03.ota", file_bytes(mended), "the health mended from the list")

    editor.press_keys("alt+p", "Home", "Return")
    settings = scenario.window(titled(MAP_SETTINGS, "Cc03.ota"))
    # The gravity's field is tinted for its problem: inside its top edge it differs from another.
    gravity_inside = (pixels(GRAVITY[0]) + 4, pixels(GRAVITY[1]) + 3)
    tidal_inside = (pixels(TIDAL_STRENGTH[0]) + 4, pixels(TIDAL_STRENGTH[1]) + 3)
    if settings.colour_at(*gravity_inside) == settings.colour_at(*tidal_inside):
        raise E2eFailure("a gravity of \"high\" is not marked on its field")
    type_text("90")  # over the gravity's text, selected
    scenario.expect_colour(settings, gravity_inside, settings.colour_at(*tidal_inside),
                           "the gravity's field, marked no longer")
    settings.click(*MAP_SAVE_CHANGES)
    settings.press_keys("ctrl+s")
    mended = with_values(mended, {GRAVITY_LINE: "90"})
    scenario.expect_file("Cc03.ota", file_bytes(mended), "the gravity mended from the list")
    settings.press_keys("ctrl+q")
    expect_clean_exit(scenario, "with everything saved")


SCENARIOS = (undo_and_redo, two_missions_in_one_run, find_and_place_units, mend_problems)
