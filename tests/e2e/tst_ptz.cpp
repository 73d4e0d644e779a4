// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTreeView>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qcruisedlg.h"
#include "RealPlayCtrl/Ptz/qcruisewidget.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/ctableoperwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/fluviarealstream.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/testdeadline.h"

namespace {
const char kDomeName[] = "Parking Speed Dome";
const char kDomeSerial[] = "KVSD0004";
const char kFixedName[] = "Corridor Dome";
const char kFixedSerial[] = "KVC4D0003";
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";

Sim::PtzDomes* Domes()
{
    return Sim::PtzDomes::Instance();
}

Sim::PtzPosition DomePosition()
{
    Sim::PtzPosition p;
    Domes()->Position(kDomeSerial, 0, &p);
    return p;
}

bool SamePlace(const Sim::PtzPosition& a, const Sim::PtzPosition& b)
{
    return qAbs(a.pan - b.pan) < 0.01 && qAbs(a.tilt - b.tilt) < 0.01 && qAbs(a.zoom - b.zoom) < 0.01;
}

// The device (by serial) and channel a window shows, read from the frame tag in its pixels.
std::pair<uint16_t, int> Shown(QRealPlayCtrl* ctrl, int wnd)
{
    auto* surface = reinterpret_cast<QWidget*>(quintptr(ctrl->GetVideoPlayDlg()->GetWndHandle(wnd)));
    Sim::FrameTag tag;
    if (surface == nullptr || !Sim::DecodeFrameTag(surface->grab().toImage(), &tag))
        return {0, -1};
    return {tag.deviceHash, tag.channel};
}

std::pair<uint16_t, int> Channel(const char* serial, int channel)
{
    return {Sim::DeviceHash(QString::fromLatin1(serial)), channel};
}

// The cruise list dialog as the operator fills it: a second point at preset 2, and the name "Tour".
int BuildTwoPointCruise(QDialog* dialog)
{
    auto* cruise = qobject_cast<QCruiseDlg*>(dialog);
    if (cruise == nullptr)
        return QDialog::Rejected;
    QTreeView* table = cruise->PointTable();
    QAbstractItemModel* model = table->model();
    if (!QTest::qWaitFor([&] { return model->rowCount() == 1; }, KorvaneTest::WaitMs(5000)))
        return QDialog::Rejected;
    QCoreApplication::processEvents();
    auto* cell = qobject_cast<CTableOperWidget*>(table->indexWidget(model->index(0, 2)));
    if (cell == nullptr || cell->findChildren<PixmapButtonEx*>().isEmpty())
        return QDialog::Rejected;
    QTest::mouseClick(cell->findChildren<PixmapButtonEx*>().first(), Qt::LeftButton);
    if (model->rowCount() != 2)
        return QDialog::Rejected;

    // The second row's preset, chosen in its cell's box.
    const QRect place = table->visualRect(model->index(1, 0));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, place.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, place.center());
    QComboBox* box = nullptr;
    for (QWidget* w : table->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible() && qobject_cast<QComboBox*>(w))
            box = qobject_cast<QComboBox*>(w);
    if (box == nullptr)
        return QDialog::Rejected;
    box->setCurrentIndex(1);
    QMetaObject::invokeMethod(table->itemDelegate(), "commitData", Q_ARG(QWidget*, box));
    QMetaObject::invokeMethod(table->itemDelegate(), "closeEditor", Q_ARG(QWidget*, box),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    QTest::keyClicks(cruise->NameField(), QStringLiteral("Tour"));
    QTest::mouseClick(cruise->OkButton(), Qt::LeftButton);
    return QDialog::Accepted;
}
} // namespace

// End to end in the live view: the operator opens the site's speed dome in a window, selects it, steers it
// with the pad, sets two presets and calls one, builds and starts a two-point cruise, looks at another
// channel and comes back to find the dome's PTZ state as it was left.
class TestPtz : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void steerPresetsAndCruiseOnTheDome();
    void presetsAndCruiseStayOnTheDomeAcrossRestart();
    void keysSteerOnlyAWindowWithPtz();
    void aPopupsVideoEndingLeavesThePadAsItWas();

