#pragma once

#include <cstdint>

#include <QList>
#include <QObject>
#include <QString>

#include "Fisheye/fishlinkinfo.h"

// The fisheye linkage store: the link plans of the installation, kept in memory for the whole run and in
// fishlink.xml in the configuration folder, which every change rewrites whole. The application object owns
// the one instance. GUI thread only.
class QFishLinkCFGManage : public QObject
{
    Q_OBJECT
public:
    explicit QFishLinkCFGManage(QObject* parent = nullptr);

    // Appends the plans of the file; false when it cannot be read.
    bool Load(const QString& path);
    // Writes every plan that has speed domes; false when the file cannot be written.
    bool Save(const QString& path);
    // The usable speed domes of the plan with plan.id; always true (none for an unknown id).
    bool GetLinkPlan(FishLinkInfo_t& plan);
    // Replaces the speed domes of the plan with that id, or adds it; the save's result.
    bool SetLinkPlan(const FishLinkInfo_t& plan);
    bool HasValidLinkPlan(const QString& fisheyeChannelId);
    // Device management deleted the device: its plans, and its speed domes in every other plan, go.
    void RemoveDevice(int64_t deviceId);

    static QString FilePath();

private:
    // A speed dome whose identifier names a device the device logic knows.
    static bool IsUsableBall(const QString& ballId);

    QList<FishLinkInfo_t> m_plans;
};
