#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>

// One drawn line of the flow page, as a queued signal could carry it.
struct LineInfo
{
    int nIndex = -1;
    QColor color;
    QString strName;
};
Q_DECLARE_METATYPE(LineInfo)