private:
    // Live View from the home page with the dome in window 0 and its pad on the PTZ tab.
    void OpenDomeWithPad();
    // The same, with the dome added, for a test run on its own.
    void OpenDomeUnlessOpen();
    void ClickWnd(int wnd);
    void OpenInWindow(const char* name, int wnd);
    // Selects the dome's window and opens the pad in place of the dome's focus panel.
    void ShowDomePad();
    void EnsurePad();
    void Release(int type);
    void SetPreset(int number, const QString& name);
    void Steer(const QPoint& offset);

    std::unique_ptr<E2EClient> m_client;
    QRealMonitorDlg* m_page = nullptr;
    QRealRightBar* m_bar = nullptr;
    QPTZDlg* m_pad = nullptr;
    QPtzFunc* m_func = nullptr;
    QCruiseWidget* m_strip = nullptr;
    Sim::PtzPosition m_gate;
};

void TestPtz::initTestCase()
{
    Domes()->Reset();
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestPtz::cleanupTestCase()
{
    m_client.reset();
    Domes()->Reset();
}

void TestPtz::ClickWnd(int wnd)
{
    QSinglePlayMnger* pane = m_page->GetPlayCtrl()->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
}

void TestPtz::OpenInWindow(const char* name, int wnd)
{
    MeridComponent::DeviceTreeCtrl* tree = m_bar->GetGroupTree();
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QString::fromLatin1(name))).isValid(), 10000);
    QCOMPARE(m_page->GetPlayCtrl()->SetSelectedWnd(wnd), 0);
    tree->scrollTo(node);
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 10000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
}

