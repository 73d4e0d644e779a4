#pragma once

#include <QString>

// One row of ACS_RIGHT_CONFIGURE as the program holds it. Type 0 is the daily retry of failed downloads:
// value its time of day in milliseconds after midnight, enable whether it runs.
struct RightConfigure_t
{
    int type = 0;
    int value = 0;
    QString name;
    bool enable = false;
    QString extendInfo;
};
