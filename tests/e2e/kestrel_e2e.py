#!/usr/bin/env python3
"""End-to-end tests of the real editor in a real X server (Xvfb), driven with xdotool.

Usage: kestrel_e2e.py --kestrel PATH SCENARIO

Each scenario starts its own Xvfb and the editor on a Wine prefix of fixture missions, works
through the windows as a user would, and checks the mission files on disk byte for byte. The
scenarios are in the *_scenarios modules beside this one, what they share in e2e_fixtures.
"""

import argparse
import os
import shutil
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import command_line_scenarios  # noqa: E402
import disk_change_scenarios  # noqa: E402
import editing_scenarios  # noqa: E402
import group_scenarios  # noqa: E402
import recovery_scenarios  # noqa: E402
import saving_scenarios  # noqa: E402
import session_scenarios  # noqa: E402
from e2e_fixtures import Scenario  # noqa: E402
from x11_desktop import E2eFailure  # noqa: E402

SCENARIOS = {scenario.__name__: scenario for module in
             (editing_scenarios, saving_scenarios, recovery_scenarios, command_line_scenarios,
              session_scenarios, disk_change_scenarios, group_scenarios)
             for scenario in module.SCENARIOS}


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
