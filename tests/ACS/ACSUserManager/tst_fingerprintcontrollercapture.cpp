// Fingerprint capture on a controller's reader over the simulated site: the start refused by the
// access-control module, a start confirmed by the module's answer 1161 (given here at the library's entry
// point, from a thread of its own), the start waits and the check timer's 20 ticks, a result that comes
// after the time-out, a long template switching the template kind, and the Stop press inside a wait.

#include <memory>
#include <thread>

#include <QElapsedTimer>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "View/MainForm/mywait.h"
#include "facetta/vocombobox.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/meridlogicevents.h"
#include "support/acsreadersite.h"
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
    void refusedStartKeepsCollect();
    void otherAnswersAreIgnored();
    void timesOutAfterTwentyTicksAndStillTakesALateResult();
    void resultInsideTheStartWaitsEndsTheCapture();
    void stopInsideAWaitEndsIt();
    void longTemplateSwitchesTheKind();

private:
    QPushButton* AddButton() const { return m_page->findChild<QPushButton*>(QStringLiteral("BtnAdd")); }
    QLabel* Label(const char* name) const { return m_page->findChild<QLabel*>(QLatin1String(name)); }
    MyWait* Overlay() const { return m_page->findChild<MyWait*>(); }
    // The operator picks reader 7 of Office Doors' door 3 in the pop-up list.
    void PickServerDoorReader();
    // The site's module refuses every request, so the started path begins at the answer itself: 1161 with
    // result 0; then wait until the page shows the started capture (after its start waits).
    void ConfirmStart();

    std::unique_ptr<AcsReaderSite> m_readers;
    std::unique_ptr<ACSUserFingerPrintInfoWidget> m_page;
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
    m_readers->Alarm().Env().Boxes().Clear();
    m_page.reset(new ACSUserFingerPrintInfoWidget(m_readers->Services()));
    m_page->SetPersonInfo(MeridModel::_PERSON());
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    PickServerDoorReader();
}

void TestFingerprintControllerCapture::cleanup()
{
    m_page.reset();
}

