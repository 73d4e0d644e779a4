#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include "View/Common/qskincombox.h"

class QListWidget;

// The device filter of the log search: a drop-down list of devices, each row with a check box, headed by
// an "All" row. While open the operator ticks rows; closed, it reads "None", "All" or the ticked names
// joined by ";", and keeps the ticked devices for the search.
class QDevNameComboBox : public QSkinCombox
{
    Q_OBJECT
public:
    // A device's name and its identifier in the device manager.
    using DeviceEntry = QPair<QString, qint64>;

    explicit QDevNameComboBox(QWidget* parent = nullptr);

    // Empties the filter back to the "All" row alone.
    void ResetDevices();
    void AddDevice(int index, const QString& name, qint64 deviceId);
    void AddCheckRow(const QString& name, int index, bool ticked);
    // Takes the ticks of the open list as the checked devices and shows their summary.
    void UpdateCheckedDevices();
    // Turns the summary back into one row per entry, ticked as the last closing left them.
    void RebuildCheckRows();

    void showPopup() override;
    void hidePopup() override;

    QListWidget* List() const { return m_list; }
    const QList<DeviceEntry>& DeviceEntries() const { return m_devices; }
    int CheckedCount() const { return m_checkedCount; }

    // The devices ticked when the list last closed, in row order; read by the page.
    QList<DeviceEntry> m_checkedDevices;

public slots:
    void OnChecked(int nItemNum, bool bChecked);

private:
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);

    QList<DeviceEntry> m_devices;
    int m_checkedCount = 0;
    QListWidget* m_list = nullptr;
};
