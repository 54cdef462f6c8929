// Lets the user pick any number of My Macros; hands back their numbers.
#pragma once

#include <cstdint>
#include <vector>

#include "Afx.h"

class CMacroPickerDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    // The most entries one OK takes; further selected entries are left out.
    static constexpr int kMaxPicked = 256;

    explicit CMacroPickerDialog(CWnd* parent = nullptr);
    ~CMacroPickerDialog() override;

    // After IDOK: the macro numbers of the selected entries, ascending.
    std::vector<std::int32_t> _numbers;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    CListBox _macroList;  // entry i stands for macro number i + 1
};
