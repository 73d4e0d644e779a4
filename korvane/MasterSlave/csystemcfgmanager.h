#pragma once

#include <QObject>
#include <QString>

class QSystem;

// The human-trait panel's read-only view of the client's paths and a few settings. The values are those
// the settings object keeps (it owns SystemConfig.ini and Settings.ini and writes them), read at every
// call, so a path changed on the settings page counts at once.
class CSystemCfgManager : public QObject
{
    Q_OBJECT
public:
    // Makes the program folder the process's current directory: the skin's relative paths rely on it.
    explicit CSystemCfgManager(QSystem* system, QObject* parent = nullptr);

    QString GetCapturePath() const;
    QString GetRecordPath() const;
    QString GetHumanTraitPath() const;
    int GetCaptureFormat() const;
    int GetCurrentLanguage() const;

private:
    QSystem* m_system;
    QString m_programDir;
};
