// End to end: the administrator deletes a camera on the device manager page, its check box and "Delete" as
// an operator uses them, with "Sync delete Picture and Record" left on. What the client kept of that camera
// goes with it (its alarms in the alarm log, its pictures and local recordings in their stores, and their
// files, its analysis alarms' pictures and rule files too), and what it kept of the other camera stays.
#include <sqlite3.h>

#include <QtTest>

#include <QDir>
#include <QFile>

#include "DeviceManager/devaddtableview.h"
#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/devdeletetip.h"
#include "DeviceManager/qreplaceemptywithna.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "sim/simtypes.h"
#include "support/e2eclient.h"
#include "support/itemcheckclick.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"
#include "View/Common/vudevefunc.h"

namespace {
// One camera of the test. The constructor takes the fixed literals, which are only pointed at; id
// stays -1 until the device is added, and the three paths stay empty until Keep fills them.
struct Camera
{
    Camera(const char* name, const char* address, const char* serial) : name(name), address(address), serial(serial) {}
    const char* name;
    const char* address;
    const char* serial;
    qint64 id = -1;
    QString pictureFile;
    QString recordFolder;
    QString recordFile;
    // The channel's key as the stores are given it. Only %1 is a placeholder, the dollar signs are
    // plain text: id 7 gives "7$1$0$0".
    QString channel() const { return QStringLiteral("%1$1$0$0").arg(id); }
};

// Copies text as UTF-8 into a fixed char field whose size is deduced from the array, so a plain
// pointer does not compile. The result is always terminated and a longer text is cut: a field of 4
// given "abcdef" holds "abc".
template <size_t N>
void Put(char (&field)[N], const QString& text)
{
    qstrncpy(field, text.toUtf8().constData(), N);
}

// The number of alarm log rows of the device; -1 when the log cannot be read.
int AlarmRows(qint64 device)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // Stays -1 unless a count was read, and -1 meets neither the waits for more than 0 rows nor
    // the one for exactly 0, so an unreadable log cannot pass for an emptied one.
    int rows = -1;
    if (sqlite3_open_v2(GetConfigFilePath(QStringLiteral("adm_log_alarm.db")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM adm_log_alarm WHERE DEVICE_CODE = ?1", -1, &statement,
                           nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(statement, 1, device);
        if (sqlite3_step(statement) == SQLITE_ROW)
            rows = sqlite3_column_int(statement, 0);
    }
    // Runs on the failure paths too. Both calls accept null, and SQLite can hand out a connection
    // even when opening fails, which still has to be closed. The statement goes first, since an
    // unfinalized one keeps sqlite3_close from closing.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Goes through all picture records and compares the device id as whole decimal text, so device 7
// matches "7" but not "17".
int PictureRows(qint64 device)
{
    int rows = 0;
    for (const Nexa::PictureFileInfo_t& record : TalClientApp().m_pPicAccessComponent->GetPictureRecords())
        rows += QByteArray(record.szDeviceId) == QByteArray::number(device) ? 1 : 0;
    return rows;
}

// Counts the local recordings of the camera's channel from time 0 to an hour ahead, a range wide
// enough for the clip Keep stores. A failed query gives -1, so it is not mistaken for no
// recordings.
int RecordRows(const Camera& camera)
{
    Nexa::LocalRecordQuery_t query;
    query.nBeginTime = 0;
    query.nEndTime = QDateTime::currentSecsSinceEpoch() + 3600;
    query.vecChannelIds.push_back(camera.channel().toStdString());
    std::map<int, Nexa::LocalRecordInfo_t> found;
    if (TalClientApp().m_pRecordAccessComponent->QueryRecord(&query, &found) != 0)
        return -1;
    return int(found.size());
}

// Finds what Keep stored only when asked with the same time, the same 3 and the same channel, so
// the caller passes the alarmTime it gave Keep. A failed query gives -1.
int AlarmRecordRows(const Camera& camera, int64_t alarmTime)
{
    std::vector<Nexa::AlarmRecordInfo> found;
    const QByteArray channel = camera.channel().toUtf8();
    if (TalClientApp().m_pRecordAccessComponent->QueryAlarmRecord(uint32_t(alarmTime), 3, channel.constData(),
                                                                 &found) != 0)
        return -1;
    return int(found.size());
}
} // namespace

// Treats two cameras alike, deletes one, and checks both: the deleted one shows that the data
// goes, the kept one that nothing more than that goes. The counts before the deletion matter as
// much as those after it, since a zero proves nothing if there was no row to begin with.
class TestDeviceDelete : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void deletedCameraTakesItsAlarmsPicturesAndRecordings();

private:
    // A picture and a local recording of the camera in the client's stores, their files beside them.
    bool Keep(Camera& camera, int64_t alarmTime);

    // The folder of the analysis pictures, and a device's folder in it.
    static QString IvsPictures() { return GetConfigFilePath(QStringLiteral("./IvsPic")); }
    static QString IvsFolder(qint64 device) { return IvsPictures() + QStringLiteral("/@%1").arg(device); }
    // A folder that does not exist lists no files, so this gives 0 both before the first picture
    // and after the folder is removed.
    static int IvsFiles(qint64 device) { return int(QDir(IvsFolder(device)).entryList(QDir::Files).size()); }

    std::unique_ptr<E2EClient> m_client;
};

void TestDeviceDelete::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestDeviceDelete::cleanupTestCase()
{
    // The answerer set by the test refers to that function's local variable, which is gone by now.
    // It is removed before the client shuts down, so that no dialog on the way can call it.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

// Needs camera.id set, because file names, folder and channel are built from it: id 7 gives
// "7_snap.jpg" and a recording folder ending in "@7". The files are written before the rows that
// name them. False at the first step that fails, with what was done before it left in place.
bool TestDeviceDelete::Keep(Camera& camera, int64_t alarmTime)
{
    QTalClientApp& app = TalClientApp();
    const QString root = m_client->Env().ConfigDir();
    const QString pictures = root + QStringLiteral("/Pictures");
    const QString pictureName = QStringLiteral("%1_snap.jpg").arg(camera.id);
    camera.pictureFile = pictures + QLatin1Char('/') + pictureName;
    camera.recordFolder = root + QStringLiteral("/Rec/%1_20270101@%2").arg(QLatin1String(camera.serial)).arg(camera.id);
    camera.recordFile = camera.recordFolder + QStringLiteral("/clip.vrx");
    if (!QDir().mkpath(pictures) || !QDir().mkpath(camera.recordFolder) ||
        !TestFiles::WriteAll(camera.pictureFile, "jpeg") || !TestFiles::WriteAll(camera.recordFile, "vrx") ||
        !TestFiles::WriteAll(camera.recordFolder + QStringLiteral("/clip.idx"), "index"))
        return false;

    Nexa::PictureFileInfo_t picture;
    Put(picture.szFolder, pictures);
    Put(picture.szFileName, pictureName);
    Put(picture.szDeviceId, QString::number(camera.id));
    Put(picture.szChannelId, camera.channel());
    picture.nCaptureTime = alarmTime;
    // No picture bytes are handed over, as the file is already on disk; the record only points at
    // it. A negative result is the failure.
    if (app.m_pPicAccessComponent->AddPictureRecord(nullptr, 0, &picture) < 0)
        return false;

    Nexa::LocalRecordInfo_t record;
    // The recording rows take their folder with a trailing slash, while the picture row above
    // takes it without one.
    Put(record.szDirectory, camera.recordFolder + QLatin1Char('/'));
    Put(record.szFileName, QStringLiteral("clip.vrx"));
    Put(record.szChannelId, camera.channel());
    record.nStartTime = alarmTime;
    record.nEndTime = alarmTime + 60;
    // A second row for the same clip, kept as an alarm's recording. One file thus stands behind
    // two rows, and the deletion has to clear both.
    Nexa::AlarmRecordInfo alarmRecord;
    Put(alarmRecord.szDirectory, camera.recordFolder + QLatin1Char('/'));
    Put(alarmRecord.szFileName, QStringLiteral("clip.vrx"));
    Put(alarmRecord.szChannelId, camera.channel());
    const QByteArray channel = camera.channel().toUtf8();
    return app.m_pRecordAccessComponent->AddRecordFile(&record) >= 0 &&
           app.m_pRecordAccessComponent->AddAlarmRecord(&alarmRecord, uint32_t(alarmTime), 3, channel.constData()) >= 0;
}

void TestDeviceDelete::deletedCameraTakesItsAlarmsPicturesAndRecordings()
{
    Camera kept{"Entrance Bullet", "192.168.1.64", "KVC4B0002"};
    Camera gone{"Corridor Dome", "192.168.1.65", "KVC4D0003"};
    for (Camera* camera : {&kept, &gone}) {
        camera->id = E2EClient::AddSiteDevice(camera->name, camera->address);
        QVERIFY(camera->id >= 0);
    }
    QTalClientApp& app = TalClientApp();
    QVERIFY(app.m_pSdkAlarm && app.m_pPicAccessComponent && app.m_pRecordAccessComponent);

    // Each camera raises a motion alarm, which the alarm log keeps.
    for (Camera* camera : {&kept, &gone}) {
        Sim::SiteAlarm motion;
        motion.type = 3;
        QVERIFY(m_client->Site().Site()->RaiseAlarm(camera->serial, motion));
    }
    // Waits for both cameras' first rows before the next alarms are raised, so that the later wait
    // for more than one row tells that the second alarm was logged too.
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(kept.id) > 0 && AlarmRows(gone.id) > 0, 10000);
    // And a cross-line alarm, whose picture and rule file the device library keeps for the camera.
    for (Camera* camera : {&kept, &gone}) {
        Sim::SiteAlarm line;
        line.type = 302;
        line.channel = 0;
        line.picture = true;
        line.extraText = "Gate Line";
        QVERIFY(m_client->Site().Site()->RaiseAlarm(camera->serial, line));
    }
    QTRY_VERIFY_WITH_TIMEOUT(IvsFiles(kept.id) == 2 && IvsFiles(gone.id) == 2, 10000);
    QTRY_VERIFY_WITH_TIMEOUT(AlarmRows(kept.id) > 1 && AlarmRows(gone.id) > 1, 10000);
    // Taken only once both alarms of each camera are logged; a row arriving later would make the
    // comparison after the deletion fail for no fault of the deletion.
    const int keptAlarms = AlarmRows(kept.id);
    // Ten minutes back, so that the one-minute clip, from 600 to 540 seconds ago, is already over
    // and lies inside the range RecordRows asks for.
    const int64_t alarmTime = QDateTime::currentSecsSinceEpoch() - 600;
    QVERIFY(Keep(kept, alarmTime) && Keep(gone, alarmTime));
    QCOMPARE(PictureRows(gone.id), 1);
    QCOMPARE(RecordRows(gone), 1);
    QCOMPARE(AlarmRecordRows(gone, alarmTime), 1);

    // The device manager: the dome's check box, "Delete", OK with the box checked.
    auto* page = qobject_cast<DevAddWidget*>(E2EClient::ClickHomeTile(DEV_MANAGE_MODULE));
    QVERIFY(page != nullptr);
    QSortFilterProxyModel* proxy = page->ProxyModel();
    QTRY_VERIFY(page->SourceRowOf(gone.id) >= 0);
    const QModelIndex sourceCell = page->SourceModel()->index(page->SourceRowOf(gone.id), 0);
    // The view shows the proxy's rows, which can be sorted or filtered differently from the
    // source's: source row 1 may be shown as row 0. The mapping gives -1 when the proxy hides the
    // row.
    const int row = proxy->mapFromSource(sourceCell).row();
    QVERIFY(row >= 0);
    ClickItemCheck(page->TableView()->MainView(), proxy->index(row, 0));
    QCOMPARE(proxy->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    bool asked = false;
    // Set before "Delete" is pressed, because the dialog is answered inside that click. A dialog
    // of another kind, or a tip whose box is not checked, gets 0, which is QDialog::Rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([&asked](QDialog* dialog) {
        auto* tip = qobject_cast<DevDeleteTip*>(dialog);
        if (tip == nullptr)
            return 0;
        asked = true;
        if (!tip->CheckBox()->isChecked())
            return 0;
        // Goes through the dialog's own OK handler, and its result is passed on as the answer.
        tip->OnBtnClickOK();
        return tip->result();
    });
    QTest::mouseClick(page->DeleteButton(), Qt::LeftButton);
    QVERIFY(asked);
    // Asks the source model, not the proxy, so a row that is merely filtered out does not count as
    // deleted.
    QTRY_VERIFY_WITH_TIMEOUT(page->SourceRowOf(gone.id) < 0, 10000);

