// The stand-ins of the services the shell reaches through its hook record (shell/service_hooks.h):
// what that record holds until a program installs the owners' own services, answering as a run
// without a plug-in manager, joysticks, hardware outputs or a 3-D cockpit object.
#pragma once
#include "shell/service_hooks.h"

// They change nothing; the event answers 1.
service_hooks_struct STANDIN_service_hooks();
