#pragma once

#include "ivora/qivsdeviceruleconfigbase.h"

// The rule settings dialog of a speed dome: device channels only.
class QIvsSDConfig : public QIvsDeviceRuleConfigBase
{
    Q_OBJECT
public:
    explicit QIvsSDConfig(QWidget* parent = nullptr);
};
