// The person dialog: the tabs collected in their fixed order, "Continue" for the next person, the cancel
// question, fingerprint captures arriving through the alarm hub, and the department link after a save.

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QtEndian>
#include <QtTest>

#include <sqlite3.h>

#include <QRadioButton>

#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "ACS/ACSUserManager/acsuserdetailedinfowidget.h"
#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsuserdlgform.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "lxgui/lxtabwidget.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"

namespace {

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// Departments HQ (1), HQ/Sales (2), HQ/Sales/East (3) and Lab (4).
void AddDepartments(MeridModel::ACSUserDataManager& store)
{
    const QList<QPair<qint64, QStringList>> departments = {
        {1, {"HQ"}}, {2, {"HQ", "Sales"}}, {3, {"HQ", "Sales", "East"}}, {4, {"Lab"}}};
    for (const auto& entry : departments) {
        MeridModel::_DepartmentnodeInfo department;
        department.id = entry.first;
        department.levelNames = entry.second;
        department.level = entry.second.size();
        QCOMPARE(store.AddDepartmentInfoToDepDB(department.id, department), 0);
        store.AddDepartmentInfo(department);
    }
}

// A capture record as a controller sends it: header fields at 64, 68 and 80, the template from 88.
QByteArray CaptureRecord(qint32 packetLength, qint32 packetCount, qint32 result, int dataBytes)
{
    QByteArray record(88 + dataBytes, '\0');
    qToLittleEndian<qint32>(packetLength, record.data() + 64);
    qToLittleEndian<qint32>(packetCount, record.data() + 68);
    qToLittleEndian<qint32>(result, record.data() + 80);
    for (int i = 0; i < dataBytes; ++i)
        record[88 + i] = char(i * 7 + 1);
    return record;
}

// Department and link identifiers.
using DepartmentLinks = QList<QPair<qint64, qint64>>;

struct MarkerListener : IACSAlarmEventListener
{
    QList<int> types;
    int OnACSEventOccur(const AlarmEvent_t& event) override
    {
        types << event.key.AlarmType;
        return 0;
    }
    int OnACSEventDisappear(const AlarmEvent_t&) override { return 0; }
};

struct SaveCall
{
    unsigned long oldCode;
    MeridModel::_PERSON person;
};

} // namespace

class TestACSUserDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void checksStopAtTheFirstRefusingTab_data();
    void checksStopAtTheFirstRefusingTab();
    void editingShowsEditUserAndSavesUnderTheOwnCode();
    void continueSavesAndStartsTheNextPersonInTheSameDepartment();
    void cancelGoesOnlyWhenConfirmed();
    void fingerprintCapturesArriveThroughTheAlarmHub_data();
    void fingerprintCapturesArriveThroughTheAlarmHub();
    void aSavedPersonTakesTheNearestDepartmentLinkOnce_data();
    void aSavedPersonTakesTheNearestDepartmentLinkOnce();
    void identityDataChangesOnlyWhatItCarries();
    void aCheckThatCannotRunRefusesTheSave_data();
    void aCheckThatCannotRunRefusesTheSave();

private:
    ACSUserDlg* Dialog();
    void FillBasic(const QString& personId, const QString& name);
    QString Text(const char* name) const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    QSharedPointer<AlarmEventManager> m_hub;
    std::unique_ptr<ACSUserDlg> m_dialog;
    QList<SaveCall> m_saves;
};

void TestACSUserDlg::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    AddDepartments(*m_store);
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    Access()->SetDataPath(m_env->ConfigDir().toStdString(), std::string());
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QCOMPARE(m_hub->Init(m_entity), 0);
    m_saves.clear();
}

void TestACSUserDlg::cleanup()
{
    m_dialog.reset();
    AlarmEventManager::DestroyInstance();
    m_hub.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    MeridLogic::MeridLogic::UnInstance();
    m_store.reset();
    m_env.reset();
}

