/*
 * Shows a message box owned by the active window, titled by AfxGetAppName.
 */
#include "AfxMessageBox.h"

#include "AfxModuleState.h"

int AfxMessageBox(const char* text, UINT type, UINT) {
    return ::MessageBoxA(::GetActiveWindow(), text, AfxGetAppName(), type);
}
