#pragma once

#include "AlarmCtrl/qivsalarmatlas.h"

// The cell container of the IVS face atlas: a smaller cell placed in the middle of a lower container, a
// face placeholder, and pictures shown stretched without boxes.
class QIvsFaceAtlas : public QIvsAlarmAtlas
{
    Q_OBJECT
public:
    explicit QIvsFaceAtlas(QWidget* parent = nullptr);
};
