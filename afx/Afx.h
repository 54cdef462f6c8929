// Everything of the framework layer that dialogs and controls use.
#pragma once

#include "AfxControls.h"
#include "AfxDialog.h"
#include "AfxGdi.h"
#include "AfxMessageBox.h"
#include "AfxModuleState.h"
#include "AfxMsgMap.h"
#include "AfxString.h"
#include "AfxWinApp.h"
#include "AfxWnd.h"
