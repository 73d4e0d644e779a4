#pragma once

#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

class QLabel;
namespace Facetta {
class LXLineEditEx;
}
namespace LXGUI {
class LXCheckBox;
class LXLineEdit;
}

// Device settings: channel numbers in the device lists, automatic login at start, and the default login
// filled in when a device is added (the user name must then not be empty).
class QSystemDeviceCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemDeviceCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;
    bool CheckInput() override;

    LXGUI::LXCheckBox* chkShowDevChnlNumber = nullptr;
    LXGUI::LXCheckBox* chkAutoLogin = nullptr;
    LXGUI::LXCheckBox* chkAutoFill = nullptr;
    QWidget* inputContainer = nullptr;
    Facetta::LXLineEditEx* edtUser = nullptr;
    LXGUI::LXLineEdit* edtKey = nullptr;

public slots:
    void OnShowUserAndKey();

private:
    void SetupUi();
};