void TestPtz::ShowDomePad()
{
    ClickWnd(0);
    QPushButton* openPtz = nullptr;
    QTRY_VERIFY([&] {
        for (QPushButton* button : m_bar->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Open PTZ") && button->isVisible())
                openPtz = button;
        return openPtz != nullptr;
    }());
    QTest::mouseClick(openPtz, Qt::LeftButton);
    QTRY_VERIFY(m_pad->isVisible() && m_pad->Pad()->IsPadEnabled());
}

void TestPtz::Release(int type)
{
    EnsurePad();
    auto* button = qobject_cast<PixmapButtonEx*>(m_func->Button(type));
    QVERIFY2(button && button->isVisible() && button->isEnabled(), qPrintable(QString::number(type)));
    QTest::mouseClick(button, Qt::LeftButton);
}

// A stream the live view opens again (it does so for its first pictures) refreshes the PTZ area, which
// shows the dome's focus panel first; the operator then opens the pad again.
void TestPtz::EnsurePad()
{
    if (!m_pad->isVisible())
        ShowDomePad();
}

void TestPtz::Steer(const QPoint& offset)
{
    EnsurePad();
    const Sim::PtzPosition before = DomePosition();
    const QPoint at = m_pad->Pad()->Center() + offset;
    QTest::mousePress(m_pad->Pad(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(qAbs(DomePosition().pan - before.pan) > 5.0 || qAbs(DomePosition().tilt - before.tilt) > 5.0);
    QTest::mouseRelease(m_pad->Pad(), Qt::LeftButton, Qt::NoModifier, at);
    QTRY_VERIFY(!Domes()->IsMoving(kDomeSerial, 0));
}

// Preset n stores the dome's position under a name: Set Preset, the name, Save.
void TestPtz::SetPreset(int number, const QString& name)
{
    m_strip->PresetBox()->setCurrentIndex(number - 1);
    Release(21);
    QTest::keyClicks(m_strip->NameField(), name);
    Release(20);
    Sim::PtzPosition stored;
    QTRY_VERIFY(Domes()->PresetPosition(kDomeSerial, 0, number, &stored));
    QVERIFY(SamePlace(stored, DomePosition()));
}

void TestPtz::steerPresetsAndCruiseOnTheDome()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);

    // The site's dome and recorder, added as the device list adds them.
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108") >= 0);

    // Live View from the home page's tile; the dome in window 0, the recorder from window 1 on.
    m_page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(m_page != nullptr);
    m_bar = m_page->GetRightBar();
    QVERIFY(m_bar != nullptr);
    m_pad = m_bar->GetPtzDlg();
    QVERIFY(m_pad != nullptr);
    m_func = m_pad->PtzFunc();
    m_strip = m_pad->FunctionPanel();
    QRealPlayCtrl* video = m_page->GetPlayCtrl();
    OpenInWindow(kDomeName, 0);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(video, 0) == Channel(kDomeSerial, 0), 10000);
    OpenInWindow(kRecorderName, 1);
    // Every window plays before the PTZ area is looked at: a video's state change refreshes the area, which
    // puts the dome's focus panel back in place of its pad.
    for (int wnd = 1; wnd < 4; ++wnd)
        QTRY_VERIFY_WITH_TIMEOUT(Shown(video, wnd) == Channel(kRecorderSerial, wnd - 1), 10000);

    // The PTZ tab with the dome's window selected: its focus panel first, "Open PTZ" gives the pad.
    ClickWnd(0);
    QPushButton* ptzTab = m_bar->findChildren<QPushButton*>(QStringLiteral("TabCondition")).value(2);
    QVERIFY(ptzTab != nullptr);
    QTest::mouseClick(ptzTab, Qt::LeftButton);
    ShowDomePad();
    const std::string dome = m_func->CurrentChannel();
    QVERIFY(!dome.empty());

    // Steered to the right and down with the pad, at step 6.
    m_pad->StepSlider()->setValue(6);
    const double pan0 = DomePosition().pan;
    Steer(QPoint(40, 0));
    QVERIFY(DomePosition().pan > pan0);
    Steer(QPoint(0, 40));

    // Presets 1 and 2 at two places; preset 1 called back.
    m_strip->SetCurrentFunction(0);
    QTRY_VERIFY(m_strip->PresetBox()->count() >= 2);
    SetPreset(1, QStringLiteral("Gate"));
    Sim::PtzPosition gate;
    QVERIFY(Domes()->PresetPosition(kDomeSerial, 0, 1, &gate));
    Steer(QPoint(-40, 0));
    SetPreset(2, QStringLiteral("Door"));
    QVERIFY(!SamePlace(DomePosition(), gate));
    m_strip->PresetBox()->setCurrentIndex(0);
    Release(17);
    QTRY_VERIFY(SamePlace(DomePosition(), gate));

    // Cruise 1 over presets 1 and 2, built in the cruise list dialog and started.
    Domes()->SetCruiseSecondMs(5);
    m_strip->SetCurrentFunction(1);
    QTRY_COMPARE(m_strip->CruiseBox()->count(), 8);
    m_strip->CruiseBox()->setCurrentIndex(0);
    int answered = -1;
    LXGUI::LXModalHook::SetDialogAnswerer([&answered](QDialog* dialog) {
        answered = BuildTwoPointCruise(dialog);
        return answered;
    });
    Release(23);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(answered, int(QDialog::Accepted));
    const auto cruises = Domes()->Cruises(kDomeSerial, 0);
    QVERIFY(cruises.count(1) == 1);
    QCOMPARE(cruises.at(1).points.size(), size_t(2));
    QTRY_VERIFY(m_func->Button(24) && qobject_cast<QWidget*>(m_func->Button(24))->isEnabled());
    Release(24);
    QTRY_COMPARE(Domes()->RunningCruise(kDomeSerial, 0), 1);
    QTRY_VERIFY([] {
        const std::vector<int> visits = Domes()->CruiseVisits(kDomeSerial, 0);
        return std::find(visits.begin(), visits.end(), 1) != visits.end() &&
               std::find(visits.begin(), visits.end(), 2) != visits.end();
    }());
    QVERIFY(!m_strip->FunctionBox()->isEnabled());

    // The dome left in menu mode; the recorder's channel shows its own state.
    m_pad->OnSwitchToMenu();
    ClickWnd(1);
    QTRY_VERIFY(m_func->CurrentChannel() != dome);
    QTRY_VERIFY(m_pad->isVisible());
    QVERIFY(!m_pad->IsMenuMode());
    QCOMPARE(m_pad->StepSlider()->value(), 4);

    // Back on the dome: menu mode, and in PTZ mode the step and the running cruise.
    ShowDomePad();
    QCOMPARE(m_func->CurrentChannel(), dome);
    QVERIFY(m_pad->IsMenuMode());
    m_pad->OnSwitchToPtz();
    QCOMPARE(m_pad->StepSlider()->value(), 6);
    QCOMPARE(m_strip->FunctionBox()->currentIndex(), 1);
    QVERIFY(!m_strip->FunctionBox()->isEnabled());
    QTRY_VERIFY(qobject_cast<QWidget*>(m_func->Button(25))->isVisible());
    QCOMPARE(Domes()->RunningCruise(kDomeSerial, 0), 1);

    // The advanced PTZ area beside the dome's picture.
    QTest::mouseClick(m_pad->AdvancedLabel(), Qt::LeftButton);
    QTRY_COMPARE(m_bar->GetPtzAreaHeight(), int(QRealRightBar::PtzAreaAdvanced));
    // The function panel lies inside the grown area.
    QTRY_VERIFY(m_strip->isVisible() && m_pad->height() >= 360);
    QTRY_VERIFY(Shown(video, 0) == Channel(kDomeSerial, 0));
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_ptz_live.png")));

    // Over to the focus panel and back: the pad comes back normal, and one click on "Advanced" opens it.
    QVERIFY(m_pad->SwitchFocusLabel()->isVisible());
    QTest::mouseClick(m_pad->SwitchFocusLabel(), Qt::LeftButton);
    QTRY_VERIFY(!m_pad->isVisible());
    ShowDomePad();
    QCOMPARE(m_bar->GetPtzAreaHeight(), int(QRealRightBar::PtzAreaNormal));
    QVERIFY(!m_pad->IsAdvancedMode());
    QTest::mouseClick(m_pad->AdvancedLabel(), Qt::LeftButton);
    QCOMPARE(m_bar->GetPtzAreaHeight(), int(QRealRightBar::PtzAreaAdvanced));
    QVERIFY(m_pad->height() >= 360);

    Release(25);
    QTRY_COMPARE(Domes()->RunningCruise(kDomeSerial, 0), 0);
    QVERIFY(Domes()->PresetPosition(kDomeSerial, 0, 1, &m_gate));
}

