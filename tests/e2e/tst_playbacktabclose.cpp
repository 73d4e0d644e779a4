// End to end: the operator opens the playback tab from the home page and closes it with its tab's close mark.
// The module's local-tile picture loaders go with it; the loaders of the trait and face picture strips stay,
// and a strip picture asked for before the close still arrives.
#include <QtTest>

#include <QFile>
#include <QImage>
#include <QPointer>

#include "MasterSlave/qgraphicsdelayloadpixitem.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrldlg.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picloadthread.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qplaybackdlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

class TestPlaybackTabClose : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void closingTheTabKeepsTheStripLoaders();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestPlaybackTabClose::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPlaybackTabClose::cleanupTestCase()
{
    m_client.reset();
}

void TestPlaybackTabClose::closingTheTabKeepsTheStripLoaders()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    auto* tab = qobject_cast<QPlayBackDlg*>(E2EClient::ClickHomeTile(PLAYBACK_MODULE));
    QVERIFY(tab != nullptr);
    const QPointer<PlayBackCtrlDlg> host = tab->GetPlayBackCtrl();
    QTRY_VERIFY(host && host->isVisible());
    const QPointer<PicLoadThread> records = PicLoadThread::GetPicLoadThread(0);
    const QPointer<PicLoadThread> pictures = PicLoadThread::GetPicLoadThread(1);
    QVERIFY(records && pictures);

    // A face strip asks for a picture that is on its way while the tab closes.
    const QString path = m_client->Env().ConfigDir() + QStringLiteral("/strip-face.png");
    QImage face(120, 150, QImage::Format_RGB32);
    face.fill(Qt::darkYellow);
    QVERIFY(face.save(path, "PNG"));
    const QPointer<PicLoadThread> faces = PicLoadThread::GetLoaderThread(4);
    QVERIFY(faces);
    QGraphicsDelayLoadPixItem waiting(4, nullptr);
    waiting.SetPictureRole(QGraphicsDelayLoadPixItem::RoleFace);
    QCOMPARE(waiting.LoadPicture(path), 0);

    ModuleButton* button = nullptr;
    for (const TabItemInfo& item : window->GetToolBar()->GetTabs()) {
        if (item.moduleWidget == tab)
            button = item.tabButton;
    }
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, ModuleButton::CloseMarkRect().center());
    QTRY_VERIFY_WITH_TIMEOUT(host.isNull(), 10000);

    QVERIFY(records.isNull());
    QVERIFY(pictures.isNull());
    QVERIFY(faces && faces->isRunning());
    QCOMPARE(PicLoadThread::GetLoaderThread(4), faces.data());
    QTRY_COMPARE(waiting.pixmap().width(), 192);
    QFile::remove(path);
}

QTEST_MAIN(TestPlaybackTabClose)
#include "tst_playbacktabclose.moc"