// The dialog as the persons page makes it: its save stores a new person, as the page does.
ACSUserDlg* TestACSUserDlg::Dialog()
{
    if (!m_dialog) {
        ACSServices services;
        services.personStore = m_store.get();
        services.accessControl = Access();
        auto save = [this](unsigned long oldCode, const MeridModel::_PERSON& person) {
            m_saves.append(SaveCall{oldCode, person});
            return oldCode != 0 || m_store->AddPersonInfoToDB(person) == 0;
        };
        m_dialog.reset(new ACSUserDlg(services, save, nullptr));
    }
    return m_dialog.get();
}

void TestACSUserDlg::FillBasic(const QString& personId, const QString& name)
{
    auto* id = m_dialog->findChild<QLineEdit*>(QStringLiteral("EditPersonID"));
    auto* personName = m_dialog->findChild<QLineEdit*>(QStringLiteral("EditPersonName"));
    QVERIFY(id && personName);
    id->setText(personId);
    personName->setText(name);
}

QString TestACSUserDlg::Text(const char* name) const
{
    auto* edit = m_dialog->findChild<QLineEdit*>(QLatin1String(name));
    return edit ? edit->text() : QStringLiteral("<none>");
}

void TestACSUserDlg::checksStopAtTheFirstRefusingTab_data()
{
    QTest::addColumn<QString>("personId");
    QTest::addColumn<bool>("namelessFingerprint");
    QTest::addColumn<bool>("badEmployment");     // employment start not before its end
    QTest::addColumn<QString>("box");            // the only message box, empty: none
    QTest::newRow("basic refuses first") << QString() << true << true << QString();
    QTest::newRow("then the fingerprints") << "101" << true << true << "Input name.";
    QTest::newRow("then the details") << "101" << false << true << "Over time is larger than startting time.";
    QTest::newRow("all agree") << "101" << false << false << QString();
}

void TestACSUserDlg::checksStopAtTheFirstRefusingTab()
{
    QFETCH(QString, personId);
    QFETCH(bool, namelessFingerprint);
    QFETCH(bool, badEmployment);
    QFETCH(QString, box);

    MeridModel::_PERSON person;
    person.departmentId = 2;
    person.fingerprints[0] = {QStringLiteral("A1B2"), namelessFingerprint ? QString() : QStringLiteral("Thumb")};
    ACSUserDlg* dialog = Dialog();
    dialog->SetDefaultDepartment(2);
    QCOMPARE(dialog->SetPerson(person), 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    FillBasic(personId, QStringLiteral("Ann"));
    // The detailed tab puts a wrong pair back as it is typed; its save check is reached with the edits'
    // signals held back.
    if (badEmployment) {
        for (const char* name : {"dateEditOut", "dateEditOutEn"}) {
            auto* edit = dialog->findChild<QDateTimeEdit*>(QLatin1String(name));
            QVERIFY(edit);
            const QSignalBlocker blocker(edit);
            edit->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
        }
    }
    m_env->Boxes().Clear();

    dialog->OnClickOKBtn();
    const bool saved = box.isEmpty() && !personId.isEmpty();
    QCOMPARE(m_saves.size(), saved ? 1 : 0);
    QCOMPARE(dialog->isVisible(), !saved);
    QCOMPARE(m_env->Boxes().Shown().size(), box.isEmpty() ? 0 : 1);
    if (!box.isEmpty())
        QCOMPARE(m_env->Boxes().LastText(), box);
    if (saved) {
        QCOMPARE(m_saves.at(0).oldCode, 0ul);
        QCOMPARE(m_saves.at(0).person.personId, QStringLiteral("101"));
        QCOMPARE(m_saves.at(0).person.departmentId, qint64(2));
        QCOMPARE(m_saves.at(0).person.fingerprints[0].name, QStringLiteral("Thumb"));
        QVERIFY(!dialog->IsListening());
    }
}

void TestACSUserDlg::editingShowsEditUserAndSavesUnderTheOwnCode()
{
    MeridModel::_PERSON person;
    person.personId = QStringLiteral("7");
    person.name = QStringLiteral("Bo");
    person.departmentId = 4;
    QCOMPARE(m_store->AddPersonInfoToDB(person), 0);
    qint64 code = 0;
    QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("7"), code));
    QVERIFY(m_store->GetPersonByID(code, person));

    ACSUserDlg* dialog = Dialog();
    QCOMPARE(dialog->SetPerson(person), 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Edit User"));
    QVERIFY(!dialog->GetButton(LXGUI::LXCustomDialog::Other)->isVisible());
    QCOMPARE(dialog->GetButton(LXGUI::LXCustomDialog::Ok)->text(), QStringLiteral("Finish"));

    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_saves.size(), 1);
    QCOMPARE(m_saves.at(0).oldCode, static_cast<unsigned long>(code));
    QCOMPARE(m_saves.at(0).person.personCode, code);
    QVERIFY(!dialog->isVisible());
}

