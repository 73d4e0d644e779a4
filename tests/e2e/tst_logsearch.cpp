// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>

#include "QLogSearchCtrl/qlogsearchmaindlg.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/styledcopytableview.h"
#include "qtalclientapp.h"
#include "support/addthroughdialog.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

namespace {
const char kDeviceName[] = "Lobby Recorder";
} // namespace

// End to end: the administrator logs in, adds a device of the site on the device manager page, opens the
// log module and finds the addition in today's operation log, with the device's name.
class TestLogSearch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void addedDeviceIsInTodaysOperateLog();

private:
    // Created in initTestCase and released in cleanupTestCase, so the client runs throughout the
    // test.
    std::unique_ptr<E2EClient> m_client;
};

void TestLogSearch::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestLogSearch::cleanupTestCase()
{
    m_client.reset();
}

void TestLogSearch::addedDeviceIsInTodaysOperateLog()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1440, 900);

    // This addition is the operation the log search has to find, so it must come before the
    // search.
    QVERIFY(AddOnDevicePage(kDeviceName, "192.168.1.108", 1));

    auto* page = qobject_cast<QLogSearchMainDlg*>(E2EClient::OpenModule(LOG_MODULE));
    QVERIFY(page != nullptr);
    QTRY_VERIFY(page->isVisible());
    auto* category = page->findChild<LXGUI::LXComboBox*>(QStringLiteral("m_cmLogType"));
    QVERIFY(category != nullptr);
    // The entry is looked up by its text, so its position in the list does not matter. The
    // category has to be set before Search is clicked.
    category->setCurrentIndex(category->findText(QStringLiteral("Operate Log")));
    // The page's time range is left as it opens; the date comparison at the end checks that the
    // row is from today.
    QTest::mouseClick(Child<QAbstractButton>(page, "m_pushBtnSearch"), Qt::LeftButton);

    // The rows are read straight after the click, with no wait: the test expects the table to be
    // filled when the click returns.
    StyledCopyTableView* table = page->ClientView();
    QVERIFY(table->isVisible());
    // Stays -1 when no row matches. The loop does not stop at a match, so the last one counts:
    // matches in rows 0 and 3 give 3.
    int found = -1;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (table->model()->index(row, 3).data().toString() == QLatin1String("Add Device"))
            found = row;
    }
    QVERIFY2(found >= 0, "no \"Add Device\" row in today's operation log");
    QCOMPARE(table->model()->index(found, 4).data().toString(), QString::fromLatin1(kDeviceName));
    QCOMPARE(table->model()->index(found, 2).data().toString(), TalClientApp().m_UserName);
    // The first ten characters of the time column are its date part, the length of yyyy-MM-dd, so
    // the time of day is left out of the comparison.
    QCOMPARE(table->model()->index(found, 1).data().toString().left(10),
             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));

    // Runs the event loop briefly so that pending repaints can finish before the window is
    // grabbed.
    QTest::qWait(300);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_logsearch.png")));
}

QTEST_MAIN(TestLogSearch)
#include "tst_logsearch.moc"
