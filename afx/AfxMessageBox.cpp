#include "AfxMessageBox.h"

#include "AfxDialog.h"
#include "AfxModuleState.h"

int AfxMessageBox(const char* text, UINT type, UINT) {
    return ::MessageBoxA(AfxGetSafeOwner(), text, AfxGetAppName(), type);
}
