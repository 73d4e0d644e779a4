#pragma once

#include <QObject>

// The master-slave calibration store. Its calibration records come with the master-slave pages; the
// application object owns the one instance.
class QMasterSlaveConfigManager : public QObject
{
    Q_OBJECT
public:
    explicit QMasterSlaveConfigManager(QObject* parent = nullptr);
};