void TestACSUserDlg::continueSavesAndStartsTheNextPersonInTheSameDepartment()
{
    // One below the limit: "Continue" saves the person, and then the store is full.
    QVector<MeridModel::_PERSON> crowd;
    for (int i = 0; i < ACSUserDlg::kMaxPersons - 1; ++i) {
        MeridModel::_PERSON p;
        p.personId = QString::number(100000 + i);
        p.name = QStringLiteral("P");
        p.departmentId = 4;
        crowd.append(p);
    }
    QCOMPARE(m_store->AddPersonInfoToDB(crowd), 0);

    ACSUserDlg* dialog = Dialog();
    dialog->SetDefaultDepartment(3);
    QCOMPARE(dialog->SetPerson(MeridModel::_PERSON()), 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Add User"));
    QVERIFY(dialog->GetButton(LXGUI::LXCustomDialog::Other)->isVisible());
    FillBasic(QStringLiteral("55"), QStringLiteral("Cy"));
    dialog->Form()->tabPersonInfo->setCurrentIndex(2);

    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(m_saves.size(), 1);
    QCOMPARE(m_saves.at(0).person.departmentId, qint64(3));
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->Form()->tabPersonInfo->currentIndex(), 0);
    // The next person's ID is offered, the name is empty again.
    QCOMPARE(Text("EditPersonID"), QString::number(100000 + ACSUserDlg::kMaxPersons - 1));
    QCOMPARE(Text("EditPersonName"), QString());

    // Still joined to the hub once, not twice: one capture gives one fingerprint.
    AlarmEvent_t capture;
    capture.key = AlarmEventKey_t(QStringLiteral("9$1$0$1"), 23);
    capture.nStatus = 1;
    capture.baExtraData = CaptureRecord(256, 1, 1, 256);
    m_hub->QueueACSEvent(capture);
    QTRY_COMPARE(dialog->FingerprintPage()->FingerModel()->rowCount(), 1);
    QTest::qWait(100);
    QCOMPARE(dialog->FingerprintPage()->FingerModel()->rowCount(), 1);

    // The next person goes to the department of the last one, but the store is full now.
    FillBasic(QStringLiteral("56"), QStringLiteral("Di"));
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Other), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The max count of persons is 20000."));
    QCOMPARE(m_saves.size(), 1);
    QVERIFY(dialog->isVisible());

    // "Finish" does not ask the store's count; the department still is the saved person's.
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_saves.size(), 2);
    QCOMPARE(m_saves.at(1).person.departmentId, qint64(3));
    QCOMPARE(m_saves.at(1).person.personId, QStringLiteral("56"));
}

