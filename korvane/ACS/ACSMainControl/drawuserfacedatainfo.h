#pragma once

#include <QVector>
#include <cstdint>

#include "ACS/ACSMainControl/drawfacerecord_t.h"
#include "lxgui/lxcustomdialog.h"

class QModuleWaiting;
class QStandardItemModel;

namespace MeridLogic {
class IAccessControl;
}
namespace MeridModel {
class ACSUserDataManager;
}

// The modal dialog that lists the face data read from one access controller for the persons of the store
// (red: the store has face data of the person already) and writes the ticked ones into the store.
class DrawUserFaceDataInfo : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    DrawUserFaceDataInfo(MeridModel::ACSUserDataManager* persons, MeridLogic::IAccessControl* accessControl,
                         QWidget* parent = nullptr);
    ~DrawUserFaceDataInfo() override;

    void SetDeviceId(int64_t deviceId) { m_deviceId = deviceId; }
    int64_t GetDeviceId() const { return m_deviceId; }
    void SetDeviceTitle(const QString& name);
    void SetFaceRecord(const DrawFaceRecord_t& record) { m_currentRecord = record; }
    void AddFaceRow();
    void SetWaiting(bool waiting);

    QStandardItemModel* Model() const { return m_pModel; }
    QModuleWaiting* Waiting() const { return m_pWaiting; }

signals:
    void SignalStopDrawInfo();
    void SignalNotification(const QString& title, const QString& text, int kind);

public slots:
    void OnCloseBtmClicked() override;
    void OnClose();
    void OnSelectAllRows(int column, bool checked);
    void OnSectionClicked(int column);
    void OnPersonManager();
    void OnNotification(const QString& title, const QString& text, int kind);

private:
    struct Form;

    void SetupTable();
    bool CollectCheckedRows();

    Form* m_pUi = nullptr;
    MeridModel::ACSUserDataManager* m_pPersons = nullptr;
    MeridLogic::IAccessControl* m_pAccessControl = nullptr;
    int64_t m_deviceId = 0;
    QStandardItemModel* m_pModel = nullptr;
    int m_sortColumn = 1;
    int m_sortOrder = 0;
    DrawFaceRecord_t m_currentRecord;
    QVector<DrawFaceRecord_t> m_checkedRecords;
    QModuleWaiting* m_pWaiting = nullptr;
};
