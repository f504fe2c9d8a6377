"""A private X server with the editor in it, driven from outside as a user would drive it.

Windows are found by title and driven with xdotool; positions are given in twips from the
top-left corner of a window's client area (without a window manager the client area starts at
the window's position). Closing a window sends WM_DELETE_WINDOW through libX11, as a window
manager's close box does, because xdotool only offers destroying or killing.
"""

import contextlib
import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

TWIPS_PER_PIXEL = 15


def pixels(twips):
    """Twips to pixels, rounded as the editor rounds its layout."""
    return (twips + TWIPS_PER_PIXEL // 2) // TWIPS_PER_PIXEL


class E2eFailure(Exception):
    pass


def title_pattern(title):
    """An extended regular expression that matches exactly the title."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", title) + "$"


def wait_for(description, condition, timeout=20.0):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2eFailure("timed out waiting for " + description)
        time.sleep(0.05)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


def _libx11():
    library = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    library.XOpenDisplay.restype = ctypes.c_void_p
    library.XOpenDisplay.argtypes = [ctypes.c_char_p]
    library.XInternAtom.restype = ctypes.c_ulong
    library.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    library.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
    library.XFlush.argtypes = [ctypes.c_void_p]
    library.XCloseDisplay.argtypes = [ctypes.c_void_p]
    library.XDefaultRootWindow.restype = ctypes.c_ulong
    library.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    return library


class Window:
    def __init__(self, desktop, window_id, title):
        self.desktop = desktop
        self.id = window_id
        self.title = title

    def geometry(self):
        """(left, top, width, height) in pixels."""
        output = self.desktop.xdotool("getwindowgeometry", "--shell", self.id)
        values = dict(line.split("=", 1) for line in output.splitlines() if "=" in line)
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def point_to(self, x_pixels, y_pixels):
        self.desktop.xdotool("mousemove", "--window", self.id, str(x_pixels), str(y_pixels))

    def click_at(self, x_pixels, y_pixels):
        self.point_to(x_pixels, y_pixels)
        self.desktop.xdotool("click", "1")

    def click(self, left, top, width, height):
        """Clicks the middle of a control placed at left, top, width, height twips."""
        self.click_at(pixels(left) + pixels(width) // 2, pixels(top) + pixels(height) // 2)

    def click_near_left(self, left, top, width, height):
        """Clicks a check box or option button on its indicator."""
        self.click_at(pixels(left) + 7, pixels(top) + pixels(height) // 2)

    def replace_text(self, control, text):
        """Clicks into a text field, selects all it holds and types text in its place."""
        self.click(*control)
        self.desktop.xdotool("key", "ctrl+a")
        if text:
            self.desktop.xdotool("type", "--delay", "25", text)
        else:
            self.desktop.xdotool("key", "BackSpace")

    def raise_(self):
        """Brings the window in front of the others, as a click on it would with a window
        manager."""
        self.desktop.xdotool("windowraise", self.id)

    def press_keys(self, *keys):
        """Keys for this window: it gets the input focus first."""
        self.desktop.xdotool("windowfocus", "--sync", self.id)
        self.desktop.xdotool("key", "--delay", "60", *keys)

    def close(self):
        """What a window manager's close box does: asks the window to close."""
        x11 = self.desktop.x11
        with self.desktop.x_connection() as display:
            event = _XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = int(self.id)
            event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            if not x11.XSendEvent(display, int(self.id), 0, 0, ctypes.byref(event)):
                raise E2eFailure("cannot send WM_DELETE_WINDOW to " + self.title)
            x11.XFlush(display)

    def colour_at(self, x_pixels, y_pixels):
        """The colour shown at that point of the window, as "#RRGGBB"."""
        result = subprocess.run(
            ["import", "-window", self.id, "-crop", "1x1+%d+%d" % (x_pixels, y_pixels),
             "-depth", "8", "txt:-"], env=self.desktop.environment(), capture_output=True,
            text=True, timeout=30)
        match = re.search(r"#[0-9A-Fa-f]{6}", result.stdout)
        return match.group(0).upper() if match else None

    def is_visible(self):
        return self.id in self.desktop.visible_ids(self.title)


class Desktop:
    """An Xvfb of its own, a Wine prefix and a state folder of its own, and the editor started
    in them."""

    def __init__(self, kestrel, work_folder, screen="1024x768x24", editor_environment=None):
        for tool in ("Xvfb", "xdotool"):
            if not shutil.which(tool):
                raise E2eFailure(tool + " is not installed (scripts/install-deps installs it)")
        self.kestrel = kestrel
        self.work_folder = work_folder
        self.screen = screen
        # Set for the editor over what the desktop sets: QT_SCALE_FACTOR, say.
        self.editor_environment = editor_environment or {}
        self.wine_prefix = os.path.join(work_folder, "wine")
        self.maps_folder = os.path.join(self.wine_prefix, "drive_c", "cavedog", "totala", "maps")
        os.makedirs(self.maps_folder)
        self.runtime_folder = tempfile.mkdtemp(prefix="runtime-", dir=work_folder)
        # Recovery files stay in the work folder, never in the real home.
        self.state_folder = os.path.join(work_folder, "state")
        self.recovery_folder = os.path.join(self.state_folder, "kestrel")
        self.x11 = _libx11()
        self.editor = None
        self.editors = []
        self.editor_output = None
        self._start_server()
        with self.x_connection() as display:
            self.root_id = str(self.x11.XDefaultRootWindow(display))

    @contextlib.contextmanager
    def x_connection(self):
        display = self.x11.XOpenDisplay(self.display.encode())
        if not display:
            raise E2eFailure("cannot open the X display " + self.display)
        try:
            yield display
        finally:
            self.x11.XCloseDisplay(display)

    def _start_server(self):
        read_end, write_end = os.pipe()
        # Without -noreset the server resets whenever its last client leaves, and a client
        # connecting during the reset is refused.
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten",
             "tcp", "-noreset"], pass_fds=(write_end,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as reader:
            number = reader.readline().strip()
        if not number:
            raise E2eFailure("Xvfb did not start")
        self.display = ":" + number

    def environment(self):
        environment = {key: value for key, value in os.environ.items()
                       if not key.startswith(("QT_", "XDG_", "KDE_", "GNOME_", "DESKTOP_"))}
        environment.update(DISPLAY=self.display, WINEPREFIX=self.wine_prefix,
                           QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=self.runtime_folder,
                           XDG_STATE_HOME=self.state_folder)
        environment.update(self.editor_environment)
        return environment

    def xdotool(self, *arguments):
        result = subprocess.run(["xdotool", *arguments], env=self.environment(),
                                capture_output=True, text=True, timeout=30)
        if result.returncode != 0 and arguments[0] != "search":
            raise E2eFailure("xdotool " + " ".join(arguments) + " failed: " + result.stderr)
        return result.stdout

    def start_editor(self, *arguments, ignoring_hangups=False):
        """Starts the editor; the one started last is the editor the other methods mean. With
        ignoring_hangups, it starts with SIGHUP ignored, as nohup starts a program."""
        if not self.editor_output:
            self.editor_output = open(os.path.join(self.work_folder, "kestrel-output.txt"), "ab")
        ignore_hangups = (lambda: signal.signal(signal.SIGHUP, signal.SIG_IGN)) \
            if ignoring_hangups else None
        self.editor = subprocess.Popen([self.kestrel, *arguments], env=self.environment(),
                                       stdout=self.editor_output, stderr=subprocess.STDOUT,
                                       preexec_fn=ignore_hangups)
        self.editors.append(self.editor)
        return self.editor

    def run_editor(self, *arguments):
        """Runs the editor to its end: (exit code, standard output, standard error)."""
        result = subprocess.run([self.kestrel, *arguments], env=self.environment(),
                                capture_output=True, text=True, timeout=60)
        return result.returncode, result.stdout, result.stderr

    def editor_exit_code(self, timeout=20.0):
        try:
            return self.editor.wait(timeout)
        except subprocess.TimeoutExpired:
            raise E2eFailure("the editor is still running") from None

    def editor_is_running(self):
        return self.editor.poll() is None

    def visible_ids(self, title, editor=None):
        """The visible windows of that title, of one editor's process when it is given."""
        by_process = ["--all", "--pid", str(editor.pid)] if editor else []
        output = self.xdotool("search", "--onlyvisible", *by_process, "--name",
                              title_pattern(title))
        return output.split()

    def visible_titles(self):
        """The titles of all windows shown on the screen, the root window aside."""
        titles = []
        for window_id in self.xdotool("search", "--onlyvisible", "--name", "").split():
            if window_id == self.root_id:
                continue
            result = subprocess.run(["xdotool", "getwindowname", window_id],
                                    env=self.environment(), capture_output=True, text=True)
            if result.returncode == 0:
                titles.append(result.stdout.strip())
        return sorted(titles)

    def window(self, title, timeout=30.0, editor=None):
        """The visible window of that title (of one editor's, when it is given), once it is
        shown."""
        ids = wait_for("the window \"" + title + "\"", lambda: self.visible_ids(title, editor),
                       timeout)
        if len(ids) != 1:
            raise E2eFailure("%d windows titled \"%s\"" % (len(ids), title))
        return Window(self, ids[0], title)

    def wait_until_gone(self, window):
        wait_for("\"" + window.title + "\" to go", lambda: not window.is_visible())

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], env=self.environment(),
                       capture_output=True, timeout=30)

    def stop(self):
        for editor in self.editors:
            if editor.poll() is None:
                editor.terminate()
                try:
                    editor.wait(5)
                except subprocess.TimeoutExpired:
                    editor.kill()
                    editor.wait()
        if self.editor_output:
            self.editor_output.close()
        self.server.terminate()
        try:
            self.server.wait(5)
        except subprocess.TimeoutExpired:
            self.server.kill()
            self.server.wait()

    def editor_messages(self):
        path = os.path.join(self.work_folder, "kestrel-output.txt")
        if not os.path.exists(path):
            return ""
        with open(path, "rb") as output:
            return output.read().decode(errors="replace")
