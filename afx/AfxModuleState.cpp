#include "AfxModuleState.h"

#include "AfxWinApp.h"

namespace {

// Constant-initialised, so it exists before any constructor of the module runs.
AFX_MODULE_STATE g_moduleState;

// The current state per thread, in a TLS index of its own. Not thread_local:
// mingw-w64 emulates that with a lock and several calls on every access,
// where an index costs one TlsGetValue. The index is taken on the first
// switch and given back when the module goes, so loading and unloading the
// DLL again and again uses up no indexes.
class CModuleStateSlot {
public:
    constexpr CModuleStateSlot() = default;
    ~CModuleStateSlot() {
        const DWORD index = static_cast<DWORD>(_index);
        _index = static_cast<LONG>(TLS_OUT_OF_INDEXES);
        if (index != TLS_OUT_OF_INDEXES) TlsFree(index);
    }
    CModuleStateSlot(const CModuleStateSlot&) = delete;
    CModuleStateSlot& operator=(const CModuleStateSlot&) = delete;

    // The state set on this thread; null when none was set.
    AFX_MODULE_STATE* Get() const {
        const DWORD index = static_cast<DWORD>(_index);
        if (index == TLS_OUT_OF_INDEXES) return _fallback;
        return static_cast<AFX_MODULE_STATE*>(TlsGetValue(index));
    }

    // Sets this thread's state and returns the previous one.
    AFX_MODULE_STATE* Exchange(AFX_MODULE_STATE* state) {
        const DWORD index = Index();
        if (index == TLS_OUT_OF_INDEXES) {
            // No index left in the process: one state for all threads, which
            // is right for the editor's single user-interface thread.
            AFX_MODULE_STATE* previous = _fallback;
            _fallback = state;
            return previous;
        }
        AFX_MODULE_STATE* previous = static_cast<AFX_MODULE_STATE*>(TlsGetValue(index));
        TlsSetValue(index, state);
        return previous;
    }

private:
    DWORD Index() {
        const DWORD index = static_cast<DWORD>(_index);
        if (index != TLS_OUT_OF_INDEXES) return index;
        const DWORD fresh = TlsAlloc();
        if (fresh == TLS_OUT_OF_INDEXES) return fresh;
        // Two threads racing for the first switch: one index wins, the other goes back.
        const LONG won = InterlockedCompareExchange(&_index, static_cast<LONG>(fresh),
                                                    static_cast<LONG>(TLS_OUT_OF_INDEXES));
        if (won == static_cast<LONG>(TLS_OUT_OF_INDEXES)) return fresh;
        TlsFree(fresh);
        return static_cast<DWORD>(won);
    }

    volatile LONG _index = static_cast<LONG>(TLS_OUT_OF_INDEXES);
    AFX_MODULE_STATE* _fallback = nullptr;
};

CModuleStateSlot g_current;

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &g_moduleState; }

AFX_MODULE_STATE* AfxGetModuleState() {
    AFX_MODULE_STATE* current = g_current.Get();
    return current ? current : &g_moduleState;
}

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) { return g_current.Exchange(state); }

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->_hInstance; }

HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->_hResource; }

LANGID AfxGetResourceLanguage() { return AfxGetModuleState()->_resourceLanguage; }

void AfxSetResourceLanguage(LANGID language) { AfxGetModuleState()->_resourceLanguage = language; }

HRSRC AfxFindResource(LPCWSTR name, LPCWSTR type) {
    const AFX_MODULE_STATE* state = AfxGetModuleState();
    if (state->_resourceLanguage != 0) {
        if (HRSRC found = ::FindResourceExW(state->_hResource, type, name, state->_resourceLanguage)) return found;
    }
    return ::FindResourceW(state->_hResource, name, type);
}

const wchar_t* AfxGetAppName() {
    CWinApp* app = AfxGetModuleState()->_app;
    return app ? app->_appName.c_str() : L"";
}
