// One table row per found access record: the texts of its nine columns, the values kept with them and the
// colour of its event kind.
#include <QBrush>
#include <QStandardItemModel>

#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

QColor KindColour(int kind)
{
    switch (kind) {
    case ACSLogManagerWidget::KindNormal:
        return Qt::white;
    case ACSLogManagerWidget::KindAbnormal:
        return QColor(202, 152, 2, 255);
    default:
        return Qt::red;
    }
}
} // namespace

void ACSLogManagerWidget::AddRecordRow(AccessRecord_t record)
{
    if (!m_pModel)
        return;
    const int row = m_pModel->rowCount();
    m_pModel->insertRow(row);
    int kind = KindAlarm;
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    const QString cardNo = QString::fromStdString(record.strCardNo);
    const QString texts[ColOperation] = {
        QString::fromStdString(record.strTime),
        record.nPersonID != 0 && persons ? persons->GetPersonID(qint64(record.nPersonID)) : QString(),
        QString::fromStdString(record.strPersonName),
        persons ? persons->GetShowCardNumber(cardNo) : cardNo,
        QString::fromStdString(record.strDeviceName),
        QString::fromStdString(record.strDoorName),
        GetEventText(record.nEventType, kind),
        GetVerifyTypeText(int(record.nOpenMethod)),
        GetInOutText(int(record.nInOut)),
    };
    const QBrush brush(KindColour(kind), Qt::SolidPattern);
    for (int column = 0; column < ColOperation; ++column) {
        const QModelIndex index = m_pModel->index(row, column);
        m_pModel->setData(index, texts[column], Qt::DisplayRole);
        m_pModel->setData(index, brush, Qt::ForegroundRole);
        m_pModel->setData(index, kCentred, Qt::TextAlignmentRole);
    }
    m_pModel->setData(m_pModel->index(row, ColTime), qlonglong(record.nDeviceID), Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColTime), QString::fromStdString(record.strPicTime), Qt::UserRole + 1);
    m_pModel->setData(m_pModel->index(row, ColNum), record.nDoorNo, Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColEvent), record.nEventType, Qt::UserRole);
}
