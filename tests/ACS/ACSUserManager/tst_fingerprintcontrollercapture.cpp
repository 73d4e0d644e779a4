// Fingerprint capture on a controller's reader over the simulated site: a capture that the reader takes
// and whose template reaches the list through the person dialog, the start refused by the controller, a
// start confirmed by the module's answer 1161 (given here at the library's entry point, from a thread of
// its own), the start waits and the check timer's 20 ticks, a result that comes
// after the time-out, a long template switching the template kind, and the Stop press inside a wait.

#include <memory>
#include <thread>

#include <QElapsedTimer>
#include <QLabel>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSUserManager/acsuserdlg.h"
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "View/MainForm/mywait.h"
#include "facetta/vocombobox.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/meridlogicevents.h"
#include "support/acsreadersite.h"
#include "support/readertree.h"
#include "support/korvanetestenv.h"

namespace {

const char kOffice[] = "Office Doors";

// The module's answer to a capture request, handed to the page as the library does: on another thread.
void AnswerCapture(ACSUserFingerPrintInfoWidget& page, int eventId, int result)
{
    MeridLogic::AccessDeviceEvent event;
    event.m_kind = MeridLogic::LogicEventResponse;
    event.m_module = 6;
    event.m_eventId = eventId;
    event.m_result = result;
    std::thread library([&] { page.ResponseEvent(&event); });
    library.join();
}

} // namespace

class TestFingerprintControllerCapture : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void captureOnThePickedReaderReachesTheListThroughTheDialog();
    void refusedStartKeepsCollect();
    void otherAnswersAreIgnored();
    void timesOutAfterTwentyTicksAndStillTakesALateResult();
    void resultInsideTheStartWaitsEndsTheCapture();
    void stopInsideAWaitEndsIt();
    void longTemplateSwitchesTheKind();

private:
    QPushButton* AddButton() const { return m_current->findChild<QPushButton*>(QStringLiteral("BtnAdd")); }
    QLabel* Label(const char* name) const { return m_current->findChild<QLabel*>(QLatin1String(name)); }
    MyWait* Overlay() const { return m_current->findChild<MyWait*>(); }
    // The operator picks reader 7 of Office Doors' door 3 in the pop-up list.
    void PickServerDoorReader();
    // The started path begun at the module's answer itself, 1161 with result 0, so that no template
    // follows; then wait until the page shows the started capture (after its start waits).
    void ConfirmStart();

    std::unique_ptr<AcsReaderSite> m_readers;
    std::unique_ptr<ACSUserFingerPrintInfoWidget> m_page;
    // The page the test drives: m_page, or one a dialog holds.
    ACSUserFingerPrintInfoWidget* m_current = nullptr;
};

void TestFingerprintControllerCapture::initTestCase()
{
    m_readers.reset(new AcsReaderSite({kOffice}));
    QVERIFY(m_readers->Ready());
}

void TestFingerprintControllerCapture::cleanupTestCase()
{
    m_readers.reset();
}

void TestFingerprintControllerCapture::init()
{
    m_readers->Env().Boxes().Clear();
    m_page.reset(new ACSUserFingerPrintInfoWidget(m_readers->Services()));
    m_current = m_page.get();
    m_current->SetPersonInfo(MeridModel::_PERSON());
    m_current->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    PickServerDoorReader();
}