void TestACSUserDlg::cancelGoesOnlyWhenConfirmed()
{
    ACSUserDlg* dialog = Dialog();
    QCOMPARE(dialog->SetPerson(MeridModel::_PERSON()), 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    FillBasic(QStringLiteral("77"), QStringLiteral("Ed"));

    m_env->Boxes().QueueAnswer(0x2000);
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to cancel?"));
    QCOMPARE(m_env->Boxes().Shown().last().buttons, 0x2000 | 0x400);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->IsListening());
    QCOMPARE(Text("EditPersonID"), QStringLiteral("77"));

    // The title bar's close button asks the same; confirmed, nothing is saved and the hub is left.
    dialog->OnCloseBtmClicked();
    QVERIFY(!dialog->isVisible());
    QVERIFY(!dialog->IsListening());
    QVERIFY(m_saves.isEmpty());
    QCOMPARE(m_store->GetAllPersonCount(), 0);
}

void TestACSUserDlg::fingerprintCapturesArriveThroughTheAlarmHub_data()
{
    QTest::addColumn<int>("alarmType");
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<QString>("finger");     // empty: no fingerprint listed
    QTest::addColumn<QString>("status");

    const QByteArray hex = CaptureRecord(256, 2, 1, 512);
    QTest::newRow("two hex packets") << 23 << hex
                                     << QString::fromLatin1(hex.mid(88, 512).toHex().toUpper()) << "Successfully register!";
    const QByteArray whole = CaptureRecord(100, 7, 1, 900);
    QTest::newRow("whole template as Base64")
        << 23 << whole << QString::fromLatin1(whole.mid(88, 810).toBase64()) << "Successfully register!";
    QTest::newRow("failed capture") << 23 << CaptureRecord(256, 1, 0, 256) << QString() << "Failed register!";
    QTest::newRow("record shorter than its packets")
        << 23 << CaptureRecord(256, 2, 1, 300) << QString() << "Failed register!";
    QTest::newRow("record shorter than a whole template")
        << 23 << CaptureRecord(100, 1, 1, 809) << QString() << "Failed register!";
    QTest::newRow("record without its header") << 23 << QByteArray(70, '\1') << QString() << "Failed register!";
    QTest::newRow("another access event") << 109 << hex << QString() << QString();
}

void TestACSUserDlg::fingerprintCapturesArriveThroughTheAlarmHub()
{
    QFETCH(int, alarmType);
    QFETCH(QByteArray, record);
    QFETCH(QString, finger);
    QFETCH(QString, status);

    ACSUserDlg* dialog = Dialog();
    QCOMPARE(dialog->SetPerson(MeridModel::_PERSON()), 0);
    QStringList heard;
    connect(dialog, &ACSUserDlg::SignalAlarmCallBack, [&](QString, int type, bool) { heard << QString::number(type); });

    // Joined after the dialog, so the hub hands it each event after the dialog had it.
    MarkerListener marker;
    m_hub->AddACSListener(&marker);
    AlarmEvent_t event;
    event.key = AlarmEventKey_t(QStringLiteral("9$1$0$1"), alarmType);
    event.nStatus = 1;
    event.baExtraData = record;
    m_hub->QueueACSEvent(event);
    QTRY_COMPARE(marker.types.size(), 1);
    m_hub->RemoveACSListener(&marker);

    QStandardItemModel* rows = dialog->FingerprintPage()->FingerModel();
    if (status.isEmpty()) {
        QVERIFY(heard.isEmpty());
        QCOMPARE(rows->rowCount(), 0);
        return;
    }
    QCOMPARE(dialog->FingerprintPage()->StatusText(), status);
    QCOMPARE(heard, QStringList{"23"});
    QCOMPARE(rows->rowCount(), finger.isEmpty() ? 0 : 1);
    if (!finger.isEmpty())
        QCOMPARE(rows->item(0, 0)->data(ACSUserFingerPrintInfoWidget::kTemplateRole).toString(), finger);
}

