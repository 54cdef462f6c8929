// Lets the user pick any number of My Macros; hands back their numbers and paths.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "MyMacrosSource.h"

#include "Afx.h"

class CMacroPickerDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    // The most entries one OK takes; further selected entries are left out.
    static constexpr int kMaxPicked = 256;

    explicit CMacroPickerDialog(CWnd* parent = nullptr);
    ~CMacroPickerDialog() override;

    // After IDOK: the macro numbers of the selected entries, ascending, and
    // their paths as listed. An entry whose path the code page cannot hold
    // is shown marked and is never handed back.
    std::vector<std::int32_t> _numbers;
    std::vector<std::string> _paths;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CListBox _macroList;          // entry i stands for macro number i + 1
    std::vector<MyMacro> _listed;  // what the list shows, from one reading
};
