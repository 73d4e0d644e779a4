#include <QPushButton>
#include <QtTest>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "PlayBackCtrl/DownLoad/localexportprocessdlg.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qpixmapbutton.h"
#include "PlayBackCtrl/DownLoad/picturecopythread.h"
#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"
#include "PlayBackCtrl/DownLoad/qplaybackconvertor.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "vrxfixture.h"

namespace {
Nexa::LocalRecordInfo_t Record(int id, const QString& folder, const QString& name)
{
    Nexa::LocalRecordInfo_t record;
    record.nRecordId = id;
    record.nFileSize = QFileInfo(folder + QLatin1Char('/') + name).size();
    record.nStartTime = 1772438400 + id * 60;
    record.nEndTime = record.nStartTime + 2;
    qstrncpy(record.szDirectory, folder.toUtf8().constData(), sizeof(record.szDirectory));
    qstrncpy(record.szFileName, name.toUtf8().constData(), sizeof(record.szFileName));
    return record;
}

QStringList Notices()
{
    QStringList texts;
    for (const auto& n : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << n.text;
    return texts;
}

QStringList Column(QTreeView* view, int column)
{
    QStringList texts;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        texts << view->model()->index(r, column).data().toString();
    return texts;
}
} // namespace

class TestLocalExportProcessDlg : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    QTemporaryDir m_dir;
    Nexa::CRenderInstance m_renderInstance;

    QString Path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase()
    {
        m_env.reset(new KorvaneTestEnv);
        TalClientApp().m_pRenderComponent = m_renderInstance.CreateRenderInstance();
        PictureCopyThread::SetPacing(1, 100, 50);
    }
    void cleanupTestCase() { TalClientApp().m_pRenderComponent = nullptr; }
    void init() { LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory(); }

