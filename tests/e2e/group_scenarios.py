"""Scenarios of many units at once: selected together in the list, duplicated, deleted and moved
as a group on the map, each step one of the history.
"""

from e2e_fixtures import (UNIT_EDITOR, UNIT_LIST, X_POSITION, Y_POSITION, file_bytes,
                          fixture_lines, header_line, replace_value, titled)
from x11_desktop import E2eFailure, pixels

BLOCK_LINES = 13  # a unit's header, its braces and the ten lines between them
NUMBER_COLUMN_PIXELS = 42


def blocks_of_level(lines, level):
    """The index of the level's first unit header, and the blocks of its units, in file order."""
    first = header_line(lines, level, 1)
    blocks = []
    at = first
    while lines[at].startswith("\t[unit"):
        blocks.append(lines[at:at + BLOCK_LINES])
        at += BLOCK_LINES
    return first, blocks


def shifted(block, right, down):
    """The block with its X and Y moved by whole map units."""
    moved = list(block)
    for offset, by in ((X_POSITION, right), (Y_POSITION, down)):
        value = int(moved[offset].split("=")[1].rstrip(";"))
        moved[offset] = replace_value(moved[offset], str(value + by))
    return moved


def numbered(blocks):
    """The blocks numbered from 1 in turn, as the section numbers its units."""
    return [["\t[unit%d]" % number] + block[1:] for number, block in enumerate(blocks, 1)]


def with_level_blocks(lines, level, blocks):
    first, old = blocks_of_level(lines, level)
    return lines[:first] + [line for block in blocks for line in block] + \
        lines[first + len(old) * BLOCK_LINES:]


def expect_clean_exit(scenario, what):
    if scenario.desktop.editor_exit_code() != 0:
        raise E2eFailure("the editor did not end cleanly " + what)


def many_units_at_once(scenario):
    """Core 03, Easy: every unit selected with Ctrl+A and duplicated with Ctrl+D, unit 2 deleted,
    every unit moved two map pixels right and one down with the arrow keys on the map; the file
    after Ctrl+S holds exactly that, and Undo, step by step, brings its bytes back."""
    original = fixture_lines("Core", 3)
    scenario.put_mission("Cc03.ota", file_bytes(original))
    scenario.desktop.start_editor()
    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    first_row = (pixels(UNIT_LIST[0]) + NUMBER_COLUMN_PIXELS // 2, pixels(UNIT_LIST[1]) + 25)

    editor.click_at(*first_row)
    editor.press_keys("ctrl+a", "ctrl+d")
    _, easy = blocks_of_level(original, 0)
    duplicated = numbered(easy + [shifted(block, 30, 30) for block in easy])
    editor.press_keys("ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(with_level_blocks(original, 0, duplicated)),
                         "every Easy unit duplicated beside itself")

    # The first row, then the one below it: unit 2 alone.
    editor.click_at(*first_row)
    editor.press_keys("Down", "Delete")
    deleted = numbered(duplicated[:1] + duplicated[2:])
    editor.click_at(*first_row)
    editor.press_keys("ctrl+a", "alt+r", "Right", "Right", "Down", "ctrl+s")
    moved = numbered([shifted(block, 60, 30) for block in deleted])
    scenario.expect_file("Cc03.ota", file_bytes(with_level_blocks(original, 0, moved)),
                         "unit 2 deleted and the other nine moved together")

    # Three moves, each one step, then the delete.
    editor.press_keys("ctrl+z", "ctrl+z", "ctrl+z", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(with_level_blocks(original, 0, deleted)),
                         "the three moves taken back")
    editor.press_keys("ctrl+z", "ctrl+z", "ctrl+s")
    scenario.expect_file("Cc03.ota", file_bytes(original), "every step taken back")
    editor.press_keys("ctrl+q")
    expect_clean_exit(scenario, "with everything saved")


SCENARIOS = (many_units_at_once,)
