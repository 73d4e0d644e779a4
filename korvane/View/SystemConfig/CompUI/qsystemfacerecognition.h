#pragma once

#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"

namespace LXGUI {
class LXCheckBox;
}

// Which face attributes are wanted: seven flags kept with the normal settings. Built like the dialog's
// pages but shown by none of them.
class QSystemFaceRecognition : public QWidget, public ISystemConfigIO
{
    Q_OBJECT
public:
    explicit QSystemFaceRecognition(QWidget* parent = nullptr);

    bool SaveConfig() override;
    void LoadConfig() override;
    void RestoreDefault() override;
    // Always true: the page keeps no record of what it showed.
    bool IsChanged() override;

    // The form, in attribute order: age, sex, expression, glasses, mask, race, beard.
    LXGUI::LXCheckBox* chkAge = nullptr;
    LXGUI::LXCheckBox* chkSex = nullptr;
    LXGUI::LXCheckBox* chkExpress = nullptr;
    LXGUI::LXCheckBox* chkGlass = nullptr;
    LXGUI::LXCheckBox* chkMask = nullptr;
    LXGUI::LXCheckBox* chkRace = nullptr;
    LXGUI::LXCheckBox* chkBeard = nullptr;

private:
    void SetupUi();
};
