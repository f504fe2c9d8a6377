"""What the end-to-end scenarios share: the windows' titles and controls, the fixture missions
and the scenario that drives a private desktop and checks the mission files on disk.
"""

import difflib
import os
import time

from x11_desktop import Desktop, E2eFailure, pixels, wait_for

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
    UNIT_EDITOR: (825, 1920, 14535, 6840),
    MAP_SETTINGS: (5865, 2070, 3630, 5535),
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
EDIT_MAP_SETTINGS = (2520, 3960, 1455, 375)
AUTO_SAVE = (4920, 3720, 1815, 255)
X_FIELD = (4320, 1200, 1095, 375)
Y_FIELD = (4320, 1920, 1095, 375)
UNIT_LIST = (9375, 120, 5040, 3855)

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
        """The recovery files written whole: not one whose write is under way."""
        folder = self.desktop.recovery_folder
        names = os.listdir(folder) if os.path.isdir(folder) else []
        return sorted(name for name in names if name.endswith(".recovery"))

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


def edit_owner_of_unit_4(scenario, owner):
    scenario.choose("03")
    editor = scenario.window(titled(UNIT_EDITOR, "Cc03.ota"))
    editor.replace_text(UNIT_NUMBER, "4")
    editor.replace_text(OWNER, owner)
    editor.click(*SAVE_CHANGES)
    return editor
