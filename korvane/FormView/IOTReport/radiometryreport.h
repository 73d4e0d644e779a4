#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QModelIndex>
#include <QRandomGenerator>
#include <QWidget>

#include "FormView/IOTReport/radiometryrecords.h"

class QButtonGroup;
class WaitingWidget;
namespace MeridComponent {
class GroupTreeCtrl;
}
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}
namespace OrbSdk {
class ORBSDKCBMessage;
class IORBSDKDataQuery;
}
namespace Ui {
class RadiometryReport;
}

// The thermal radiometry report (module 14): for one channel of a thermal camera, the temperatures its
// point, line or region rules measured over a range, one chart line per ticked rule, in Celsius or
// Fahrenheit, exported as a picture.
//
// The SDK answers on its own thread; the callback only copies what a message carries and hands it to the
// page queued, so the rule list, the samples and the boxes change on the GUI thread alone.
class RadiometryReport : public QWidget
{
    Q_OBJECT
public:
    // What the page works with; the module factory hands over the application's.
    struct Services
    {
        // Module 101 of the SDK entity; null when the entity has none (every query then fails).
        OrbSdk::IORBSDKDataQuery* dataQuery = nullptr;
        MeridLogic::IDeviceManager* devices = nullptr;
        // A desktop notification (title, text, kind).
        std::function<void(const QString&, const QString&, int)> notify;
    };

    explicit RadiometryReport(const Services& services, QWidget* parent = nullptr);
    ~RadiometryReport() override;

    MeridComponent::GroupTreeCtrl* TreeCtrl() const { return m_pGroupTreeCtrl; }
    WaitingWidget* Waiting() const { return m_pWaitingWidget; }
    int Interval() const { return m_nInterval; }
    float YMin() const { return m_fYMin; }

    // The SDK callback; user is the page.
    static int SdkCallback(int unused, OrbSdk::ORBSDKCBMessage* message, void* user);

signals:
    void SignalQueryFinish(int result);
    void SignalUpdateRuleList();
    void SignalUpdateLineList();
    // A copy of an SDK message, from the SDK's thread.
    void SignalRadiometryMessage(RadiometryMessage message);

public slots:
    void OnQuery();
    void OnExport();
    void OnQueryFinish(int result);
    void OnGroupTreeClick(QModelIndex index, int button);
    void OnMetaTypeChanged(int index);
    void OnIntervalChanged(int index);
    void OnCheckStateChanged(int state);
    void OnUpdateRuleList();
    void OnUpdateLineList();
    void OnDegreeDayChange(int id);

private slots:
    void OnRadiometryMessage(const RadiometryMessage& message);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void customEvent(QEvent* event) override;

private:
    // radiometryreport.cpp
    void SetupForm();
    void SetupTree();
    void ClearRules();
    void RebuildRuleBoxes();
    int MeterType() const;
    QList<QObject*> RuleBoxes() const;
    void Notify(const QString& text, const QString& title = QString());

    // radiometryreport_query.cpp
    // The temperature query of the chosen range; false when nothing could be sent (the operator is told).
    bool SendDataQuery();
    // The device identifier and channel number of the chosen channel node; the number -1 when unknown.
    int ChannelNumber(qint64* deviceId) const;
    void ApplyRules(const RadiometryMessage& message);
    void ApplyData(const RadiometryMessage& message);
    void ApplyReport(const RadiometryMessage& message);
    void ResetSamples();
    void ShowPicture(const QString& path);

    // radiometryreport_lines.cpp
    void SetupChart();
    void SetTimeTitles();
    void AddBoxLine(QObject* box);
    void AddLines(const QList<QObject*>& boxes);
    void RemoveLine(QObject* box);
    void ApplyAxis();
    void ConvertLines(bool toFahrenheit);

    Ui::RadiometryReport* ui = nullptr;
    Services m_services;
    MeridComponent::GroupTreeCtrl* m_pGroupTreeCtrl = nullptr;
    MeridModel::GroupTreeModel* m_pGroupTreeModel = nullptr;
    WaitingWidget* m_pWaitingWidget = nullptr;
    QButtonGroup* m_pUnitGroup = nullptr;
    QDateTime m_start;
    QDateTime m_end;
    bool m_bThermalNode = false;
    qint64 m_nDeviceId = 0;
    qint64 m_nChannelNodeId = 0;
    bool m_bFahrenheit = false;
    bool m_bCheckGuard = false;
    float m_fYMin = 0;
    float m_fYMax = 0;
    int m_nInterval = -1;
    bool m_bDataArrived = false;
    QList<RadiometryRuleItem> m_listRules;
    QList<QList<RadiometrySample>> m_listSamples;
    QMap<QObject*, int> m_mapBoxRule;
    QMap<QObject*, int> m_mapBoxLine;
    QRandomGenerator m_random;
};
