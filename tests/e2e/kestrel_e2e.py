#!/usr/bin/env python3
"""End-to-end tests of the real editor in a real X server (Xvfb), driven with xdotool.

Usage: kestrel_e2e.py --kestrel PATH SCENARIO

Each scenario starts its own Xvfb and the editor on a Wine prefix of fixture missions, works
through the windows as a user would, and checks the mission files on disk byte for byte.
"""

import argparse
import difflib
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from x11_desktop import Desktop, E2eFailure, pixels, wait_for  # noqa: E402

CHOOSER = "Kestrel by Quillamor"
UNIT_EDITOR = "The Kestrom Unit Editor by Quillamor"
MAP_SETTINGS = "The Kestrom Level Settings Editor by Quillamor"
MISSION_NOT_OPENED = "Mission not opened"
UNSAVED_CHANGES = "Unsaved changes"
RECOVERED_CHANGES = "Recovered changes"
CHANGED_ON_DISK = "Mission changed on disk"
RECOVERY_NOT_KEPT = "Recovery file not kept"


def titled(caption, file_name, modified=False):
    """An editor's title: its caption, the mission's file name and a mark for unsaved changes."""
    return caption + " \u2014 " + file_name + ("*" if modified else "")


# Control positions, twips from the client area's top-left corner: left, top, width, height.
WINDOW_PLACES = {
    CHOOSER: (2190, 2130, 3705, 3690),
    UNIT_EDITOR: (825, 1920, 8100, 4560),
    MAP_SETTINGS: (5865, 2070, 3630, 5115),
}
CHOOSER_ARM = (2400, 720, 735, 255)
CHOOSER_NUMBER = (360, 600, 1215, 315)
CHOOSER_EDIT_UNITS = (600, 3120, 1095, 375)
CHOOSER_EDIT_MAP_SETTINGS = (1680, 3120, 1455, 375)

UNIT_NUMBER = (480, 480, 615, 375)
DIFFICULTY = (1920, 480, 975, 315)
OWNER = (5880, 1200, 975, 375)
PLACEMENT_MAP = (600, 1200, 2775, 2415)
PLACEMENT_MAP_BORDER_PIXELS = 1  # pointer positions count from inside the single-line border
MARKER_SIZE = 135
RED, BLUE = "#FF0000", "#0000FF"
SAVE_CHANGES = (240, 3960, 1215, 375)
SAVE_TO_FILE = (1440, 3960, 1095, 375)
AUTO_SAVE = (4920, 3720, 1815, 255)

LINE_OF_SIGHT = (2040, 720, 1215, 285)
GRAVITY = (2040, 2880, 1215, 285)
WIN_GAME = (2040, 3240, 1215, 255)
LOSE_GAME = (2040, 3600, 1215, 255)
TIDAL_STRENGTH = (2040, 1440, 1215, 285)
MAP_SAVE_CHANGES = (1200, 4080, 1215, 375)
EDIT_UNITS = (1200, 4440, 1215, 375)

UNIT_TYPE = (4320, 480, 1095, 375)

# Offsets of a unit's values below its header line.
X_POSITION, Y_POSITION, OWNER_LINE = 4, 6, 7


