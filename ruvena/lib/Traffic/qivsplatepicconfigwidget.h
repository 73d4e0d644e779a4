#pragma once

#include <memory>

#include "Editors/qiivsbaseconfigwidget.h"
#include "Records/ivsheldrecord.h"

class QComboBox;
struct IvsAnalyseGlobal;
struct IvsAnalyseModule;

// The editor of a plate-picture channel: the plate hint (the province most plates of the site begin with)
// and whether the camera sees the vehicles' heads or tails. No video, no drawing, no capability set; the
// channel's global and module configurations are read, and written back with these two settings only.
class QIvsPlatePicConfigWidget : public QIIvsBaseConfigWidget
{
    Q_OBJECT

public:
    explicit QIvsPlatePicConfigWidget(QWidget* parent = nullptr);
    ~QIvsPlatePicConfigWidget() override;

    bool CheckUI() override;

protected:
    void InitMembers() override;
    bool LoadUI(QString uiDir) override;
    void InitUI() override;
    bool LoadConfig() override;
    void ShowCurrentScene() override;
    void GetConfigFromUI() override;
    bool SaveConfig() override;

private:
    QComboBox* m_cmbPlateHints = nullptr;
    QComboBox* m_cmbPlateAnalyseMode = nullptr;

    // Its day-night and calibration lists are freed with it.
    IvsHeldRecord<IvsAnalyseGlobal> m_global;
    std::unique_ptr<IvsAnalyseModule> m_module;
};