    // The dome's alarms, store rows and files are gone; the bullet's stay.
    QTRY_COMPARE_WITH_TIMEOUT(AlarmRows(gone.id), 0, 10000);
    QCOMPARE(AlarmRows(kept.id), keptAlarms);
    QCOMPARE(PictureRows(gone.id), 0);
    QCOMPARE(PictureRows(kept.id), 1);
    QCOMPARE(RecordRows(gone), 0);
    QCOMPARE(RecordRows(kept), 1);
    QCOMPARE(AlarmRecordRows(gone, alarmTime), 0);
    QCOMPARE(AlarmRecordRows(kept, alarmTime), 1);
    QVERIFY(!QFile::exists(gone.pictureFile));
    QVERIFY(!QFile::exists(gone.recordFile));
    // The folder also held clip.idx, which no store row names, so its absence shows that the index
    // went along with the clip.
    QTRY_VERIFY(!QFileInfo::exists(gone.recordFolder));
    QTRY_VERIFY(!QFileInfo::exists(IvsFolder(gone.id)));
    QVERIFY(QFile::exists(kept.pictureFile));
    QVERIFY(QFile::exists(kept.recordFile));
    QVERIFY(QFile::exists(kept.recordFolder + QStringLiteral("/clip.idx")));
    QCOMPARE(IvsFiles(kept.id), 2);
}

QTEST_MAIN(TestDeviceDelete)
#include "tst_devicedelete.moc"
