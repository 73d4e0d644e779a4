#pragma once

#include <QDate>
#include <QVector>
#include <cstdint>
#include <functional>

#include "ACS/ACSMainControl/drawcardrecord_t.h"
#include "lxgui/lxcustomdialog.h"

class QLabel;
class QStandardItemModel;

namespace LXGUI {
class LXTableView;
}
namespace MeridLogic {
class IAccessControl;
}
namespace MeridModel {
class ACSUserDataManager;
}

// The modal dialog that lists the card records drawn from one access controller while they arrive, and
// exports the ticked ones (PDF or workbook) or extracts them into the person store. Closing it ends the
// drawing.
class DrawCardInfo : public LXGUI::LXCustomDialog
{
    Q_OBJECT
public:
    DrawCardInfo(MeridModel::ACSUserDataManager* persons, MeridLogic::IAccessControl* accessControl,
                 QWidget* parent = nullptr);
    ~DrawCardInfo() override;

    void SetDeviceId(int64_t deviceId) { m_deviceId = deviceId; }
    int64_t GetDeviceId() const { return m_deviceId; }
    void SetDeviceTitle(const QString& name);
    void SetCardRecord(const DrawCardRecord_t& record) { m_currentRecord = record; }
    void AddCardRow();

    QStandardItemModel* Model() const { return m_pModel; }
    // The day extracted persons become valid from; today unless a test sets it.
    void SetToday(std::function<QDate()> today) { m_today = std::move(today); }

signals:
    void SignalStopDrawInfo();
    void SignalNotification(const QString& title, const QString& text, int kind);
    void SignalFileNotification(const QString& text, const QString& path, int kind);

public slots:
    void OnCloseBtmClicked() override;
    void OnClose();
    void OnSelectAllRows(int column, bool checked);
    void OnSectionClicked(int column);
    void OnExport();
    void OnPersonManager();
    void OnNotification(const QString& title, const QString& text, int kind);
    void OnFileNotification(const QString& text, const QString& path, int kind);

private:
    struct Form;

    void SetupTable();
    bool CollectCheckedRows();
    bool ExportInfoPdf(const QString& path);
    bool ExportInfoExcel(const QString& path);

    Form* m_pUi = nullptr;
    MeridModel::ACSUserDataManager* m_pPersons = nullptr;
    MeridLogic::IAccessControl* m_pAccessControl = nullptr;
    int64_t m_deviceId = 0;
    QStandardItemModel* m_pModel = nullptr;
    int m_sortColumn = 1;
    int m_sortOrder = 0;
    DrawCardRecord_t m_currentRecord;
    QVector<DrawCardRecord_t> m_checkedRecords;
    std::function<QDate()> m_today;
};