    // Records export one after another; one that fails, or is refused at once, is told and the rest go on.
    void aFailingRecordIsToldAndTheQueueGoesOn()
    {
        QDir().mkpath(Path(QStringLiteral("rec")));
        QDir().mkpath(Path(QStringLiteral("out")));
        const QString rec = Path(QStringLiteral("rec"));
        QVERIFY(VrxFixture::WriteGarbage(rec + QStringLiteral("/a_bad.vrx")));
        QVERIFY(VrxFixture::WriteRecording(rec + QStringLiteral("/b_good.vrx"), 25));
        QVERIFY(VrxFixture::WriteRecording(rec + QStringLiteral("/c_good.vrx"), 25));
        const QString out = Path(QStringLiteral("out/"));

        LocalExportProcessDlg dialog;
        std::map<QString, Nexa::LocalRecordInfo_t> avi;
        avi[out + QStringLiteral("a_bad.avi")] = Record(1, rec, QStringLiteral("a_bad.vrx"));
        avi[out + QStringLiteral("b_good.avi")] = Record(2, rec, QStringLiteral("b_good.vrx"));
        avi[out + QStringLiteral("d_gone.avi")] = Record(4, rec, QStringLiteral("d_gone.vrx"));
        dialog.AddExportRecords(out, avi, 1);
        QVERIFY(dialog.isVisible());
        std::map<QString, Nexa::LocalRecordInfo_t> mp4;
        mp4[out + QStringLiteral("c_good.mp4")] = Record(3, rec, QStringLiteral("c_good.vrx"));
        dialog.AddExportRecords(out, mp4, 32);
        dialog.AddExportRecords(out, mp4, 32);  // already pending: no second row

        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        QCOMPARE(Column(dialog.recordDownloadedTableView, 6).size(), 2);
        QCOMPARE(Column(dialog.recordDownloadedTableView, 0), QStringList({"1", "2"}));
        QCOMPARE(Column(dialog.recordDownloadingTableView, 0), QStringList({"1", "2"}));
        for (int r = 0; r < 2; ++r) {
            auto* bar = qobject_cast<QDownloadingProgressBar*>(
                dialog.recordDownloadingTableView->indexWidget(dialog.recordDownloadingTableView->model()->index(r, 4)));
            QVERIFY(bar && bar->IsFinished());
        }
        QVERIFY(VrxFixture::ProbeFile(out + QStringLiteral("b_good.avi")).hasVideo);
        QVERIFY(VrxFixture::ProbeFile(out + QStringLiteral("c_good.mp4")).hasVideo);
        QVERIFY(!QFile::exists(out + QStringLiteral("a_bad.avi")));
        QVERIFY(QFile::exists(rec + QStringLiteral("/a_bad.vrx")));  // sources are never touched
        const QStringList notices = Notices();
        QCOMPARE(notices.size(), 2);
        QVERIFY(notices.contains(QStringLiteral("Failed to exporting record : a_bad.avi! ")));
        QVERIFY(notices.contains(QStringLiteral("Failed to exporting record : d_gone.avi! ")));

        // A record whose export ended may be queued again.
        dialog.AddExportRecords(out, mp4, 32);
        QCOMPARE(dialog.PendingRecordCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
    }

    // The operator mends a recording whose export failed and queues it again: the export runs in the new row,
    // which moves to the done list, while the failed row stays as it was.
    void aFailedRecordQueuedAgainExportsInItsNewRow()
    {
        const QString rec = Path(QStringLiteral("retry"));
        const QString out = Path(QStringLiteral("retry-out/"));
        QDir().mkpath(rec);
        QDir().mkpath(out);
        QVERIFY(VrxFixture::WriteGarbage(rec + QStringLiteral("/a.vrx")));
        LocalExportProcessDlg dialog;
        std::map<QString, Nexa::LocalRecordInfo_t> avi;
        avi[out + QStringLiteral("a.avi")] = Record(1, rec, QStringLiteral("a.vrx"));
        dialog.AddExportRecords(out, avi, 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        QCOMPARE(Notices(), QStringList({QStringLiteral("Failed to exporting record : a.avi! ")}));

        QFile::remove(rec + QStringLiteral("/a.vrx"));
        QVERIFY(VrxFixture::WriteRecording(rec + QStringLiteral("/a.vrx"), 25));
        avi.begin()->second = Record(1, rec, QStringLiteral("a.vrx"));
        dialog.AddExportRecords(out, avi, 1);
        QCOMPARE(dialog.recordDownloadingTableView->model()->rowCount(), 2);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);

        QCOMPARE(Column(dialog.recordDownloadedTableView, 0), QStringList({"1"}));
        QCOMPARE(dialog.recordDownloadingTableView->model()->rowCount(), 1);
        auto* failed = qobject_cast<QDownloadingProgressBar*>(dialog.recordDownloadingTableView->indexWidget(
            dialog.recordDownloadingTableView->model()->index(0, 4)));
        QVERIFY(failed && failed->IsFinished());
        QVERIFY(VrxFixture::ProbeFile(out + QStringLiteral("a.avi")).hasVideo);
        QCOMPARE(Notices().size(), 1);
    }

    // Two rows under one key (a failed export queued again): the row's own delete button, or its tick, removes
    // that row; a failed row leaves the key's pending record, running export and exported file alone.
    void theDeleteButtonOfARowRemovesThatRow()
    {
        const QString rec = Path(QStringLiteral("twice"));
        const QString out = Path(QStringLiteral("twice-out/"));
        QDir().mkpath(rec);
        QDir().mkpath(out);
        QVERIFY(VrxFixture::WriteGarbage(rec + QStringLiteral("/a.vrx")));
        LocalExportProcessDlg dialog;
        std::map<QString, Nexa::LocalRecordInfo_t> avi;
        avi[out + QStringLiteral("a.avi")] = Record(1, rec, QStringLiteral("a.vrx"));
        dialog.AddExportRecords(out, avi, 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        avi.begin()->second = Record(2, rec, QStringLiteral("a.vrx"));  // a later start time
        dialog.AddExportRecords(out, avi, 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        const QStringList starts = Column(dialog.recordDownloadingTableView, 1);
        QCOMPARE(starts.size(), 2);
        QVERIFY(starts.at(0) != starts.at(1));

        m_env->Boxes().Clear();
        m_env->Boxes().QueueAnswer(0x400);
        QWidget* operation =
            dialog.recordDownloadingTableView->indexWidget(dialog.recordDownloadingTableView->model()->index(1, 5));
        QVERIFY(operation != nullptr);
        QTest::mouseClick(operation->findChild<QPushButton*>(QStringLiteral("btnDelete")), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().ShownTexts(),
                 QStringList({QStringLiteral("Are you sure to delete the current downloading file?")}));
        QCOMPARE(Column(dialog.recordDownloadingTableView, 1), QStringList({starts.at(0)}));

        // The same through the ticked rows and "Delete": the ticked lower row goes, the unticked one stays.
        dialog.AddExportRecords(out, avi, 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        QAbstractItemModel* inProgress = dialog.recordDownloadingTableView->model();
        QCOMPARE(inProgress->rowCount(), 2);
        QVERIFY(inProgress->setData(inProgress->index(1, 0), Qt::Checked, Qt::CheckStateRole));
        QTest::mouseClick(dialog.findChild<QPixmapButton*>(QStringLiteral("btnDownloadingDelete")), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete the selected exported items?"));
        QCOMPARE(Column(dialog.recordDownloadingTableView, 1), QStringList({starts.at(0)}));

        // A second failure of the same record, then a held MP4 export running and the mended record pending
        // behind it: [failed, failed, held (running), pending].
        dialog.AddExportRecords(out, avi, 1);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        QFile::remove(rec + QStringLiteral("/a.vrx"));
        QVERIFY(VrxFixture::WriteRecording(rec + QStringLiteral("/a.vrx"), 25));
        const QString held = rec + QStringLiteral("/held.vrx");
        QCOMPARE(::mkfifo(QFile::encodeName(held).constData(), 0600), 0);
        QSignalSpy results(QPlaybackMP4Convert::GetInstance(), &QPlaybackMP4Convert::sgnConvertingResult);
        std::map<QString, Nexa::LocalRecordInfo_t> mp4;
        mp4[out + QStringLiteral("held.mp4")] = Record(9, rec, QStringLiteral("held.vrx"));
        dialog.AddExportRecords(out, mp4, 32);
        int heldSeq = -1;
        QVERIFY(dialog.RunningExport(nullptr, &heldSeq, nullptr));
        avi.begin()->second = Record(3, rec, QStringLiteral("a.vrx"));
        dialog.AddExportRecords(out, avi, 1);
        QCOMPARE(dialog.PendingRecordCount(), 2);
        int writer = -1;   // the converter waits on the held file until its writer closes
        QVERIFY(QTest::qWaitFor([&] {
            writer = ::open(QFile::encodeName(held).constData(), O_WRONLY | O_NONBLOCK);
            return writer >= 0;
        }));
        auto clickDelete = [&dialog](int row) {
            QWidget* widget =
                dialog.recordDownloadingTableView->indexWidget(dialog.recordDownloadingTableView->model()->index(row, 5));
            QVERIFY(widget != nullptr);
            QTest::mouseClick(widget->findChild<QPushButton*>(QStringLiteral("btnDelete")), Qt::LeftButton);
        };

        // The second failed row goes alone: the record queued again stays pending and the held export runs on.
        m_env->Boxes().QueueAnswer(0x400);
        clickDelete(1);
        QCOMPARE(dialog.recordDownloadingTableView->model()->rowCount(), 3);
        QCOMPARE(dialog.PendingRecordCount(), 2);
        int running = -1;
        QVERIFY(dialog.RunningExport(nullptr, &running, nullptr));
        QCOMPARE(running, heldSeq);

        // The held row's own button ends its export; the pending record exports next and is done.
        m_env->Boxes().QueueAnswer(0x400);
        clickDelete(1);
        ::close(writer);
        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 1, 30000);
        QCOMPARE(results.at(0).at(2).toInt(), int(QPlaybackMP4Convert::ResultCancelled));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.PendingRecordCount(), 0, 30000);
        QCOMPARE(dialog.recordDownloadedTableView->model()->rowCount(), 1);
        QVERIFY(VrxFixture::ProbeFile(out + QStringLiteral("a.avi")).hasVideo);

        // The first failed row goes too, and the export done under its key is kept.
        m_env->Boxes().QueueAnswer(0x400);
        clickDelete(0);
        QCOMPARE(dialog.recordDownloadingTableView->model()->rowCount(), 0);
        QVERIFY(VrxFixture::ProbeFile(out + QStringLiteral("a.avi")).hasVideo);
        QCOMPARE(m_env->Boxes().ShownTexts().size(), 5);
    }

    // Exports go on while the operator is asked to delete a row: the one above it finishing and moving to the
    // done list neither shifts the deletion onto another row nor touches the finished export.
    void deletingWhileTheExportAboveEndsTakesTheAskedRow()
    {
        const QString rec = Path(QStringLiteral("asked"));
        const QString out = Path(QStringLiteral("asked-out/"));
        QDir().mkpath(rec);
        QDir().mkpath(out);
        const QString held = rec + QStringLiteral("/held.vrx");
        QCOMPARE(::mkfifo(QFile::encodeName(held).constData(), 0600), 0);
        const QString recording = Path(QStringLiteral("asked-recording.vrx"));
        QVERIFY(VrxFixture::WriteRecording(recording, 25));
        QFile source(recording);
        QVERIFY(source.open(QIODevice::ReadOnly));
        const QByteArray bytes = source.readAll();
        QVERIFY(VrxFixture::WriteGarbage(rec + QStringLiteral("/b.vrx")));

        LocalExportProcessDlg dialog;
        std::map<QString, Nexa::LocalRecordInfo_t> mp4;
        mp4[out + QStringLiteral("held.mp4")] = Record(9, rec, QStringLiteral("held.vrx"));
        dialog.AddExportRecords(out, mp4, 32);
        std::map<QString, Nexa::LocalRecordInfo_t> avi;
        avi[out + QStringLiteral("b.avi")] = Record(2, rec, QStringLiteral("b.vrx"));
        dialog.AddExportRecords(out, avi, 1);
        QCOMPARE(dialog.PendingRecordCount(), 2);
        int writer = -1;
        QVERIFY(QTest::qWaitFor([&] {
            writer = ::open(QFile::encodeName(held).constData(), O_WRONLY | O_NONBLOCK);
            return writer >= 0;
        }));
        QCOMPARE(::fcntl(writer, F_SETFL, 0), 0);  // the converter reads as the recording is written

        // While asked about the lower row, the held recording arrives and its export ends.
        m_env->Boxes().SetPolicy([&](const LXGUI::MessageBoxRequest&) {
            const bool written = ::write(writer, bytes.constData(), size_t(bytes.size())) == bytes.size();
            ::close(writer);
            const bool moved = QTest::qWaitFor(
                [&] { return dialog.recordDownloadedTableView->model()->rowCount() == 1; }, KorvaneTest::WaitMs(30000));
            return written && moved ? 0x400 : 0x2000;
        });
        QWidget* lower =
            dialog.recordDownloadingTableView->indexWidget(dialog.recordDownloadingTableView->model()->index(1, 5));
        QVERIFY(lower != nullptr);
        QTest::mouseClick(lower->findChild<QPushButton*>(QStringLiteral("btnDelete")), Qt::LeftButton);
        m_env->Boxes().SetPolicy(nullptr);

        QCOMPARE(dialog.recordDownloadedTableView->model()->rowCount(), 1);
        QCOMPARE(dialog.recordDownloadingTableView->model()->rowCount(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.RunningExport(nullptr, nullptr, nullptr), 30000);
        QCOMPARE(dialog.PendingRecordCount(), 0);
        QVERIFY(VrxFixture::ProbeFile(out + QStringLiteral("held.mp4")).hasVideo);
    }

    // The dialog's MP4 export keeps its route: a render report with its number moves nothing; deleting its
    // row ends only that file, while another caller's queued file still converts.
    void deletingTheRunningMp4ExportEndsOnlyIt()
    {
        QPlaybackMP4Convert* mp4 = QPlaybackMP4Convert::GetInstance();
        QSignalSpy results(mp4, &QPlaybackMP4Convert::sgnConvertingResult);
        const QString rec = Path(QStringLiteral("held"));
        QDir().mkpath(rec);
        const QString held = rec + QStringLiteral("/held.vrx");
        QCOMPARE(::mkfifo(QFile::encodeName(held).constData(), 0600), 0);
        const QString other = Path(QStringLiteral("other.vrx"));
        QVERIFY(VrxFixture::WriteRecording(other, 10));
        const QString out = Path(QStringLiteral("out2/"));
        QDir().mkpath(out);
        const QString key = out + QStringLiteral("held.mp4");

        LocalExportProcessDlg dialog;
        std::map<QString, Nexa::LocalRecordInfo_t> records;
        records[key] = Record(9, rec, QStringLiteral("held.vrx"));
        dialog.AddExportRecords(out, records, 32);
        LocalExportProcessDlg::Route route = LocalExportProcessDlg::RouteRender;
        int seq = -1;
        QVERIFY(dialog.RunningExport(&route, &seq, nullptr));
        QCOMPARE(route, LocalExportProcessDlg::RouteMP4);
        int writer = -1;   // opened once: every open end keeps the worker waiting
        QVERIFY(QTest::qWaitFor([&] {
            writer = ::open(QFile::encodeName(held).constData(), O_WRONLY | O_NONBLOCK);
            return writer >= 0;
        }));
        const int otherSeq = mp4->AddVRXFile(other, QString());

        // A render export of the same number ends elsewhere.
        Nexa::RenderNotifyInfo end;
        end.nClass = Nexa::RENDER_CLASS_END;
        end.nKind = Nexa::RENDER_NOTIFY_EXPORT_END;
        end.nSequence = seq;
        end.strFileName = "elsewhere.vrx";
        QCOMPARE(LocalExportProcessDlg::RenderNotifyCallback(0, &end, &dialog), 0);
        QCOMPARE(LocalExportProcessDlg::RenderNotifyCallback(0, nullptr, &dialog), -1);
        QCoreApplication::processEvents();
        QVERIFY(dialog.RunningExport(nullptr, nullptr, nullptr));
        QCOMPARE(dialog.recordDownloadedTableView->model()->rowCount(), 0);

        m_env->Boxes().QueueAnswer(0x400);
        dialog.OnDeleteFile(key);
        QVERIFY(!dialog.RunningExport(nullptr, nullptr, nullptr));
        QCOMPARE(dialog.recordDownloadingTableView->model()->rowCount(), 0);
        ::close(writer);

        QTRY_COMPARE_WITH_TIMEOUT(results.count(), 2, 30000);
        QMap<int, int> outcome;
        for (const auto& r : results)
            outcome[r.at(0).toInt()] = r.at(2).toInt();
        QCOMPARE(outcome.value(seq), int(QPlaybackMP4Convert::ResultCancelled));
        QCOMPARE(outcome.value(otherSeq), int(QPlaybackMP4Convert::ResultDone));
        QVERIFY(!QFile::exists(key));
        QVERIFY(!QFile::exists(QPlaybackMP4Convert::OutputPathOf(held)));
        QVERIFY(VrxFixture::ProbeFile(QPlaybackMP4Convert::OutputPathOf(other)).hasVideo);
        QVERIFY(Notices().isEmpty());
    }

    // 450 pictures reach the copy thread in batches of 200, 200 and 50; a source that shows up late is
    // still copied.
    void picturesAreCopiedInBatches()
    {
        const QString source = Path(QStringLiteral("pics"));
        const QString out = Path(QStringLiteral("picsout"));
        QDir().mkpath(source);
        QDir().mkpath(out);
        std::map<int, Nexa::PictureFileInfo_t> pictures;
        for (int id = 1; id <= 450; ++id) {
            const QString name = QStringLiteral("p%1.jpg").arg(id);
            if (id != 450) {
                QFile file(source + QLatin1Char('/') + name);
                QVERIFY(file.open(QIODevice::WriteOnly));
                file.write(QByteArray::number(id));
            }
            Nexa::PictureFileInfo_t picture;
            picture.nPictureId = id;
            picture.nSize = 3000;
            picture.nCaptureTime = 1772438400 + id;
            // Stored folders use the other separator.
            qstrncpy(picture.szFolder, QString(source).replace(QLatin1Char('/'), QLatin1Char('\\')).toUtf8().constData(),
                     sizeof(picture.szFolder));
            qstrncpy(picture.szFileName, name.toUtf8().constData(), sizeof(picture.szFileName));
            pictures[id] = picture;
        }

        LocalExportProcessDlg dialog;
        dialog.SetExportMode(0);
        QSignalSpy handovers(&dialog, &LocalExportProcessDlg::SignalCopyJobsHandedOver);
        dialog.AddExportPictures(out, pictures);
        QCOMPARE(handovers.count(), 3);
        QCOMPARE(handovers.at(0).at(0).toInt(), 200);
        QCOMPARE(handovers.at(1).at(0).toInt(), 400);
        QCOMPARE(handovers.at(2).at(0).toInt(), 450);
        QCOMPARE(dialog.CopyThread()->DestinationFolder(), out + QLatin1Char('/'));
        QVERIFY(dialog.pictureExportingTable->isVisible());
        {
            QFile late(source + QStringLiteral("/p450.jpg"));
            QVERIFY(late.open(QIODevice::WriteOnly));
            late.write("late");
        }

        QTRY_COMPARE_WITH_TIMEOUT(dialog.pictureExportedTable->model()->rowCount(), 450, 60000);
        QCOMPARE(dialog.PendingPictureCount(), 0);
        QCOMPARE(dialog.pictureExportingTable->model()->rowCount(), 0);
        const QStringList numbers = Column(dialog.pictureExportedTable, 0);
        QCOMPARE(numbers.first(), QStringLiteral("1"));
        QCOMPARE(numbers.last(), QStringLiteral("450"));
        QFile copied(out + QStringLiteral("/p450.jpg"));
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), QByteArray("late"));
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), 450);

        // The "All" box ticks every exported picture; Delete then takes them all with their files.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btnDownloaded")), Qt::LeftButton);
        QVERIFY(dialog.pictureExportedTable->isVisible());
        auto* header = qobject_cast<LXGUI::LXHeaderView*>(dialog.pictureExportedTable->header());
        QVERIFY(header);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxRect().center());
        QAbstractItemModel* done = dialog.pictureExportedTable->model();
        for (int row : {0, 449})
            QCOMPARE(done->index(row, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(header->CheckBoxState(), Qt::Checked);
        QVERIFY(dialog.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localexport-selectall.png")));
        m_env->Boxes().Clear();
        QTest::mouseClick(dialog.findChild<QPixmapButton*>(QStringLiteral("btnDownloadingDelete")), Qt::LeftButton);
        QCOMPARE(m_env->Boxes().LastText(),
                 QStringLiteral("Are you sure to delete the selected exported items and remove files?"));
        QCOMPARE(done->rowCount(), 0);
        QCOMPARE(QDir(out).entryList(QDir::Files).size(), 0);
    }

    void aPictureThatCannotBeCopiedKeepsItsRow()
    {
        PictureCopyThread::SetPacing(1, 10, 2);
        const QString out = Path(QStringLiteral("picsout2"));
        QDir().mkpath(out);
        std::map<int, Nexa::PictureFileInfo_t> pictures;
        Nexa::PictureFileInfo_t picture;
        picture.nPictureId = 5;
        qstrncpy(picture.szFolder, Path(QStringLiteral("nowhere")).toUtf8().constData(), sizeof(picture.szFolder));
        qstrncpy(picture.szFileName, "gone.jpg", sizeof(picture.szFileName));
        pictures[5] = picture;

        LocalExportProcessDlg dialog;
        dialog.SetExportMode(0);
        dialog.AddExportPictures(out, pictures);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto* bar = qobject_cast<QDownloadingProgressBar*>(
                    dialog.pictureExportingTable->indexWidget(dialog.pictureExportingTable->model()->index(0, 3)));
                return bar && bar->IsErrorShown();
            }(),
            10000);
        QCOMPARE(dialog.PendingPictureCount(), 1);
        PictureCopyThread::SetPacing(1, 100, 50);
    }

    void theCopyThreadGoesWithTheDialog()
    {
        auto* dialog = new LocalExportProcessDlg;
        QPointer<PictureCopyThread> thread = dialog->CopyThread();
        QTRY_VERIFY(thread->isRunning());  // idle, waiting for work
        delete dialog;
        QVERIFY(thread.isNull());
    }
};

QTEST_MAIN(TestLocalExportProcessDlg)
#include "tst_localexportprocessdlg.moc"
