// The configuration sequence: the dialog edits a working copy of the global
// settings, which is adopted and saved only when the user confirms with OK
// (in today's editor with every number renewed from the editor's list).
#pragma once

void RunConfigSequence();
