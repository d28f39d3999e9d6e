#!/usr/bin/env bash
# The installed image button example command, with the faces installed beside the demo's
# data, passes the same checks as the example in the build (button_demo_clicks.sh): its
# launcher hands the installed faces to it.
# Usage: installed_button_demo.sh BUTTON_DEMO_BINARY (the build it belongs to is installed)
# e2e-target: button_demo
source "$(dirname "$0")/../../scripts/e2e-common.sh"

e2e_stage_install "$(e2e_build_dir_of "$1")"
bash "$(dirname "$0")/button_demo_clicks.sh" "$E2E_PREFIX/bin/glgrove-buttons" ||
  e2e_fail "the installed glgrove-buttons failed the button checks"
e2e_log "pass"
