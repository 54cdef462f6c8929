// The configuration sequence: the dialog edits a working copy of the global
// settings, which is adopted and saved only when the user confirms with OK
// (in today's editor with every number renewed from the editor's list).
#pragma once

// What starts the sequence: the plug-in's command first adopts what the
// plug-in key holds (and keeps it even when the dialog is then cancelled);
// the properties request shows what memory holds.
enum class ConfigStart { command, properties };

// Runs the sequence, unless it is open already: a request made while its
// dialog is up (a second command, or a macro run by an event the dialog
// causes) brings the open dialog to the front and does nothing else, so no
// inner OK can be overwritten by the outer one's older copy. False then.
bool RunConfigSequence(ConfigStart start);
