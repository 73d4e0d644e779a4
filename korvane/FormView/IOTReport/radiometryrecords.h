#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QString>

// One radiometry rule of the chosen channel; the two keys name it in the temperature records.
struct RadiometryRuleItem
{
    int ruleKey1 = 0;
    int ruleKey2 = 0;
    int meterType = 1;   // 1 point, 2 line, 3 region
    QString name;
};

// One measured temperature, always in degrees Celsius as received; local time.
struct RadiometrySample
{
    float value = 0.0f;
    QDateTime time;
};

// One temperature record of an answer, as the SDK sent it.
struct RadiometryRecord
{
    QDateTime time;      // local time
    int channel = 0;
    int ruleKey1 = 0;
    int ruleKey2 = 0;
    int meterType = 0;
    qint32 deviceId = 0; // low 32 bits of the device identifier
    float value = 0.0f;
};

// What one SDK message carried, copied on the SDK's thread so that the page applies it on its own.
struct RadiometryMessage
{
    int type = 0;
    int result = 0;
    QList<RadiometryRuleItem> rules;     // 11064
    QList<RadiometryRecord> records;     // 11063 and 11065
};
Q_DECLARE_METATYPE(RadiometryMessage)
