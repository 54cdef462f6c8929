/*
 * Fills in owner and caption, so callers pass only text and type.
 */
#include "AfxMessageBox.h"

#include "AfxDialog.h"
#include "AfxModuleState.h"

int AfxMessageBox(const wchar_t* text, UINT type) {
    return ::MessageBoxW(AfxGetSafeOwner(), text, AfxGetAppName(), type);
}