void TestFingerprintControllerCapture::captureOnThePickedReaderReachesTheListThroughTheDialog()
{
    // The person dialog hosts the page and hands it the device's template event.
    m_page.reset();
    m_current = nullptr;
    m_readers->StartHub();
    ACSServices services = m_readers->Services();
    services.personStore = TalClientApp().m_pACSUserDataManager;
    ACSUserDlg dialog(services, [](unsigned long, const MeridModel::_PERSON&) { return true; }, nullptr);
    QCOMPARE(dialog.SetPerson(MeridModel::_PERSON()), 0);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    ACSUserFingerPrintInfoWidget* page = dialog.FingerprintPage();
    // The operator opens the "Fingerprint Info" tab.
    QTabWidget* tabs = nullptr;
    for (QTabWidget* candidate : dialog.findChildren<QTabWidget*>()) {
        if (candidate->indexOf(page) >= 0)
            tabs = candidate;
    }
    QVERIFY(tabs);
    QTabBar* bar = tabs->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tabs->indexOf(page)).center());
    QTRY_VERIFY(page->isVisible());
    m_current = page;
    PickServerDoorReader();
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(page->FingerModel()->rowCount(), 1, 15000);
    QCOMPARE(page->StatusText(), QStringLiteral("Successfully register!"));
    QCOMPARE(page->FingerModel()->item(0, 0)->text(), QStringLiteral("Finger1"));
    // The reader's packets come as upper-case hexadecimal, longer than a short template: the long kind.
    const QString finger =
        page->FingerModel()->item(0, 0)->data(ACSUserFingerPrintInfoWidget::kTemplateRole).toString();
    QVERIFY2(QRegularExpression(QStringLiteral("^([0-9A-F]{2}){406,}$")).match(finger).hasMatch(),
             qPrintable(finger.left(40)));
    QCOMPARE(page->GetTemplateKind(), 2);
    QTRY_COMPARE_WITH_TIMEOUT(AddButton()->text(), QStringLiteral("Collect"), 10000);
    m_current = nullptr;
}

void TestFingerprintControllerCapture::cleanup()
{
    m_current = nullptr;
    m_page.reset();
}

void TestFingerprintControllerCapture::PickServerDoorReader()
{
    auto* kinds = m_current->findChild<Facetta::VoComboBox*>(QStringLiteral("cboFingerReader"));
    auto* reader = m_current->findChild<Facetta::VoComboBox*>(QStringLiteral("cboReader"));
    kinds->setCurrentIndex(1);
    QTest::mouseClick(reader->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(m_current->ControllerTree()->isVisible());
    QVERIFY(ReaderTree::ClickItem(m_current->ControllerTree(), QLatin1String(kOffice), QString(), QStringLiteral("Reader7")));
    QCOMPARE(m_current->PickedReader(), 7);
    QVERIFY(AddButton()->isEnabled());
}

void TestFingerprintControllerCapture::ConfirmStart()
{
    AnswerCapture(*m_current, MeridLogic::EventFingerprintCaptureStarted, 0);
    QTRY_COMPARE_WITH_TIMEOUT(AddButton()->text(), QStringLiteral("Stop"), 10000);
    QCOMPARE(m_current->StatusText(), QStringLiteral("Please Press Finger to Collect"));
    QCOMPARE(Label("labelFinger_1")->text(),
             QStringLiteral("Put you finger on the figerpreint reader, pleaserepeat it 2 times."));
}

void TestFingerprintControllerCapture::refusedStartKeepsCollect()
{
    // The controller refuses the request; the answer comes through the real module.
    Sim::RequestAnswer refuse;
    refuse.mode = Sim::RequestAnswer::Fail;
    QVERIFY(m_readers->Site()->SetRequestAnswer(AlarmSite::Serial(kOffice), "CaptureFingerprint", refuse));
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QVERIFY(m_readers->Site()->SetRequestAnswer(AlarmSite::Serial(kOffice), "CaptureFingerprint",
                                                        Sim::RequestAnswer()));
    QVERIFY(Overlay()->isVisible());
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QTRY_COMPARE(m_current->StatusText(), QStringLiteral("Failure register!"));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(!Overlay()->isVisible());
    QCOMPARE(m_current->FingerModel()->rowCount(), 0);

    // An offline controller: Add does nothing.
    QVERIFY(m_readers->Site()->SetOnline(AlarmSite::Serial(kOffice), false));
    QTRY_VERIFY(!AlarmSite::Logic()->IsDeviceOnline(m_readers->Device(kOffice)));
    m_current->StopCapture();
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QTest::qWait(100);   // nothing may arrive: the module is not asked
    QVERIFY(!Overlay()->isVisible());
    QVERIFY(m_current->StatusText().isEmpty());
    QVERIFY(m_readers->Site()->SetOnline(AlarmSite::Serial(kOffice), true));
    QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(m_readers->Device(kOffice)));
}

void TestFingerprintControllerCapture::otherAnswersAreIgnored()
{
    AnswerCapture(*m_current, MeridLogic::EventCardDrawStarted, 0);
    AnswerCapture(*m_current, MeridLogic::EventMonitorStarted, 1);
    QCoreApplication::processEvents();
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(m_current->StatusText().isEmpty());
}

