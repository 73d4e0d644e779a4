// End to end: a folder stands where the client keeps one of its stores (the access records, the intercom
// residents, the map positions, the client logs, the alarm log, the controllers whose monitoring is
// stopped, the persons and their authority, the alarm schemes). At the next start the operator is told,
// once for each, which file it is and what to do; the databases' folders are left as they are.
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include "View/Common/vudevefunc.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/testfiles.h"

namespace {
const char* const kStores[] = {"AccessControl.db", "VideoTalk.db", "device_emap_data.db", "log/ClientLog.db",
                               "adm_log_alarm.db", "AcsStopMonitor.txt", "ACSManagerDbFile.db",
                               "ACSRightDeviceDbFile.db", "AlarmScheme.db"};
} // namespace

class TestStoreInPlace : public QObject
{
    Q_OBJECT
private slots:
    void folderInPlaceOfEachStoreIsToldAtStart();
};

void TestStoreInPlace::folderInPlaceOfEachStoreIsToldAtStart()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    // A door controller whose real-time monitoring the operator stopped: the list of such controllers is
    // read when it comes online.
    const qint64 doors = E2EClient::AddSiteDevice("Office Doors", "192.168.1.120");
    QVERIFY(doors >= 0);
    QCOMPARE(TalClientApp().m_pAccessControl->StopRealTimeMonitor(doors), 0);
    QVERIFY(QFileInfo::exists(GetConfigFilePath(QStringLiteral("AcsStopMonitor.txt.bak"))));
    client.Env().Boxes().Clear();

    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_storeinplace.png");
    QFile::remove(picture);
    QStringList told;
    bool grabbed = false;
    // The start's boxes show for real; the first is grabbed as the operator sees it.
    const auto answer = [&](QDialog* dialog) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
        if (box == nullptr)
            return AnswerFirstRunDialog(dialog);
        told << box->Text();
        if (!grabbed && QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(50);
            grabbed = GrabScreen(box->frameGeometry()).save(picture);
        }
        box->Press(LXGUI::LXMessageBox::Ok);
        return box->Answer();
    };
    const QString failure = client.Restart(
        [&] {
            for (const char* name : kStores) {
                const QString path = GetConfigFilePath(QLatin1String(name));
                QFile::remove(path);
                QVERIFY(QDir().mkpath(path));
                QVERIFY(TestFiles::WriteAll(path + QStringLiteral("/kept.txt"), name));
            }
            LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
        },
        answer);
    client.Env().Boxes().Install();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    // The stores read a moment after the start's box (the logs, the map positions) tell in boxes of their
    // own; every store is named, with what became of it and what to do.
    const auto all = [&] { return told + client.Env().Boxes().ShownTexts(); };
    // The notes that name the file: one, saying what is wrong and what to do.
    const auto notesOf = [&](const QString& path) {
        QStringList notes;
        for (const QString& text : all()) {
            for (const QString& note : text.split(QStringLiteral("\n\n"))) {
                if (note.contains(path + QLatin1Char(' ')) || note.contains(path + QLatin1Char(',')))
                    notes << note;
            }
        }
        return notes;
    };
    const auto toldOf = [&](const QString& path) { return notesOf(path).value(0); };
    for (const char* name : kStores) {
        const QString path = QDir::toNativeSeparators(GetConfigFilePath(QLatin1String(name)));
        QTRY_VERIFY2_WITH_TIMEOUT(!toldOf(path).isEmpty(), qPrintable(all().join(QStringLiteral("\n\n"))), 10000);
        const QString text = toldOf(path);
        QVERIFY2(notesOf(path).size() == 1, qPrintable(notesOf(path).join(QStringLiteral("\n\n"))));
        QVERIFY2(text.contains(QStringLiteral("In place of the ")) && text.contains(QStringLiteral(" a folder")),
                 qPrintable(text));
    }
    QVERIFY(grabbed);
    // The databases' folders stay as they are, to be moved by the operator; a store with a last good copy
    // names it, for a store started afresh would take its place.
    for (const char* name : kStores) {
        const QString path = GetConfigFilePath(QLatin1String(name));
        if (!QLatin1String(name).endsWith(QLatin1String(".db")))
            continue;
        const QString shown = QDir::toNativeSeparators(path);
        const QString copy = Facetta::VudeveFun::BackupPathOf(shown);
        const QString what = QFileInfo::exists(copy)
                                 ? QStringLiteral("move the folder elsewhere or rename it, copy %1 to %2").arg(copy, shown)
                                 : QStringLiteral("Move the folder elsewhere or rename it");
        QVERIFY2(toldOf(shown).contains(what), qPrintable(toldOf(shown)));
        QCOMPARE(TestFiles::ReadAll(path + QStringLiteral("/kept.txt")), QByteArray(name));
    }
    QVERIFY(toldOf(QDir::toNativeSeparators(GetConfigFilePath(QStringLiteral("ACSManagerDbFile.db"))))
                .contains(QStringLiteral("last good copy")));
    // The stopped controllers are a list the client keeps a copy of: the folder is kept under a name of its
    // own and the list comes back from the copy, the controller still stopped.
    const QString stopped = GetConfigFilePath(QStringLiteral("AcsStopMonitor.txt"));
    QVERIFY2(toldOf(QDir::toNativeSeparators(stopped)).contains(QStringLiteral("restored from the backup copy")),
             qPrintable(toldOf(QDir::toNativeSeparators(stopped))));
    QVERIFY(QFileInfo(stopped).isFile());
    const QStringList aside =
        QDir(GetConfigFilePath(QString())).entryList({QStringLiteral("AcsStopMonitor.txt.damaged-*")}, QDir::Dirs);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(TestFiles::ReadAll(GetConfigFilePath(aside.first() + QStringLiteral("/kept.txt"))),
             QByteArray("AcsStopMonitor.txt"));
    QVERIFY(TalClientApp().m_pAccessControl->IsMonitorStopped(doors));
}

QTEST_MAIN(TestStoreInPlace)
#include "tst_storeinplace.moc"
