/*
 * Turns numeric rule types and fixed English keys into names in the operator's language. The
 * tables hold source texts marked under the context "QObject", and Translated looks them up in
 * that same context. Rule types are found by code, scene types and traffic scenes by key through
 * TranslateKey. Those lookups answer an unknown value with an empty string, whereas
 * TranslateLensName gives an unknown name back unchanged. Translations are not cached, so a
 * translator installed later takes effect at the next call.
 */
#include "Vudeve/ivsnames.h"

#include <QCoreApplication>
#include <QObject>

#include <cstring>

namespace {
// The name is kept as source text and translated only at lookup, so the language in force at that
// moment counts.
struct RuleTypeName
{
    quint32 code;
    const char* name;
};

// The codes have gaps (20 is followed by 23), so the table is searched by value and never indexed
// by code. Entries may stand in any order, though the first would win if a code appeared twice.
// Each name is also its translation key: changing one letter here without changing the
// translations loses the translated text.
const RuleTypeName kRuleTypeNames[] = {
    {2, QT_TRANSLATE_NOOP("QObject", "CrossLineDetection")},
    {3, QT_TRANSLATE_NOOP("QObject", "CrossRegionDetection")},
    {4, QT_TRANSLATE_NOOP("QObject", "PasteDetection")},
    {5, QT_TRANSLATE_NOOP("QObject", "LeftDetection")},
    {6, QT_TRANSLATE_NOOP("QObject", "StayDetection")},
    {7, QT_TRANSLATE_NOOP("QObject", "WanderDetection")},
    {8, QT_TRANSLATE_NOOP("QObject", "Preservation")},
    {9, QT_TRANSLATE_NOOP("QObject", "MoveDetection")},
    {10, QT_TRANSLATE_NOOP("QObject", "TailDetection")},
    {11, QT_TRANSLATE_NOOP("QObject", "RioterDetection")},
    {12, QT_TRANSLATE_NOOP("QObject", "FireDetection")},
    {13, QT_TRANSLATE_NOOP("QObject", "SmokeDetection")},
    {14, QT_TRANSLATE_NOOP("QObject", "FightDetection")},
    {15, QT_TRANSLATE_NOOP("QObject", "FlowStat")},
    {16, QT_TRANSLATE_NOOP("QObject", "NumberStat")},
    {17, QT_TRANSLATE_NOOP("QObject", "CameraCoverdDetection")},
    {18, QT_TRANSLATE_NOOP("QObject", "CameraMovedDetection")},
    {19, QT_TRANSLATE_NOOP("QObject", "VideoAbnormalDetection")},
    {20, QT_TRANSLATE_NOOP("QObject", "VideoBadDetection")},
    {23, QT_TRANSLATE_NOOP("QObject", "TrafficUturn")},
    {26, QT_TRANSLATE_NOOP("QObject", "FaceDetection")},
    {27, QT_TRANSLATE_NOOP("QObject", "TrafficJam")},
    {258, QT_TRANSLATE_NOOP("QObject", "TrafficRetrograde")},
    {262, QT_TRANSLATE_NOOP("QObject", "TrafficOverSpeed")},
    {263, QT_TRANSLATE_NOOP("QObject", "TrafficUnderSpeed")},
    {264, QT_TRANSLATE_NOOP("QObject", "TrafficParking")},
    {266, QT_TRANSLATE_NOOP("QObject", "TrafficCrossLane")},
    {267, QT_TRANSLATE_NOOP("QObject", "TrafficOverYellowLine")},
    {270, QT_TRANSLATE_NOOP("QObject", "TrafficYellowPlateInLane")},
    {274, QT_TRANSLATE_NOOP("QObject", "RunDetection")},
    {275, QT_TRANSLATE_NOOP("QObject", "RetrogradeDetection")},
    {277, QT_TRANSLATE_NOOP("QObject", "TakenAwayDetection")},
    {278, QT_TRANSLATE_NOOP("QObject", "ParkingDetection")},
    {279, QT_TRANSLATE_NOOP("QObject", "FaceRecognition")},
    {281, QT_TRANSLATE_NOOP("QObject", "TrafficFlowState")},
    {283, QT_TRANSLATE_NOOP("QObject", "TrafficVehicleInRoute")},
    {286, QT_TRANSLATE_NOOP("QObject", "PrisonerRiseDetection")},
    {287, QT_TRANSLATE_NOOP("QObject", "CrossFenceDetection")},
    {289, QT_TRANSLATE_NOOP("QObject", "DensityDetection")},
    {291, QT_TRANSLATE_NOOP("QObject", "QueueDetection")},
    {294, QT_TRANSLATE_NOOP("QObject", "AudioAbnormalDetection")},
    {296, QT_TRANSLATE_NOOP("QObject", "ClimbDetection")},
    {297, QT_TRANSLATE_NOOP("QObject", "LeaveDetection")},
    {301, QT_TRANSLATE_NOOP("QObject", "TrafficPedestrain")},
    {302, QT_TRANSLATE_NOOP("QObject", "TrafficThrow")},
    {351, QT_TRANSLATE_NOOP("QObject", "HeatMap")},
};

// Keys are matched whole and with case, so "ATM" is found and "atm" is not.
const char* const kSceneTypes[] = {
    QT_TRANSLATE_NOOP("QObject", "Normal"),      QT_TRANSLATE_NOOP("QObject", "Far"),
    QT_TRANSLATE_NOOP("QObject", "Middle"),      QT_TRANSLATE_NOOP("QObject", "Near"),
    QT_TRANSLATE_NOOP("QObject", "Indoor"),      QT_TRANSLATE_NOOP("QObject", "ATM"),
    QT_TRANSLATE_NOOP("QObject", "Prison"),      QT_TRANSLATE_NOOP("QObject", "Traffic"),
    QT_TRANSLATE_NOOP("QObject", "FaceRecognition"), QT_TRANSLATE_NOOP("QObject", "FaceDetection"),
    QT_TRANSLATE_NOOP("QObject", "TrafficPatrol"),
};

// Kept apart from the scene types: "Tunnel" is known to TranslateTrafficSceneName but not to
// TranslateSceneType.
const char* const kTrafficScenes[] = {
    QT_TRANSLATE_NOOP("QObject", "Gate"),   QT_TRANSLATE_NOOP("QObject", "Junction"),
    QT_TRANSLATE_NOOP("QObject", "ParkingSpace"), QT_TRANSLATE_NOOP("QObject", "Tunnel"),
    QT_TRANSLATE_NOOP("QObject", "Bridge"), QT_TRANSLATE_NOOP("QObject", "Freeway"),
};

// Qt returns the source text when it has no translation, so a known entry still shows its English
// key.
QString Translated(const char* source)
{
    return QCoreApplication::translate("QObject", source);
}

// N is deduced from the table passed in, so a table can grow without a count to maintain.
template <size_t N>
QString TranslateKey(const char* const (&keys)[N], const char* key)
{
    // Tested first because strcmp must not be given a null pointer.
    if (!key)
        return QString();
    for (const char* known : keys) {
        if (std::strcmp(known, key) == 0)
            return Translated(known);
    }
    return QString();
}
} // namespace

QString GetRuleTypeName(quint64 ruleType)
{
    // Codes are 32 bits wide, so a larger value has no entry and needs no search: 0x100000002 is
    // not taken for 2.
    if (ruleType > 0xFFFFFFFFull)
        return QString();
    for (const RuleTypeName& entry : kRuleTypeNames) {
        if (entry.code == ruleType)
            return Translated(entry.name);
    }
    // Type 21, for example, ends here, and FillRuleTypeBox then shows a blank row for it.
    return QString();
}

QString TranslateSceneType(const char* key)
{
    return TranslateKey(kSceneTypes, key);
}

QString TranslateTrafficSceneName(const char* key)
{
    return TranslateKey(kTrafficScenes, key);
}

QString TranslateLensName(const QString& name)
{
    // Only the untranslated English name is recognised. A name the operator typed, or one already
    // translated, passes through as it is.
    static const char kUsualLens[] = QT_TRANSLATE_NOOP("QObject", "Usual Lens");
    if (name == QLatin1String(kUsualLens))
        return Translated(kUsualLens);
    return name;
}
