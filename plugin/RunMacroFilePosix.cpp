#include "RunMacroFile.h"

// Natively no editor hands back an output.
void FreeMacroOutput(void*) {}