void TestFingerprintControllerCapture::PickServerDoorReader()
{
    auto* kinds = m_page->findChild<Facetta::VoComboBox*>(QStringLiteral("cboFingerReader"));
    auto* reader = m_page->findChild<Facetta::VoComboBox*>(QStringLiteral("cboReader"));
    kinds->setCurrentIndex(1);
    QTest::mouseClick(reader->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(m_page->ControllerTree()->isVisible());
    QVERIFY(ClickTreeItem(m_page->ControllerTree(), QLatin1String(kOffice), QStringLiteral("Reader7")));
    QCOMPARE(m_page->PickedReader(), 7);
    QVERIFY(AddButton()->isEnabled());
}

void TestFingerprintControllerCapture::ConfirmStart()
{
    AnswerCapture(*m_page, MeridLogic::EventFingerprintCaptureStarted, 0);
    QTRY_COMPARE_WITH_TIMEOUT(AddButton()->text(), QStringLiteral("Stop"), 10000);
    QCOMPARE(m_page->StatusText(), QStringLiteral("Please Press Finger to Collect"));
    QCOMPARE(Label("labelFinger_1")->text(),
             QStringLiteral("Put you finger on the figerpreint reader, pleaserepeat it 2 times."));
}

void TestFingerprintControllerCapture::refusedStartKeepsCollect()
{
    // The site's module refuses every capture request: the answer comes through the real module.
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QVERIFY(Overlay()->isVisible());
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QTRY_COMPARE(m_page->StatusText(), QStringLiteral("Failure register!"));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(!Overlay()->isVisible());
    QCOMPARE(m_page->FingerModel()->rowCount(), 0);

    // An offline controller: Add does nothing.
    QVERIFY(m_readers->Alarm().Site()->SetOnline(AlarmSite::Serial(kOffice), false));
    QTRY_VERIFY(!AlarmSite::Logic()->IsDeviceOnline(m_readers->Alarm().Device(kOffice)));
    m_page->StopCapture();
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QTest::qWait(100);   // nothing may arrive: the module is not asked
    QVERIFY(!Overlay()->isVisible());
    QVERIFY(m_page->StatusText().isEmpty());
    QVERIFY(m_readers->Alarm().Site()->SetOnline(AlarmSite::Serial(kOffice), true));
    QTRY_VERIFY(AlarmSite::Logic()->IsDeviceOnline(m_readers->Alarm().Device(kOffice)));
}

void TestFingerprintControllerCapture::otherAnswersAreIgnored()
{
    AnswerCapture(*m_page, MeridLogic::EventCardDrawStarted, 0);
    AnswerCapture(*m_page, MeridLogic::EventMonitorStarted, 1);
    QCoreApplication::processEvents();
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(m_page->StatusText().isEmpty());
}

void TestFingerprintControllerCapture::timesOutAfterTwentyTicksAndStillTakesALateResult()
{
    ConfirmStart();
    // After the 3 + 4 seconds of start waits, 20 ticks of one second.
    QElapsedTimer clock;
    clock.start();
    QTRY_COMPARE_WITH_TIMEOUT(m_page->StatusText(), QStringLiteral("Failure register!"), 30000);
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
    m_page->OnCaptureResult(QStringLiteral("0A1B"), true);
    QCOMPARE(m_page->FingerModel()->rowCount(), 1);
    QCOMPARE(m_page->FingerModel()->item(0, 0)->text(), QStringLiteral("Finger1"));
    QCOMPARE(m_page->StatusText(), QStringLiteral("Successfully register!"));
}

void TestFingerprintControllerCapture::resultInsideTheStartWaitsEndsTheCapture()
{
    // The result lands while the page waits inside the start; the waits run to their end.
    QString captionInside;
    QTimer::singleShot(1000, m_page.get(), [this, &captionInside] {
        captionInside = AddButton()->text();
        m_page->OnCaptureResult(QStringLiteral("0A1B"), true);
    });
    AnswerCapture(*m_page, MeridLogic::EventFingerprintCaptureStarted, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->FingerModel()->rowCount(), 1, 10000);
    QCOMPARE(captionInside, QStringLiteral("Stop"));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QCOMPARE(m_page->StatusText(), QStringLiteral("Successfully register!"));
    QVERIFY(!Overlay()->isVisible());
}

void TestFingerprintControllerCapture::stopInsideAWaitEndsIt()
{
    QElapsedTimer sinceStop;
    QString captionInside;
    QTimer::singleShot(500, m_page.get(), [this, &sinceStop, &captionInside] {
        captionInside = AddButton()->text();
        sinceStop.start();
        QTest::mouseClick(AddButton(), Qt::LeftButton);
    });
    AnswerCapture(*m_page, MeridLogic::EventFingerprintCaptureStarted, 0);
    // Checked only once the start's waits have given the event loop back.
    QTRY_VERIFY(sinceStop.isValid());
    QVERIFY2(sinceStop.elapsed() < 2000, qPrintable(QString::number(sinceStop.elapsed())));
    QCOMPARE(captionInside, QStringLiteral("Stop"));
    QCOMPARE(AddButton()->text(), QStringLiteral("Collect"));
    QVERIFY(m_page->StatusText().isEmpty());
    // A result after the stop is dropped.
    m_page->OnCaptureResult(QStringLiteral("0A1B"), true);
    QCOMPARE(m_page->FingerModel()->rowCount(), 0);
}

void TestFingerprintControllerCapture::longTemplateSwitchesTheKind()
{
    m_page->OnCaptureResult(QString(1080, 'A'), true);
    QCOMPARE(m_page->GetTemplateKind(), 2);
    m_page->OnCaptureResult(QString(1080, 'B'), true);
    m_page->OnCaptureResult(QString(1080, 'C'), true);
    QCOMPARE(m_page->FingerModel()->rowCount(), 2);
    QTest::mouseClick(AddButton(), Qt::LeftButton);
    QCOMPARE(m_readers->Alarm().Env().Boxes().LastText(), QStringLiteral("The max count of  xAg finger is less than 2."));
    QVERIFY(!Overlay()->isVisible());

    // A short first template leaves the kind alone, and a long one after it does not change it either.
    m_page->SetPersonInfo(MeridModel::_PERSON());
    m_page->OnCaptureResult(QStringLiteral("0A1B"), true);
    m_page->OnCaptureResult(QString(1080, 'A'), true);
    QCOMPARE(m_page->GetTemplateKind(), 2);
}

QTEST_MAIN(TestFingerprintControllerCapture)
#include "tst_fingerprintcontrollercapture.moc"