def fixture_lines(side, number):
    """A mission of the test's own: map settings at their lines, three difficulty sections whose
    units carry values that differ from section to section, opaque lines around them."""
    lines = ["[Mission]", "{", "\tTitle=%s fixture %02d;" % (side, number),
             "\tNote=passes through as it is;  ", "\tPlanet=Slate;", "\tA=1;", "\tB=2;",
             "\tC=3;", "\tD=4;", "\tSightRule=1;", "\tMappingRule=0;", "\tTidalStrength=20;",
             "\tSunStrength=18;", "\tE=5;", "\tF=6;", "\tG=7;", "\tWindMin=400;",
             "\tWindMax=2600;", "\tGravity=112;", "\tH=8;", "\tI=9;", "\tJ=10;", "\tK=11;",
             "\tWinWhenEnemiesGone=1;", "\tLoseWhenCommanderGone=0;", "}"]
    for level in range(3):
        lines += ["[Level %d] [Schema %d]" % (level, level), "{"]
        for unit in range(1, 6):
            seed = 100 * level + unit
            lines += ["\t[unit%d]" % unit, "\t\t{", "\t\tType=UNIT%d;" % seed, "\t\tTag=x;",
                      "\t\tXPos=%d;" % (1000 + 10 * seed), "\t\tHeight=%d.5;" % unit,
                      "\t\tYPos=%d;" % (2000 + 10 * seed), "\t\tPlayer=%d;" % (unit % 3 + 1),
                      "\t\tHealth=%d;" % (90 - unit), "\t\tAngle=%d;" % (30 * unit),
                      "\t\tKills=%d;" % level, "\t\tOrders=Hold;", "\t\t}"]
        lines.append("}")
    return lines


def file_bytes(lines, last_line_end=True):
    text = "\r\n".join(lines) + ("\r\n" if last_line_end else "")
    return text.encode("ascii")


def replace_value(line, value):
    """The line with everything after its first "=" replaced by value and ";"."""
    equals = line.find("=")
    return (line[:equals + 1] if equals >= 0 else "") + value + ";"


def header_line(lines, level, unit):
    """Index, counted from 0, of the unit's header in the section of the level."""
    section = next(i for i, line in enumerate(lines) if line.endswith("[Schema %d]" % level))
    return next(i for i in range(section, len(lines)) if lines[i].endswith("[unit%d]" % unit))


class Scenario:
    def __init__(self, kestrel, work_folder):
        self.desktop = Desktop(kestrel, work_folder)

    def put_mission(self, name, data):
        path = os.path.join(self.desktop.maps_folder, name)
        with open(path, "wb") as mission:
            mission.write(data)
        return path

    def bytes_of(self, name):
        with open(os.path.join(self.desktop.maps_folder, name), "rb") as mission:
            return mission.read()

    def expect_file(self, name, expected, what):
        try:
            wait_for(what, lambda: self.bytes_of(name) == expected)
        except E2eFailure:
            actual = self.bytes_of(name).decode("ascii", "replace").split("\n")
            wanted = expected.decode("ascii").split("\n")
            differences = difflib.unified_diff(wanted, actual, "expected", name, lineterm="")
            raise E2eFailure(what + ": the file differs:\n" + "\n".join(
                repr(line) for line in differences)) from None

    def expect_colour(self, window, point, colour, what):
        try:
            wait_for(what + " in " + colour, lambda: window.colour_at(*point) == colour)
        except E2eFailure:
            raise E2eFailure("%s shows %s at %s, expected %s"
                             % (what, window.colour_at(*point), point, colour)) from None

    def expect_unchanged(self, name, original, what):
        # Give the editor time to do what it should not.
        time.sleep(0.5)
        if self.bytes_of(name) != original:
            raise E2eFailure(what + ": " + name + " changed on disk")

    def expect_folder(self, names):
        present = sorted(os.listdir(self.desktop.maps_folder))
        if present != sorted(names):
            raise E2eFailure("the mission folder holds %s, expected %s" % (present, sorted(names)))

    def expect_visible(self, *titles):
        def only_those():
            return self.desktop.visible_titles() == sorted(titles)
        try:
            wait_for("only %s to be visible" % (titles,), only_those)
        except E2eFailure:
            raise E2eFailure("visible windows: %s, expected %s"
                             % (self.desktop.visible_titles(), sorted(titles))) from None

    def window(self, title, editor=None):
        """The window (of one editor's, when it is given), once shown, checked to stand where
        its layout puts it."""
        window = self.desktop.window(title, editor=editor)
        left, top, width, height = WINDOW_PLACES[title.split(" \u2014 ")[0]]
        expected = (pixels(left), pixels(top), pixels(width), pixels(height))
        if window.geometry() != expected:
            raise E2eFailure("\"%s\" stands at %s, expected %s"
                             % (title, window.geometry(), expected))
        return window

    def choose(self, number, side="Core", editor=CHOOSER_EDIT_UNITS, process=None):
        chooser = self.window(CHOOSER, process)
        if side == "Arm":
            chooser.click_near_left(*CHOOSER_ARM)
        chooser.replace_text(CHOOSER_NUMBER, number)
        chooser.click(*editor)
        return chooser

    def move_marker(self, editor, from_pixels, to_pixels):
        """Picks the marker up with a click on the map, drags it and puts it down. Gives the
        map position of the spot where it was put down."""
        editor.click_at(*from_pixels)
        editor.point_to(to_pixels[0] - 5, to_pixels[1] - 5)
        editor.point_to(*to_pixels)
        editor.click_at(*to_pixels)
        inside_x = to_pixels[0] - pixels(PLACEMENT_MAP[0]) - PLACEMENT_MAP_BORDER_PIXELS
        inside_y = to_pixels[1] - pixels(PLACEMENT_MAP[1]) - PLACEMENT_MAP_BORDER_PIXELS
        return 2 * 15 * inside_x, 2 * 15 * inside_y

    def close_and_wait_for_prompt(self, window):
        window.close()
        return self.desktop.window(UNSAVED_CHANGES)

    def recovery_files(self):
        folder = self.desktop.recovery_folder
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def wait_for_recovery_file(self):
        wait_for("a recovery file", lambda: len(self.recovery_files()) == 1)

    def expect_no_recovery_file(self, what):
        try:
            wait_for("the recovery file to go", lambda: not self.recovery_files())
        except E2eFailure:
            raise E2eFailure(what + ": the recovery folder holds %s" % self.recovery_files()) \
                from None

    def expect_ended_by(self, number, what):
        code = self.desktop.editor_exit_code()
        if code != -number:
            raise E2eFailure("%s: the editor ended with %s, not by signal %d" % (what, code, number))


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
    scenario.expect_file("Cc03.ota", file_bytes(expected), "Cc03.ota as edited")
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


