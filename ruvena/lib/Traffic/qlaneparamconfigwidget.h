#pragma once

#include <QList>
#include <QWidget>

#include "Traffic/trafficlaneitem.h"

class QCheckComboBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
struct IvsAnalyseCaps;
struct IvsSceneCaps;

// The lane-parameter page of the configuration dialog: number, line types, allowed and drive directions
// and the names of the two travel directions of the bound lane. Its form is "QLaneParamConfigWidget.ui".
class QLaneParamConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QLaneParamConfigWidget(QWidget* parent = nullptr);
    ~QLaneParamConfigWidget() override;

    void InitView(const QString& uiDir, const QString& styleSheet);
    bool LoadUI(const QString& uiDir);
    // Every one of the form's widgets was found.
    bool IsFormLoaded() const;
    void InitUI();

    void SetCaps(IvsAnalyseCaps* caps, IvsSceneCaps* sceneCaps);
    // A junction scene shows every group; any other hides the line types and allowed directions.
    void UpdateSceneMode();
    void SetLaneInfo(TrafficLaneItem* lane);
    void SetLaneList(const QList<TrafficLaneItem*>& lanes);
    void ShowLaneParam();
    // Warns and refuses a number another lane has, or no direction while directions are shown.
    bool CheckLaneParam();
    void ApplyLaneParam();

private:
    bool CheckUI() const;

    QWidget* m_form = nullptr;
    QWidget* m_widLaneNumber = nullptr;
    QSpinBox* m_spLaneNumber = nullptr;
    QWidget* m_widLaneLineType = nullptr;
    QComboBox* m_cmbLeftLineType = nullptr;
    QComboBox* m_cmbRightLineType = nullptr;
    QWidget* m_widDirection = nullptr;
    QCheckComboBox* m_cmbDirection = nullptr;
    QWidget* m_widDriveDirection = nullptr;
    QComboBox* m_cmbDriveDirection = nullptr;
    QLineEdit* m_edtUpGoing = nullptr;
    QLineEdit* m_edtDownGoing = nullptr;

    TrafficLaneItem* m_lane = nullptr;
    QList<TrafficLaneItem*> m_lanes;
    IvsAnalyseCaps* m_caps = nullptr;
    IvsSceneCaps* m_sceneCaps = nullptr;
};
