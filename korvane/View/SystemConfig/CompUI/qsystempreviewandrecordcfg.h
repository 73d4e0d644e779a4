#pragma once

#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXLineEdit;
}

// Live view and recording: default stream type, instant replay time, local record time, resuming the last
// preview, IVS rules on video and keeping the record page's tree selection.
class QSystemPreviewAndRecordCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemPreviewAndRecordCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;
    // An empty record time is refused here rather than stored as no time at all.
    bool CheckInput() override;

    LXGUI::LXComboBox* comboStreamType = nullptr;
    LXGUI::LXComboBox* comboReplayTime = nullptr;
    LXGUI::LXLineEdit* editLocalRecordTime = nullptr;
    LXGUI::LXCheckBox* chkResumeLast = nullptr;
    LXGUI::LXCheckBox* chkShowIVSRule = nullptr;
    LXGUI::LXCheckBox* chkAutoSave = nullptr;

private:
    void SetupUi();
};
