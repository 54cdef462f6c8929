// Where a bound macro runs: its file patterns and the editor's configurations,
// edited as the user types them; a pattern or name that can match nothing is
// refused with a message that says why.
#pragma once

#include <string>
#include <vector>

#include "Afx.h"
#include "AfxWString.h"

class CWhereDialog : public CDialog {
    DECLARE_MESSAGE_MAP()

public:
    // `macroName`: shown at the top. `files` and `configs`: the macro's
    // conditions (UTF-8). `configurations`: the names the field offers, the
    // editor's (UTF-8); any other name is taken as well.
    CWhereDialog(AfxWString macroName, std::string files, std::string configs,
                 std::vector<std::string> configurations, CWnd* parent = nullptr);
    ~CWhereDialog() override;

    // After IDOK: the conditions as typed (UTF-8), each with no entry that
    // can match nothing.
    std::string _files;
    std::string _configs;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // Whether `value` of control `id` holds no entry that can match nothing;
    // else says why, selects the entry and gives the control the focus.
    bool Accepts(int id, const std::string& value, bool files);

    CWnd _filesEdit;
    CComboBox _configsCombo;
    AfxWString _macroName;
    std::vector<std::string> _configurations;
};
