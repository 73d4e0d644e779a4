/*
 * Runs a drop-down of ticked devices in which the combo box and its list share one model, so
 * clear() on the combo also removes the check rows. That model takes two shapes: check rows while
 * open, and one summary row once closed. showPopup builds the first from m_devices, OnChecked
 * keeps the count and the "All" row in step with clicks, and hidePopup reads the ticks and puts
 * the summary in their place. Between openings the ticks survive only in m_checkedDevices and, for
 * "All", in the summary text.
 */
#include "QLogSearchCtrl/qdevnamecombobox.h"

#include <QListWidget>

#include "QLogSearchCtrl/qtypelabel.h"

QDevNameComboBox::QDevNameComboBox(QWidget* parent) : QSkinCombox(parent)
{
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("lstDevices"));
    // setView hands the view the combo's model, and a QListWidget accepts no model but its own, so
    // the list's model must already be the combo's.
    setModel(m_list->model());
    setView(m_list);
    ResetDevices();
}

void QDevNameComboBox::ResetDevices()
{
    clear();
    m_checkedCount = 0;
    m_devices.clear();
    m_checkedDevices.clear();
    // Entry 0 of m_devices is the "All" row, so row i of the open list stands for m_devices[i].
    AddDevice(0, tr("All"), -1);
}

void QDevNameComboBox::AddDevice(int index, const QString& name, qint64 deviceId)
{
    m_devices.append(DeviceEntry(name, deviceId));
    AddCheckRow(name, index, false);
}

void QDevNameComboBox::AddCheckRow(const QString& name, int index, bool ticked)
{
    auto* row = new QTypeLabel(name, this, index);
    row->SetChecked(ticked);
    auto* item = new QListWidgetItem(m_list);
    // Rows are not selectable, so a click on one does not close the popup.
    item->setFlags(Qt::ItemIsEnabled);
    item->setSizeHint(QSize(width(), 20));
    m_list->setItemWidget(item, row);
    connect(row, qOverload<int, bool>(&QTypeLabel::clicked), this, &QDevNameComboBox::OnChecked);
}

bool QDevNameComboBox::IsRowChecked(int row) const
{
    auto* label = qobject_cast<QTypeLabel*>(m_list->itemWidget(m_list->item(row)));
    return label && label->IsChecked();
}

void QDevNameComboBox::SetRowChecked(int row, bool checked)
{
    if (auto* label = qobject_cast<QTypeLabel*>(m_list->itemWidget(m_list->item(row))))
        label->SetChecked(checked);
}

void QDevNameComboBox::OnChecked(int nItemNum, bool bChecked)
{
    const int rows = m_list->count();
    if (nItemNum == 0) {
        for (int row = 0; row < rows; ++row)
            SetRowChecked(row, bChecked);
        m_checkedCount = bChecked ? rows - 1 : 0;
        return;
    }
    // Counted afresh rather than adjusted: with "All" and 3 devices, ticking the last open one
    // gives 4 == 3 + 1 and ticks row 0.
    m_checkedCount = 0;
    for (int row = 1; row < rows; ++row) {
        if (IsRowChecked(row))
            ++m_checkedCount;
    }
    SetRowChecked(0, m_checkedCount != 0 && rows == m_checkedCount + 1);
}

void QDevNameComboBox::UpdateCheckedDevices()
{
    m_checkedDevices.clear();
    const int rows = m_list->count();
    QString summary;
    if (m_checkedCount == 0) {
        summary = tr("None");
    } else if (rows == m_checkedCount + 1) {
        summary = tr("All");
        for (int j = 1; j < rows && j < m_devices.size(); ++j)
            m_checkedDevices.append(m_devices.at(j));
    } else {
        for (int j = 1; j < rows && j < m_devices.size(); ++j) {
            if (!IsRowChecked(j))
                continue;
            auto* label = qobject_cast<QTypeLabel*>(m_list->itemWidget(m_list->item(j)));
            if (!summary.isEmpty())
                summary += QLatin1Char(';');
            summary += label->GetText();
            m_checkedDevices.append(m_devices.at(j));
        }
    }
    // The ticks live in the row widgets, so they must be read before clear() removes the rows.
    clear();
    addItem(summary, QVariant());
}

void QDevNameComboBox::RebuildCheckRows()
{
    // Must be read before clear(), which removes the summary row.
    const bool all = count() > 0 && itemText(0) == tr("All");
    clear();
    for (int i = 0; i < m_devices.size(); ++i) {
        // The ticks come back from the devices checked at the last closing, by identifier: two devices
        // may share a name, and a name may hold the ";" of the summary.
        bool ticked = all;
        if (!ticked && i > 0) {
            for (const DeviceEntry& checked : m_checkedDevices) {
                if (checked.second == m_devices.at(i).second) {
                    ticked = true;
                    break;
                }
            }
        }
        AddCheckRow(m_devices.at(i).first, i, ticked);
    }
    m_list->scrollToTop();
}

void QDevNameComboBox::showPopup()
{
    RebuildCheckRows();
    QTypeLabel::FitListToRows(m_list, width());
    QSkinCombox::showPopup();
}

void QDevNameComboBox::hidePopup()
{
    // Only a list that was really open holds rows to read.
    if (m_list->isVisible())
        UpdateCheckedDevices();
    QSkinCombox::hidePopup();
}
