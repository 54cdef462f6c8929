// A build without the user interface has no configuration dialog: the
// sequence then ends as a dialog that cannot be created does, unconfirmed,
// with the settings in memory and in the registry untouched.
#include "ConfigSequence.h"

void RunConfigSequence() {}
