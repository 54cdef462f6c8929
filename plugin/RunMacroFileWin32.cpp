/*
 * On Windows the output is a global memory handle.
 */
#include "RunMacroFile.h"

void FreeMacroOutput(void* output) { GlobalFree(output); }
