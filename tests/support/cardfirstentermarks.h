#pragma once

#include <QMap>
#include <QString>

// Person ID -> the first-card mark (0 or 1) of the person's card on the simulated controller of that
// serial number; empty when the site has no such controller or it holds no card.
QMap<QString, int> CardFirstEnterMarks(const char* serial);
