#pragma once

#include <QString>
#include <QWidget>

#include "View/SystemConfig/isystemconfigio.h"
#include "meridlogic/imeridlogic.h"

class QCloseVAULTOR;
class WaitingWidget;
namespace LXGUI {
class LXPushButton;
}

// The last page of the system configuration: a backup of the whole configuration into an archive, and its
// restore, which takes effect when the client starts again (the local NVR is stopped and the client closed).
// It holds no setting of its own.
class QSystemImportExportCfg : public QWidget, public ISystemConfigIO, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit QSystemImportExportCfg(QWidget* parent = nullptr);
    ~QSystemImportExportCfg() override;

    bool SaveConfig() override { return true; }
    void LoadConfig() override {}
    void RestoreDefault() override {}
    bool IsChanged() override { return false; }

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    // The archive path an export chose (extension ".taldata" added when the name holds none).
    static QString ExportPathFor(const QString& chosen);

    QCloseVAULTOR* Closer() const { return m_closer; }
    QString ExportPath() const { return m_exportPath; }
    int PendingSaves() const { return m_pendingSaves; }

    LXGUI::LXPushButton* btnExport = nullptr;
    LXGUI::LXPushButton* btnImport = nullptr;

signals:
    void SignalUpdateSaveStatus(bool success, QString message);
    void SignalSendMessage(QString message);

public slots:
    void OnExport();
    void OnImport();
    void OnUpdateSaveStatus(bool success, QString message);
    void OnVaultorClosed();
    void OnSendMessage(QString message);

private:
    void SetupUi();
    // Writes the archive (on a pool thread) and reports the outcome through SignalSendMessage.
    bool RunExport(const QString& password);
    QWidget* FrozenWidget();

    QString m_exportPath;
    int m_pendingSaves = 0;
    bool m_exportRequested = false;
    int m_requestId = -1;
    QCloseVAULTOR* m_closer = nullptr;
    WaitingWidget* m_waitingWidget = nullptr;
};
