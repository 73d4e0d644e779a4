#include "MasterSlave/qmasterslaveconfigmanager.h"

QMasterSlaveConfigManager::QMasterSlaveConfigManager(QObject* parent)
    : QObject(parent)
{
}
