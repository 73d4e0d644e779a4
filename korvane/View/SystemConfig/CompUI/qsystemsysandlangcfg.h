#pragma once

#include <QMutex>
#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

class QLabel;
namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXPushButton;
class LXTimeEdit;
}

// The network ability, the daily device time check with "Check Time" at once, and the client's language
// (from the next start; the local NVR's language file follows at once).
class QSystemSysAndLangCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemSysAndLangCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;

    // The form, for the dialog's look and for tests.
    LXGUI::LXComboBox* comboNetAbility = nullptr;
    LXGUI::LXCheckBox* chkAutoCheckTime = nullptr;
    LXGUI::LXTimeEdit* timeEdit = nullptr;
    LXGUI::LXPushButton* btnTiming = nullptr;
    LXGUI::LXComboBox* comboLanguage = nullptr;
    QLabel* lblTip = nullptr;

public slots:
    void OnCorrentingTime();
    void OnChkStateChanged();

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    void SetupUi();
    // The question before device clocks are set; true only for the confirming answer.
    bool ConfirmDeviceTimeChange();

    // Held while the device clocks are being set.
    QMutex m_timeMutex;
};