def edit_owner_of_unit_4(scenario, owner):
    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.replace_text(UNIT_NUMBER, "4")
    editor.replace_text(OWNER, owner)
    editor.click(*SAVE_CHANGES)
    return editor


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
    editor.press_keys("Tab", "ctrl+a")  # the owner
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
        editor.replace_text(OWNER, str(int(number)))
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


SCENARIOS = {scenario.__name__: scenario for scenario in
             (typical_edit, map_settings_edit, missing_mission, close_with_unsaved_changes,
              keyboard_only_edit, command_line, changed_on_disk, short_blocks,
              killed_after_save_changes, ended_by_signals, unwritable_recovery_folder,
              close_with_typed_settings)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kestrel", required=True, help="the editor's executable")
    parser.add_argument("scenario", choices=sorted(SCENARIOS))
    arguments = parser.parse_args()

    work_folder = tempfile.mkdtemp(prefix="kestrel-e2e-")
    scenario = None
    try:
        scenario = Scenario(os.path.abspath(arguments.kestrel), work_folder)
        SCENARIOS[arguments.scenario](scenario)
        print("passed: " + arguments.scenario)
        return 0
    except E2eFailure as failure:
        print("FAILED: %s: %s" % (arguments.scenario, failure))
        traceback.print_exc()
        if scenario:
            shot = os.path.abspath("e2e-%s-failure.png" % arguments.scenario)
            scenario.desktop.screenshot(shot)
            print("screen at the failure: " + shot)
            print("visible windows: %s" % scenario.desktop.visible_titles())
            print("the editor's output:\n" + scenario.desktop.editor_messages())
        return 1
    finally:
        if scenario:
            scenario.desktop.stop()
        shutil.rmtree(work_folder, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
