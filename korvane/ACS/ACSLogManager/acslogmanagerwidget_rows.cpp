// One table row per found access record: the texts of its nine columns, the values kept with them, the
// colour of its event kind, its event picture and the buttons of its last column.
#include <QBrush>
#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QUrl>

#include "ACS/ACSLogManager/acseventpicturefile.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acslistoperationbtn.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kCentred = Qt::AlignHCenter | Qt::AlignVCenter;

// Button types of the operation cell.
constexpr int kRecordButton = 3;
constexpr int kRecordAndPictureButtons = 4;
constexpr int kPictureButton = 5;

// Any kind other than normal and abnormal falls to red, KindAlarm included. An event code that
// GetEventText finds in no list keeps KindAlarm, so its row is red with an empty event text.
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

// The order of the texts is the column order: AddRecordRow uses the column number as the index
// into this list, so a text moved or added here must move with its column. The kind comes back
// through GetEventText, together with the event text.
QStringList ACSLogManagerWidget::RecordTexts(const AccessRecord_t& record, const QString& personNumber,
                                             int& kind) const
{
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    // Without a person store the card number is shown in the form the record carries.
    const QString cardNo = QString::fromStdString(record.strCardNo);
    return {QString::fromStdString(record.strTime),
            personNumber,
            QString::fromStdString(record.strPersonName),
            persons ? persons->GetShowCardNumber(cardNo) : cardNo,
            QString::fromStdString(record.strDeviceName),
            QString::fromStdString(record.strDoorName),
            GetEventText(record.nEventType, kind),
            GetVerifyTypeText(int(record.nOpenMethod)),
            GetInOutText(int(record.nInOut))};
}

// The flag kept with the record decides the rule: a record stored with its person's number goes by
// OfKept, an older one by OfEarlier, which also gets bCodeOnePerson. The search uses this same
// method for its department filter and its person number, so a change here alters which records
// are found as well as what a row shows.
RecordPerson ACSLogManagerWidget::PersonOfRecord(const AccessRecord_t& record) const
{
    const EventPersonDetails details(m_services.personStore);
    const QString number = QString::fromStdString(record.strPersonNumber);
    const QString name = QString::fromStdString(record.strPersonName);
    return record.bPersonNumberKept ? details.OfKept(qint64(record.nPersonID), number, name)
                                    : details.OfEarlier(qint64(record.nPersonID), number, record.bCodeOnePerson, name);
}

void ACSLogManagerWidget::AddRecordRow(AccessRecord_t record)
{
    if (!m_pModel)
        return;
    // Rows go to the end of the source model, so they keep the order in which the caller passes
    // the records.
    const int row = m_pModel->rowCount();
    m_pModel->insertRow(row);
    int kind = KindAlarm;
    const RecordPerson person = PersonOfRecord(record);
    const QString& personNumber = person.number;
    const QStringList texts = RecordTexts(record, personNumber, kind);
    const QBrush brush(KindColour(kind), Qt::SolidPattern);
    // The loop stops before the operation column, which has no text in the list; its cell gets
    // only the picture path and the buttons.
    for (int column = 0; column < ColOperation; ++column) {
        const QModelIndex index = m_pModel->index(row, column);
        m_pModel->setData(index, texts[column], Qt::DisplayRole);
        m_pModel->setData(index, brush, Qt::ForegroundRole);
        m_pModel->setData(index, kCentred, Qt::TextAlignmentRole);
    }
    // These values stay with the row in the source model, so that a handler can read them from
    // there without the record. A cell that keeps two values needs a role for each, hence
    // Qt::UserRole and the one after it.
    m_pModel->setData(m_pModel->index(row, ColTime), qlonglong(record.nDeviceID), Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColTime), QString::fromStdString(record.strPicTime), Qt::UserRole + 1);
    m_pModel->setData(m_pModel->index(row, ColNum), record.nDoorNo, Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColNum), person.today, Qt::UserRole + 1);
    m_pModel->setData(m_pModel->index(row, ColEvent), record.nEventType, Qt::UserRole);
    m_pModel->setData(m_pModel->index(row, ColName), qlonglong(record.nPersonID), Qt::UserRole);

    // The file is looked for once, while the row is built; an empty path stands for no picture and
    // decides which buttons the row gets.
    const QString picture =
        ACSEventPictureFile::Find(ACSEventPictureFile::Folder(), QString::fromStdString(record.strPicKey),
                                  personNumber, record.nEventType, QString::fromStdString(record.strPicTime));
    m_pModel->setData(m_pModel->index(row, ColOperation), picture, Qt::UserRole);
    // This needs the row in the model already, because the buttons are attached through the
    // proxy's index of it.
    AddOperationButtons(row, record.bHasRecord, picture);
}

void ACSLogManagerWidget::AddOperationButtons(int row, bool hasRecord, const QString& picturePath)
{
    if (!m_pTableView || (!hasRecord && picturePath.isEmpty()))
        return;
    // A recording alone gives 3, a recording with a picture 4 and a picture alone 5. A row with
    // neither has returned above and gets no cell.
    const int type = !hasRecord ? kPictureButton : picturePath.isEmpty() ? kRecordButton : kRecordAndPictureButtons;
    auto* cell = new ACSListOperationBtn(this, type);
    PixmapButtonEx* first = cell->GetFirstButton();
    // The first button changes its meaning: it opens the recording when there is one and the
    // picture otherwise. The second is connected only behind a recording, and only if the cell has
    // one.
    if (hasRecord) {
        connect(first, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickListRecordBtn);
        if (PixmapButtonEx* second = cell->GetSecondButton())
            connect(second, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickListPicBtn);
    } else {
        connect(first, &QPushButton::clicked, this, &ACSLogManagerWidget::OnClickListPicBtn);
    }
    // The view shows the proxy, so the source index has to be mapped first. The view takes
    // ownership of the cell and makes it a child of its viewport, which RowOfButton relies on.
    m_pTableView->setIndexWidget(m_pProxyModel->mapFromSource(m_pModel->index(row, ColOperation)), cell);
}

// Finds the source row from where the cell now lies, so the answer still fits after sorting or
// filtering has moved the row. The button must be a direct child of its cell. The cell's geometry
// is in viewport coordinates, which is what indexAt expects.
int ACSLogManagerWidget::RowOfButton(const QObject* button) const
{
    const auto* cell = button ? qobject_cast<const QWidget*>(button->parent()) : nullptr;
    if (!cell || !m_pTableView)
        return -1;
    const QModelIndex index = m_pProxyModel->mapToSource(m_pTableView->indexAt(cell->geometry().topLeft()));
    return index.isValid() ? index.row() : -1;
}

void ACSLogManagerWidget::OnClickListPicBtn()
{
    // sender() is set only while a signal is being delivered; called directly, this slot gets no
    // button, hence row -1, and does nothing.
    const int row = RowOfButton(sender());
    if (row < 0)
        return;
    const QString path = m_pModel->index(row, ColOperation).data(Qt::UserRole).toString();
    // The picture may have been cleaned away since the search.
    if (!path.isEmpty() && QFileInfo(path).isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
