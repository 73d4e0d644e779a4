// The card record dialog's extraction of the ticked records into the person store.
#include "ACS/ACSMainControl/drawcardinfo.h"

#include "ACS/ACSMainControl/acsphotofilename.h"
#include "ACS/ACSMainControl/drawinfoform.h"
#include "View/Common/qmodulewaiting.h"
#include "lxgui/lxmessagebox.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
const int kBatchSize = 1000;
const int kFingerSlots = 3;
const int kValidYears = 10;

MeridModel::_PERSON PersonOf(const DrawCardRecord_t& record, const MeridModel::ACSUserDataManager* persons,
                             const QDate& today, qint64 departmentId)
{
    MeridModel::_PERSON person;
    person.personId = record.jobNumber;
    person.name = record.name;
    QString photoBase = ACSPhotoBaseName(record.jobNumber);
    if (record.jobNumber.isEmpty()) {
        // Without a job number the card, read as hexadecimal, numbers the person.
        person.personId = QString::number(record.cardNumber.toUInt(nullptr, 16));
        person.name = record.cardNumber;
        photoBase.clear();
    }
    person.cardNo = persons->GetActualCardNumber(record.cardNumber);
    person.photoFile = photoBase + QLatin1String(".jpg");
    person.cardPassword = record.cardPassword;
    person.validFrom = QDateTime(today, QTime(0, 0, 0));
    // addYears lands on the month's last day when the same day does not exist ten years on.
    person.validTo = QDateTime(today.addYears(kValidYears), QTime(23, 59, 59));
    person.departmentId = departmentId;
    person.cardType = record.cardType;
    if (record.fingerprints.size() == kFingerSlots && record.fingerprintCount >= 1 &&
        record.fingerprintCount <= kFingerSlots) {
        for (int i = 1; i <= record.fingerprintCount; ++i)
            person.fingerprints[size_t(i - 1)] = {record.fingerprints.at(i - 1), QStringLiteral("Finger") + QString::number(i)};
    }
    return person;
}
} // namespace

void DrawCardInfo::OnPersonManager()
{
    if (!CollectCheckedRows())
        return;
    if (LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"),
                                             tr("Are you sure extract these cards to user manager?"),
                                             0x400 | 0x2000) != 0x400)
        return;

    QModuleWaiting waiting(this);
    waiting.StartWaiting();

    bool found = false;
    const qint64 departmentId = EnsureDefaultDepartment(m_pPersons, QStringLiteral("Default Department"), found);
    const QDate today = m_today();

    // Every batch counts: a batch that failed is not undone by a later one that succeeded.
    int outcome = -1;
    bool anyFailed = false;
    auto writeBatch = [this, &outcome, &anyFailed](QVector<MeridModel::_PERSON>& batch) {
        outcome = m_pPersons->AddPersonInfoToDB(batch);
        anyFailed = anyFailed || outcome != 0;
        batch.clear();
    };
    QVector<MeridModel::_PERSON> batch;
    int newPersons = 0;
    for (const DrawCardRecord_t& record : qAsConst(m_checkedRecords)) {
        const MeridModel::_PERSON person = PersonOf(record, m_pPersons, today, departmentId);
        qint64 existing = 0;
        if (m_pPersons->bCheckPersonIDIsExist(person.personId, existing)) {
            m_pPersons->UpdatePersonInfoToDBFormCardInfo(existing, person);
        } else {
            batch.append(person);
            ++newPersons;
        }
        if (newPersons % kBatchSize == 0)
            writeBatch(batch);
    }
    if (!batch.isEmpty())
        writeBatch(batch);

    waiting.StopWaiting();

    if (outcome == 0 && !anyFailed) {
        // A department made here was announced by the store as it was made; its persons come now.
        m_pPersons->SendSignalDepPersonChange(departmentId);
        emit SignalNotification(QObject::tr("Prompt"), tr("Extract cards successfully!"), 1);
    } else {
        emit SignalNotification(QObject::tr("Prompt"), tr("Extract cards failed!"), 1);
    }
}