void TestPtz::OpenDomeUnlessOpen()
{
    if (m_page != nullptr)
        return;
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);
    OpenDomeWithPad();
}

void TestPtz::OpenDomeWithPad()
{
    m_page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(m_page != nullptr);
    m_bar = m_page->GetRightBar();
    m_pad = m_bar->GetPtzDlg();
    QVERIFY(m_pad != nullptr);
    m_func = m_pad->PtzFunc();
    m_strip = m_pad->FunctionPanel();
    OpenInWindow(kDomeName, 0);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(m_page->GetPlayCtrl(), 0) == Channel(kDomeSerial, 0), 10000);
    ClickWnd(0);
    QPushButton* ptzTab = m_bar->findChildren<QPushButton*>(QStringLiteral("TabCondition")).value(2);
    QVERIFY(ptzTab != nullptr);
    QTest::mouseClick(ptzTab, Qt::LeftButton);
    ShowDomePad();
}

// The program ends and starts again: the dome still holds its presets and its cruise, as a real dome keeps
// them, and the operator calls them from the pad.
void TestPtz::presetsAndCruiseStayOnTheDomeAcrossRestart()
{
    const QString failure = m_client->RestartAsNewProcess();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(E2EClient::MainWindow() != nullptr);
    E2EClient::MainWindow()->resize(1280, 800);
    OpenDomeWithPad();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(!SamePlace(DomePosition(), m_gate));

    // Preset 1 called from the pad takes the dome back to the gate.
    m_strip->SetCurrentFunction(0);
    QTRY_VERIFY(m_strip->PresetBox()->count() >= 2);
    m_strip->PresetBox()->setCurrentIndex(0);
    Release(17);
    QTRY_VERIFY(SamePlace(DomePosition(), m_gate));
    const std::map<int, std::string> presets = Domes()->Presets(kDomeSerial, 0);
    QCOMPARE(presets.size(), size_t(2));
    QCOMPARE(QString::fromStdString(presets.at(1)), QStringLiteral("Gate"));
    QCOMPARE(QString::fromStdString(presets.at(2)), QStringLiteral("Door"));

    // Cruise 1 starts again over both presets.
    m_strip->SetCurrentFunction(1);
    QTRY_COMPARE(m_strip->CruiseBox()->count(), 8);
    m_strip->CruiseBox()->setCurrentIndex(0);
    QTRY_VERIFY(m_func->Button(24) && qobject_cast<QWidget*>(m_func->Button(24))->isEnabled());
    Release(24);
    QTRY_COMPARE(Domes()->RunningCruise(kDomeSerial, 0), 1);
    QTRY_VERIFY([] {
        const std::vector<int> visits = Domes()->CruiseVisits(kDomeSerial, 0);
        return std::find(visits.begin(), visits.end(), 2) != visits.end();
    }());
    Release(25);
    QTRY_COMPARE(Domes()->RunningCruise(kDomeSerial, 0), 0);
}

