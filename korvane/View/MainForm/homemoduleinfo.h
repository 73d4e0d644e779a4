#pragma once

#include <QRect>
#include <QString>

// The catalogue record of one home-page tile.
struct HomeModuleInfo
{
    QString strName;
    QString strDetails;
    QString strIcon;
    QRect rcIcon;
    QString strHoverIcon;
    QRect rcHoverIcon;
};
