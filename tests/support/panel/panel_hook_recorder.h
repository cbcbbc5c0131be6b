// A panel hook record whose every entry notes its call as "panel.<entry>" with its arguments in
// the tests' call record (tests/support/call_record.h, while recording is on), so a test sees
// what the panel asks of the program and the avionics without binding them. Free of GoogleTest.
#pragma once

#include "panel/panel_hooks.h"

panel_hooks_struct PANELT_noting_hooks();
