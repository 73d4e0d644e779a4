#include "ivora/qivssdconfig.h"

QIvsSDConfig::QIvsSDConfig(QWidget* parent) : QIvsDeviceRuleConfigBase(parent)
{
    setObjectName(QStringLiteral("QIvsSDConfig"));
}
