/*
 * Starts one client for the whole class, walks it through its windows in a single test slot, and
 * takes it down in the cleanup slot. Clicks that open a modal dialog are preceded by installing an
 * answerer, which plays the operator while the click is still being handled, and the answerer is
 * cleared once the step is over. The steps depend on their order: the tree selection and the date
 * range are set before the query, and the export follows the query's result.
 */
#include <QtTest>

#include <QAbstractItemView>
#include <QComboBox>
#include <QFileDialog>
#include <QImageReader>
#include <QLineEdit>
#include <QPushButton>

#include "DeviceManager/devaddwidget.h"
#include "DeviceManager/manuladddevice.h"
#include "FormView/IOTReport/qformhotimage.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/addthroughdialog.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/shownnode.h"

namespace {
// Upper bound in milliseconds for the query's waiting dialog to finish.
const int kWaitMs = 15000;
const char kCamera[] = "Corridor Dome";
const char kRecorder[] = "Lobby Recorder";
} // namespace

// End to end: the operator adds the site's corridor camera and recorder on the device list, opens Heat Map
// from the home page, picks the camera, asks for the last week, sees the heat map over the camera's scene
// and exports it as a PNG picture.
class TestHeatMap : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void corridorCameraWeekIsShownAndExported();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestHeatMap::initTestCase()
{
    m_client.reset(new E2EClient);
    // An empty string means the client started; otherwise the text becomes the failure message.
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestHeatMap::cleanupTestCase()
{
    // A failed check leaves the test slot at once, possibly with an answerer still installed, so
    // it is removed here before the client goes.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
}

void TestHeatMap::corridorCameraWeekIsShownAndExported()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1440, 900);

    auto* devices = qobject_cast<DevAddWidget*>(E2EClient::OpenModule(DEV_MANAGE_MODULE));
    QVERIFY(devices != nullptr);
    for (const auto& device : {std::make_pair(kCamera, "192.168.1.65"), std::make_pair(kRecorder, "192.168.1.108")}) {
        // Each turn replaces the answerer, with its own copy of the name and address pair. Dialogs
        // other than the add dialog are rejected, so an unexpected one cannot block the click.
        LXGUI::LXModalHook::SetDialogAnswerer([device](QDialog* dialog) {
            return qobject_cast<ManulAddDevice*>(dialog) ? AddThroughDialog(dialog, device.first, device.second)
                                                         : int(QDialog::Rejected);
        });
        QTest::mouseClick(Child<QPushButton>(devices, "btnAdd"), Qt::LeftButton);
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(devices->OnlineDevNumLabel()->text(), QStringLiteral("2"), 10000);

    auto* page = qobject_cast<QFormHotImage*>(E2EClient::OpenModule(HOT_IMAGE_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());

    MeridComponent::GroupTreeCtrl* tree = page->GroupTree();
    const QModelIndex camera = WaitForShownNode(tree->model(), QString::fromLatin1(kCamera));
    QVERIFY(camera.isValid());
    QVERIFY(WaitForShownNode(tree->model(), QStringLiteral("Camera 3")).isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(camera).center());

    // "Week" from the date box's list, which a release on its text opens.
    auto* dates = Child<QComboBox>(page, "cmbDateTime");
    QTest::mouseRelease(dates->lineEdit(), Qt::LeftButton);
    QAbstractItemView* list = dates->view();
    QTRY_VERIFY(list->isVisible());
    // Row 1 is picked by position; the text check makes a reordered list fail here instead of
    // querying another range.
    const QModelIndex week = list->model()->index(1, 0);
    QCOMPARE(week.data().toString(), QStringLiteral("Week"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualRect(week).center());
    QTRY_VERIFY(!list->isVisible());
    // The week counts today, hence six days back: on the 10th the box must read from the 4th to
    // the 10th.
    const QDate today = QDate::currentDate();
    QCOMPARE(dates->lineEdit()->text(),
             today.addDays(-6).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" - ")
                 + today.toString(QStringLiteral("yyyy.MM.dd")));
    QVERIFY(!Child<QComboBox>(page, "cmbTimeFrom")->isEnabled());

    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        // Waiting on the signal runs an event loop, so the query can go on meanwhile. A dialog
        // already hidden is not waited for, as that could use up the whole timeout.
        QSignalSpy finished(dialog, &QDialog::finished);
        if (qobject_cast<WaitingWidget*>(dialog) != nullptr && dialog->isVisible())
            finished.wait(kWaitMs);
        return dialog->result();
    });
    QTest::mouseClick(Child<QPushButton>(page, "btnQuery"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(Child<QWidget>(page, "wgtExport")->isVisible());
    QVERIFY(QFile::exists(QFormHotImage::HotImagePath()));

    // Lets pending events, repaints among them, run before the window is grabbed.
    QTest::qWait(300);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_heatmap.png")));

    // The cleaned path is compared with the notice's text as a plain string below.
    const QString exported = QDir::cleanPath(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_heatmap_export.png"));
    // A picture left by an earlier run would otherwise pass the format check even if nothing was
    // exported.
    QFile::remove(exported);
    LXGUI::LXModalHook::SetDialogAnswerer([exported](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        // The dialog is not run: selecting the file and returning Accepted stands for the
        // operator's confirmation.
        files->selectFile(exported);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Child<QPushButton>(page, "btnExport"), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // A missing or unreadable picture gives an empty format and fails too.
    QCOMPARE(QImageReader(exported).format(), QByteArray("png"));
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    // Guards the calls of last(), which need a non-empty list; earlier steps may have left notices
    // of their own, so only the newest counts.
    QVERIFY(!history.isEmpty());
    QCOMPARE(history.last().title, QStringLiteral("Export successfully!"));
    QCOMPARE(history.last().text, exported);
}

QTEST_MAIN(TestHeatMap)
#include "tst_heatmap.moc"