// The keyboard console steers the selected window's camera: a fixed camera takes no PTZ key (no pad opens,
// no command goes, no error), the dome beside it does.
void TestPtz::keysSteerOnlyAWindowWithPtz()
{
    OpenDomeUnlessOpen();
    if (QTest::currentTestFailed())
        return;
    QVERIFY(E2EClient::AddSiteDevice(kFixedName, "192.168.1.65") >= 0);
    QRealPlayCtrl* ctrl = m_page->GetPlayCtrl();
    OpenInWindow(kFixedName, 1);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(ctrl, 1) == Channel(kFixedSerial, 0), 10000);
    ClickWnd(1);
    // The PTZ tab closes the area, as an operator who only watches leaves it.
    QPushButton* ptzTab = m_bar->findChildren<QPushButton*>(QStringLiteral("TabCondition")).value(2);
    QVERIFY(ptzTab != nullptr);
    if (m_pad->isVisible())
        QTest::mouseClick(ptzTab, Qt::LeftButton);
    QTRY_VERIFY(!m_pad->isVisible());

    // Keys reach the live view as the operator's keyboard console sends them: over its windows.
    QWidget* window = m_page->window();
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
    auto* panes = m_page->findChild<QVideoPlayDlg*>();
    QVERIFY(panes != nullptr);
    m_client->Env().Boxes().Clear();
    for (Qt::Key key : {Qt::Key_Y, Qt::Key_W, Qt::Key_PageDown})
        QTest::keyClick(panes, key);
    QCoreApplication::processEvents();
    QVERIFY(!m_pad->isVisible());
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
    QVERIFY(!Domes()->FunctionsOf(kFixedSerial, 0).autoRotating);

    // The dome's window takes the same keys, its pad open: PageDown zooms in until the key is let go.
    ClickWnd(0);
    QTest::mouseClick(ptzTab, Qt::LeftButton);
    ShowDomePad();
    QApplication::setActiveWindow(window);
    const double zoom = DomePosition().zoom;
    QTest::keyPress(panes, Qt::Key_PageDown);
    QTRY_VERIFY(DomePosition().zoom > zoom);
    QTest::keyRelease(panes, Qt::Key_PageDown);
    QTRY_VERIFY(!Domes()->IsMoving(kDomeSerial, 0));
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
}

// The gate rings while the operator types a preset name into the dome's pad, and hangs up unanswered: the
// call window's video ends, and the pad stays open with what was typed, since the live view follows only
// the streams it opened itself.
void TestPtz::aPopupsVideoEndingLeavesThePadAsItWas()
{
    OpenDomeUnlessOpen();
    if (QTest::currentTestFailed())
        return;
    using namespace GateDoorStation;
    QVERIFY(E2EClient::AddSiteDevice(kStationName, kStationAddress) >= 0);
    VideoTalkCommunicateDialog* call = TalClientApp().m_pVideoTalkCommunicateDialog;
    Nexa::IRealStreamComponent* streams = TalClientApp().m_pRealStreamComponent;
    QVERIFY(call != nullptr && streams != nullptr);
    ClickWnd(0);
    EnsurePad();
    // The preset row lies in the advanced part of the pad.
    if (!m_pad->IsAdvancedMode())
        QTest::mouseClick(m_pad->AdvancedLabel(), Qt::LeftButton);
    QTRY_COMPARE(m_bar->GetPtzAreaHeight(), int(QRealRightBar::PtzAreaAdvanced));
    m_strip->SetCurrentFunction(0);
    // The dome's preset list, asked for when its window was selected, rebuilds the box and closes the name
    // row when it arrives: the operator names a preset once the pad shows the dome's presets.
    QTRY_VERIFY_WITH_TIMEOUT(!m_func->IsPresetListAwaited(), 10000);
    Release(21);
    QVERIFY(m_strip->NameField()->isVisible());
    m_strip->NameField()->clear();
    QTest::keyClicks(m_strip->NameField(), QStringLiteral("Half typ"));

    const int sessions = streams->GetSessionCount();
    QVERIFY(Sim::Site::Instance()->RingDoorStation(kStationSerial));
    QTRY_VERIFY_WITH_TIMEOUT(call->isVisible() && ShowsStationPicture(call), 20000);
    QVERIFY(streams->GetSessionCount() > sessions);
    QVERIFY(Sim::Site::Instance()->HangUpIntercom(kStationSerial, 0, true));
    QTRY_VERIFY_WITH_TIMEOUT(!call->isVisible(), 20000);
    QTRY_COMPARE(streams->GetSessionCount(), sessions);
    // What the end of the call's stream set off has been delivered.
    QCoreApplication::processEvents();

    QVERIFY2(m_pad->isVisible(), "the pad stays open");
    QCOMPARE(m_func->CurrentChannel().empty(), false);
    QVERIFY(m_strip->NameField()->isVisible());
    QCOMPARE(m_strip->NameField()->text(), QStringLiteral("Half typ"));
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                 QStringLiteral("/e2e_ptz_padafterpopup.png")));
}

QTEST_MAIN(TestPtz)
#include "tst_ptz.moc"