void TestACSUserDlg::aSavedPersonTakesTheNearestDepartmentLinkOnce_data()
{
    QTest::addColumn<DepartmentLinks>("departmentLinks");
    QTest::addColumn<bool>("alreadyLinked");
    QTest::addColumn<qint64>("expectedLink");   // 0: none added
    using Links = DepartmentLinks;
    QTest::newRow("own department") << Links{{1, 11}, {3, 33}, {2, 22}} << false << qint64(33);
    QTest::newRow("nearest ancestor") << Links{{1, 11}, {2, 22}, {4, 44}} << false << qint64(22);
    QTest::newRow("only the top") << Links{{4, 44}, {1, 11}} << false << qint64(11);
    QTest::newRow("no link on the path") << Links{{4, 44}} << false << qint64(0);
    // The code was linked for a person since gone: the new person takes another code, and its own link.
    QTest::newRow("code linked already") << Links{{3, 33}} << true << qint64(33);
}

void TestACSUserDlg::aSavedPersonTakesTheNearestDepartmentLinkOnce()
{
    QFETCH(DepartmentLinks, departmentLinks);
    QFETCH(bool, alreadyLinked);
    QFETCH(qint64, expectedLink);
    for (const auto& link : departmentLinks)
        QCOMPARE(Access()->AddDepartmentLink(MeridLogic::PersonLink_t{link.first, link.second, "s", "e"}), 0);
    const qint64 offered = m_store->GetTableAutoIncrementID(0);
    if (alreadyLinked)
        QCOMPARE(Access()->AddPersonLink(MeridLogic::PersonLink_t{offered, 99, "s", "e"}), 0);

    ACSUserDlg* dialog = Dialog();
    dialog->SetDefaultDepartment(3);
    QCOMPARE(dialog->SetPerson(MeridModel::_PERSON()), 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    FillBasic(QStringLiteral("88"), QStringLiteral("Flo"));
    const QDateTime before = QDateTime::currentDateTime();
    dialog->OnClickOKBtn();
    QCOMPARE(m_saves.size(), 1);
    const qint64 code = m_saves.at(0).person.personCode;

    std::vector<MeridLogic::PersonLink_t> links;
    if (alreadyLinked) {
        QVERIFY(code != offered);
        QCOMPARE(Access()->GetPersonLinks(offered, links), 0);
        QCOMPARE(int(links.size()), 1);
        QCOMPARE(links.at(0).nLinkID, qint64(99));
    } else {
        QCOMPARE(code, offered);
    }
    QCOMPARE(Access()->GetPersonLinks(code, links), 0);
    QCOMPARE(int(links.size()), expectedLink ? 1 : 0);
    if (!expectedLink)
        return;
    QCOMPARE(links.at(0).nLinkID, expectedLink);
    // Valid from a day before the save, for ten years.
    const QDateTime start = QDateTime::fromString(QString::fromStdString(links.at(0).strStart), "yyyy-MM-dd hh:mm:ss");
    const QDateTime end = QDateTime::fromString(QString::fromStdString(links.at(0).strEnd), "yyyy-MM-dd hh:mm:ss");
    QVERIFY(qAbs(start.secsTo(before.addDays(-1))) <= 2);
    QCOMPARE(end, start.addYears(10));
}

void TestACSUserDlg::identityDataChangesOnlyWhatItCarries()
{
    MeridModel::_PERSON person;
    person.birthday = QDate(1990, 2, 3);
    person.phone = QStringLiteral("555");
    person.certificateNo = QStringLiteral("old");
    person.mailingAddress = QStringLiteral("old street");
    person.sex = 0;
    ACSUserDlg* dialog = Dialog();
    QCOMPARE(dialog->SetPerson(person), 0);
    ACSUserDetailedInfoWidget* details = dialog->DetailedInfoPage();
    QVERIFY(!details->IsChineseLayout());
    auto field = [details](const char* name) {
        auto* edit = details->findChild<QLineEdit*>(QLatin1String(name));
        return edit ? edit->text() : QStringLiteral("<none>");
    };
    auto* birthday = details->findChild<QDateTimeEdit*>(QStringLiteral("dateEditBirthdayEn"));
    auto* female = details->findChild<QRadioButton*>(QStringLiteral("radioBtnFemaleEn"));
    QVERIFY(birthday && female);

    // Without a valid birthday and without a nation, as a visitor terminal may read.
    emit dialog->BasicInfoPage()->SignalGetPersonIDEvent(QStringLiteral("C-9"), QStringLiteral("New Street 1"),
                                                         QDate(), 1, QString());
    QCOMPARE(field("lineEditCetificateNOEn"), QStringLiteral("C-9"));
    QCOMPARE(field("lineEditMailAddressEn"), QStringLiteral("New Street 1"));
    QVERIFY(female->isChecked());
    QCOMPARE(birthday->date(), QDate(1990, 2, 3));
    QCOMPARE(field("lineEditPhoneEn"), QStringLiteral("555"));

    emit dialog->BasicInfoPage()->SignalGetPersonIDEvent(QStringLiteral("C-9"), QStringLiteral("New Street 1"),
                                                         QDate(1991, 4, 5), 1, QStringLiteral("N"));
    QCOMPARE(birthday->date(), QDate(1991, 4, 5));
}

void TestACSUserDlg::aCheckThatCannotRunRefusesTheSave_data()
{
    QTest::addColumn<QString>("field");     // the basic tab's edit the operator changes
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("checked");   // what the refusal names
    QTest::addColumn<QString>("freeBox");   // the box once the store is free again; empty: saved
    QTest::newRow("a changed person ID") << "EditPersonID" << "8" << "the person ID" << QString();
    QTest::newRow("a card another person holds") << "EditPersonCardNO" << "0000BEEF" << "the card number"
                                                 << "The number of card has existted.";
    QTest::newRow("an open-door password") << "EditOpenDoorPwd" << "4321" << "the open-door password" << QString();
}

void TestACSUserDlg::aCheckThatCannotRunRefusesTheSave()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, checked);
    QFETCH(QString, freeBox);
    MeridModel::_PERSON holder;
    holder.personId = QStringLiteral("9");
    holder.name = QStringLiteral("Cy");
    holder.departmentId = 4;
    holder.cardNo = QStringLiteral("0000BEEF");
    QCOMPARE(m_store->AddPersonInfoToDB(holder), 0);
    MeridModel::_PERSON person;
    person.personId = QStringLiteral("7");
    person.name = QStringLiteral("Bo");
    person.departmentId = 4;
    QCOMPARE(m_store->AddPersonInfoToDB(person), 0);
    qint64 code = 0;
    QVERIFY(m_store->bCheckPersonIDIsExist(QStringLiteral("7"), code));
    QVERIFY(m_store->GetPersonByID(code, person));

    ACSUserDlg* dialog = Dialog();
    QCOMPARE(dialog->SetPerson(person), 0);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    auto* edit = dialog->findChild<QLineEdit*>(field);
    QVERIFY(edit);
    edit->setText(value);

    // Another program holds the store while the operator presses Finish.
    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open(m_store->DatabasePath().toUtf8().constData(), &other), SQLITE_OK);
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    m_env->Boxes().Clear();
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_saves.size(), 0);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QVERIFY2(m_env->Boxes().LastText().contains(QStringLiteral("cannot be read now")), qPrintable(m_env->Boxes().LastText()));
    QVERIFY2(m_env->Boxes().LastText().contains(checked), qPrintable(m_env->Boxes().LastText()));
    QCOMPARE(edit->text(), value);

    // Free again, the same press is judged on what the store holds.
    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    m_env->Boxes().Clear();
    QTest::mouseClick(dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_saves.size(), freeBox.isEmpty() ? 1 : 0);
    QCOMPARE(m_env->Boxes().Shown().size(), freeBox.isEmpty() ? 0 : 1);
    if (!freeBox.isEmpty())
        QCOMPARE(m_env->Boxes().LastText(), freeBox);
}

QTEST_MAIN(TestACSUserDlg)
#include "tst_acsuserdlg.moc"