void TestFingerprintControllerCapture::timesOutAfterTwentyTicksAndStillTakesALateResult()
{
    ConfirmStart();
    // After the 3 + 4 seconds of start waits, 20 ticks of one second.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_current->StatusText(), QStringLiteral("Failure register!"), 30000);
    QVERIFY2(clock.elapsed() >= 19000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(Label("labelFinger_1")->text().isEmpty());
    QVERIFY(!Overlay()->isVisible());
    const QPixmap shown = Label("lblFinger")->pixmap(Qt::ReturnByValue);
    const QPixmap expected = QPixmap(QStringLiteral("./Skin/theme1/ACS/finger.png"))
                                 .scaled(Label("lblFinger")->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    QVERIFY(!expected.isNull());
    QCOMPARE(shown.toImage(), expected.toImage());

    // The device's template comes after all: it is still appended.
    m_current->OnCaptureResult(QStringLiteral("0A1B"), true);
    QCOMPARE(m_current->FingerModel()->rowCount(), 1);
    QCOMPARE(m_current->FingerModel()->item(0, 0)->text(), QStringLiteral("Finger1"));
    QCOMPARE(m_current->StatusText(), QStringLiteral("Successfully register!"));
}

void TestFingerprintControllerCapture::resultInsideTheStartWaitsEndsTheCapture()
{
    // The result lands while the page waits inside the start; the waits run to their end.
    QString captionInside;
    QTimer::singleShot(1000, m_current, [this, &captionInside] {
        captionInside = AddButton()->text();
        m_current->OnCaptureResult(QStringLiteral("0A1B"), true);
    });
    AnswerCapture(*m_current, MeridLogic::EventFingerprintCaptureStarted, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_current->FingerModel()->rowCount(), 1, 10000);
    QCOMPARE(captionInside, QStringLiteral("Stop"));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QCOMPARE(m_current->StatusText(), QStringLiteral("Successfully register!"));
    QVERIFY(!Overlay()->isVisible());
}

void TestFingerprintControllerCapture::stopInsideAWaitEndsIt()
{
    QElapsedTimer sinceStop;
    QString captionInside;
    QTimer::singleShot(500, m_current, [this, &sinceStop, &captionInside] {
        captionInside = AddButton()->text();
        sinceStop.start();
        QTest::mouseClick(AddButton(), Qt::LeftButton);
    });
    AnswerCapture(*m_current, MeridLogic::EventFingerprintCaptureStarted, 0);
    // Checked only once the start's waits have given the event loop back.
    QTRY_VERIFY(sinceStop.isValid());
    QVERIFY2(sinceStop.elapsed() < 2000, qPrintable(QString::number(sinceStop.elapsed())));
    QCOMPARE(captionInside, QStringLiteral("Stop"));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(m_current->StatusText().isEmpty());
    // A result after the stop is dropped.
    m_current->OnCaptureResult(QStringLiteral("0A1B"), true);
    QCOMPARE(m_current->FingerModel()->rowCount(), 0);
}

void TestFingerprintControllerCapture::longTemplateSwitchesTheKind()
{
    m_current->OnCaptureResult(QString(1080, 'A'), true);
    QCOMPARE(m_current->GetTemplateKind(), 2);
    m_current->OnCaptureResult(QString(1080, 'B'), true);
    m_current->OnCaptureResult(QString(1080, 'C'), true);
    QCOMPARE(m_current->FingerModel()->rowCount(), 2);
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QCOMPARE(m_readers->Env().Boxes().LastText(),
             QStringLiteral("The max count of  xAg finger is less than 2."));
    QVERIFY(!Overlay()->isVisible());

    // A short first template leaves the kind alone, and a long one after it does not change it either.
    m_current->SetPersonInfo(MeridModel::_PERSON());
    m_current->OnCaptureResult(QStringLiteral("0A1B"), true);
    m_current->OnCaptureResult(QString(1080, 'A'), true);
    QCOMPARE(m_current->GetTemplateKind(), 2);
}

QTEST_MAIN(TestFingerprintControllerCapture)
#include "tst_fingerprintcontrollercapture.moc"
