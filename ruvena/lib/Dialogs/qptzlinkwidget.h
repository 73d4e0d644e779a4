#pragma once

#include <QWidget>

#include "netsdk/ivseventhandler.h"

class QComboBox;
class QLabel;
class QSpinBox;

// One channel's PTZ linkage on the alarm page: the channel number, what the camera does when the rule
// fires (nothing, go to a preset, run a tour or a pattern) and the number of that preset, tour or pattern.
class QPtzLinkWidget : public QWidget
{
    Q_OBJECT

public:
    explicit QPtzLinkWidget(QWidget* parent = nullptr);
    ~QPtzLinkWidget() override;

    // channelNumber counts from 1.
    void SetNumber(int channelNumber);
    int GetNumber() const;
    // Only the link type and value are taken; a type the chooser does not list leaves no item selected.
    void SetPtzLink(const PtzLink* link);
    // Link type, value and channel (number - 1); the record's other fields stay.
    void GetPtzLink(PtzLink* out) const;

private:
    void BuildForm();

    QLabel* m_labNumber = nullptr;
    QComboBox* m_cmbLinkType = nullptr;
    QSpinBox* m_spValue = nullptr;
    int m_number = 1;
};
