#pragma once

#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

namespace LXGUI {
class LXCheckBox;
class LXComboBox;
class LXRadioButton;
}

// General settings: the start page, what maximising does, the floating window, the video scale, the
// device tree kind (from the next start) and the audio enhancement and decoding handed to the render
// component at once.
class QSystemBaseCfg : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemBaseCfg(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    bool IsChanged() override;

    // The form, for the dialog's look and for tests.
    LXGUI::LXComboBox* comboDefaultPage = nullptr;
    LXGUI::LXRadioButton* radioFullScreen = nullptr;
    LXGUI::LXRadioButton* radioMaximumWindow = nullptr;
    LXGUI::LXCheckBox* chkFloatWindow = nullptr;
    LXGUI::LXRadioButton* radioOriginal = nullptr;
    LXGUI::LXRadioButton* radioExpanding = nullptr;
    LXGUI::LXComboBox* comboDevTreeType = nullptr;
    LXGUI::LXComboBox* comboAudioEnhanceLevel = nullptr;
    LXGUI::LXComboBox* comboVideoDecodeType = nullptr;

private:
    void SetupUi();
    void FillCombos();
};
