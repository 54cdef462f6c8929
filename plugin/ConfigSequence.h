// The configuration sequence: the dialog edits a working copy of the global
// settings, which is adopted and saved only when the user confirms with OK.
#pragma once

void RunConfigSequence();
