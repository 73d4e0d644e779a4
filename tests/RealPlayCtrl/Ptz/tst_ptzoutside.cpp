#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTreeView>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qpresetdlg.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "sim/simframe.h"
#include "sim/simframedrawer.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "ptzrig.h"

namespace {
using Command = QPair<int, int>; // button type, value
using Commands = QList<Command>;

// The PTZ panel with every registry slot filled, as the live view's side bar has it: the slots of panels
// built elsewhere get plain widgets, with the preset, cruise and pattern boxes filled as their panels fill
// them.
struct FullPanel
{
    QWidget host;
    QPTZDlg* dlg = nullptr;
    QPtzFunc* func = nullptr;
    QComboBox* presetBox = new QComboBox(&host);
    QComboBox* cruiseBox = new QComboBox(&host);
    QComboBox* patternBox = new QComboBox(&host);
    QComboBox* functionBox = new QComboBox(&host);

    FullPanel()
    {
        host.resize(400, 600);
        dlg = new QPTZDlg(&host);
        dlg->setGeometry(0, 0, 197, 275);
        func = dlg->PtzFunc();
        cruiseBox->addItems({"1", "2", "3", "4", "5", "6", "7", "8"});
        patternBox->addItems({"1", "2", "3", "4", "5"});
        functionBox->addItems({"Preset", "Cruise", "AutoRotate", "Scan", "Pattern", "Aux1", "Wiper"});
        func->SetComboBox(0, presetBox);
        func->SetComboBox(1, cruiseBox);
        func->SetComboBox(QPtzFunc::kPatternBox, patternBox);
        func->SetComboBox(QPtzFunc::kFunctionBox, functionBox);
        for (int box : {2, 5})
            func->SetComboBox(box, new QComboBox(&host));
        for (int type = 0; type < QPtzFunc::kButtonCount; ++type)
            if (!func->Button(type))
                func->SetButton(type, new PixmapButtonEx(&host));
        for (int field = 2; field < QPtzFunc::kFieldCount; ++field)
            func->SetLineEdit(field, new QLineEdit(&host));
        for (int list = 1; list < QPtzFunc::kListCount; ++list)
            func->SetTableView(list, new QTreeView(&host));
        func->ConnectWidgets();
        host.show();
        func->SetCurrentChannel(0, PtzRig::Dome().constData());
        func->SetPanelEnabled(true);
        dlg->SetControlsEnabled(true);
    }
};

// Reports of the motorised lens: the result of each FocusAdjust answer by channel.
class LensAnswers : public Nexa::IPtzListener
{
public:
    int OnQueryPrePoint(Nexa::IPtzComponent*, std::vector<Nexa::PrePointInfo>) override { return 0; }
    int OnQueryCruise(Nexa::IPtzComponent*) override { return 0; }
    int OnQueryFocusState(const char*, int, int, float, float) override { return 0; }
    int OnFocusControl(const char* channel, int result, int, float, float) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_results[channel] = result;
        return 0;
    }
    int Result(const QByteArray& channel) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_results.find(channel.toStdString());
        return it == m_results.end() ? -100 : it->second;
    }

private:
    mutable std::mutex m_mutex;
    std::map<std::string, int> m_results;
};
} // namespace

class TestPtzOutside : public QObject
{
    Q_OBJECT

private slots:
    void init() { PtzChannelStates().clear(); }

    // Keyboard shortcuts and command events arrive as (button type, value): the value is the step, 0 the
    // key's release and -1 the release of a lens key.
    void outsideCommandRules_data()
    {
        QTest::addColumn<Commands>("commands");
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<int>("slider");
        QTest::addColumn<bool>("moving");
        QTest::newRow("repeated key starts once")
            << Commands{{0, 4}, {0, 4}, {0, 4}} << QStringList{"PtzDirection 1 0"} << 4 << true;
        QTest::newRow("a new step restarts at it")
            << Commands{{0, 4}, {0, 6}, {0, 6}} << QStringList{"PtzDirection 1 0", "PtzDirection 1 0"} << 6 << true;
        QTest::newRow("another direction starts")
            << Commands{{0, 4}, {3, 4}} << QStringList{"PtzDirection 1 0", "PtzDirection 4 0"} << 4 << true;
        QTest::newRow("0 stops with the general stop")
            << Commands{{2, 4}, {2, 0}} << QStringList{"PtzDirection 3 0", "PtzDirection 3 1", "PtzDirection 4 1"}
            << 4 << false;
        QTest::newRow("after a stop the same key starts again")
            << Commands{{2, 4}, {2, 0}, {2, 4}}
            << QStringList{"PtzDirection 3 0", "PtzDirection 3 1", "PtzDirection 4 1", "PtzDirection 3 0"} << 4
            << true;
        QTest::newRow("-1 leaves a direction running")
            << Commands{{1, 4}, {1, -1}} << QStringList{"PtzDirection 2 0"} << 4 << true;
        QTest::newRow("-1 ends a lens move")
            << Commands{{8, 5}, {8, -1}} << QStringList{"ZoomControl 0 0", "ZoomControl 0 1"} << 4 << false;
        QTest::newRow("speed 9 beyond the slider")
            << Commands{{7, 9}, {7, 9}} << QStringList{"PtzDirection 8 0"} << 8 << true;
    }
    void outsideCommandRules()
    {
        QFETCH(Commands, commands);
        QFETCH(QStringList, moves);
        QFETCH(int, slider);
        QFETCH(bool, moving);
        PtzRig rig;
        FullPanel panel;
        rig.ptz->Clear();
        for (const Command& command : commands)
            panel.func->ExecuteCommand(command.first, command.second);
        QCOMPARE(rig.ptz->Calls().filter(QRegularExpression("Direction|Zoom")), moves);
        QCOMPARE(panel.dlg->StepSlider()->value(), slider);
        QCOMPARE(PtzRig::Moving(), moving);
    }

    // The step the slider cannot show still reaches the camera, and the channel keeps it.
    void speedBeyondTheSliderReachesTheCamera()
    {
        PtzRig rig;
        FullPanel panel;
        rig.ptz->Clear();
        panel.func->ExecuteCommand(0, 9);
        const QStringList calls = rig.ptz->Calls();
        QVERIFY(calls.contains("PtzControl 9"));
        QVERIFY(calls.indexOf("PtzControl 9") < calls.indexOf("PtzDirection 1 0"));
        QCOMPARE(FindPtzChannelState(PtzRig::Dome().toStdString())->step, 9);
        // Value 9 is the stored step now: the repeat sends no step change.
        rig.ptz->Clear();
        panel.func->ExecuteCommand(0, 9);
        QVERIFY(!rig.ptz->Calls().contains("PtzControl 9"));
    }

    // Preset, cruise and pattern commands name their entry by the value.
    void outsideCommandsNameTheirEntry()
    {
        PtzRig rig;
        Sim::PtzDomes::Instance()->Turn(PtzRig::kDomeSerial, 0, 40, 10, 1);
        Sim::PtzDomes::Instance()->SetPreset(PtzRig::kDomeSerial, 0, 5, "Gate");
        Sim::PtzDomes::Instance()->Turn(PtzRig::kDomeSerial, 0, 100, 0, 1);
        FullPanel panel;
        QTRY_COMPARE(panel.presetBox->count(), 128);
        QSignalSpy errors(panel.func, &QPtzFunc::sgnErrorMsg);

        panel.func->ExecuteCommand(17, 5);
        QCOMPARE(panel.presetBox->currentIndex(), 4);
        const QPresetDlg* presetDlg = panel.dlg->findChild<QPresetDlg*>();
        QVERIFY(presetDlg);
        QCOMPARE(presetDlg->NumberField()->text(), QStringLiteral("5"));
        QCOMPARE(presetDlg->NameField()->text(), QStringLiteral("5"));
        QCOMPARE(rig.ptz->Calls().filter("GotoPrePoint").size(), 1);
        QVERIFY(rig.ptz->Calls().filter("GotoPrePoint").at(0).startsWith("GotoPrePoint 5 "));
        QCOMPARE(PtzRig::Position().pan, 40.0);

        // Set from outside: the preset is named by its number, through the preset dialog's fields.
        panel.func->ExecuteCommand(18, 7);
        QCOMPARE(Sim::PtzDomes::Instance()->Presets(PtzRig::kDomeSerial, 0).at(7), std::string("7"));
        QCOMPARE(errors.count(), 0);

        panel.func->ExecuteCommand(24, 3);
        QCOMPARE(panel.cruiseBox->currentIndex(), 2);
        panel.func->ExecuteCommand(56, 2);
        QCOMPARE(panel.patternBox->currentIndex(), 1);
        panel.func->ExecuteCommand(57, 4);
        QCOMPARE(panel.patternBox->currentIndex(), 1); // Stop Pattern stops the pattern shown
        panel.func->ExecuteCommand(54, 3);
        QCOMPARE(panel.patternBox->currentIndex(), 2);

        // The light from outside always asks for "on".
        panel.func->ExecuteCommand(34, 1);
        QVERIFY(FindPtzChannelState(PtzRig::Dome().toStdString())->lightOn);
        QVERIFY(rig.ptz->Calls().filter("PtzDirection").isEmpty());
    }

    // The window modes follow a window that moves, for every channel and both modes.
    void windowModesMoveWithTheirWindow()
    {
        PtzRig rig;
        FullPanel panel;
        const QByteArray a = PtzRig::Dome();
        const QByteArray b = LivePlayFixture::Channel(1);
        panel.func->SetPosition3DOfWindow(a.constData(), 1, true);
        panel.func->SetWndPtzCtrlOfWindow(b.constData(), 1, true);
        panel.func->SetWndPtzCtrlOfWindow(b.constData(), 2, true);
        panel.func->MoveWindowModes(6, 1);
        const PtzChannelState* sa = FindPtzChannelState(a.toStdString());
        const PtzChannelState* sb = FindPtzChannelState(b.toStdString());
        QCOMPARE(sa->position3DWindows, std::vector<int>({6}));
        QCOMPARE(sb->wndPtzCtrlWindows, std::vector<int>({2, 6}));
        panel.func->SetCurrentChannel(6, a.constData());
        QVERIFY(panel.func->IsPosition3DOn() && !panel.func->IsWndPtzCtrlOn());
        panel.func->SetCurrentChannel(1, b.constData());
        QVERIFY(!panel.func->IsWndPtzCtrlOn());
        panel.func->SetCurrentChannel(6, b.constData());
        QVERIFY(panel.func->IsWndPtzCtrlOn());
    }

    // Pressed, dragged off and released: one press and one release of the pressed sector; the pressed look
    // stays while dragging; leaving emits nothing; a disabled pad ignores the mouse.
    void padPressHoldAndDragOff()
    {
        KorvaneTestEnv env;
        QDir::setCurrent(env.ProgramDir());
        PTZBtns pad(nullptr, false);
        pad.show();
        QSignalSpy pressed(&pad, &PTZBtns::SignalPressed);
        QSignalSpy released(&pad, &PTZBtns::SignalReleased);
        const QPoint c = pad.Center();
        QTest::mousePress(&pad, Qt::LeftButton, {}, c + QPoint(30, -30));
        QTest::mouseMove(&pad, c + QPoint(-30, 30));
        QCOMPARE(pad.PaintState(), 2);
        QCOMPARE(pad.CurrentDirection(), 1);
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, QPoint(pad.width() + 20, -20));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&pad, &leave);
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(released.at(0).at(0).toInt(), 1);

        pad.SetPadEnabled(false);
        QTest::mousePress(&pad, Qt::LeftButton, {}, c + QPoint(0, -40));
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, c + QPoint(0, -40));
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(pad.PaintState(), 3);
        pad.SetPadEnabled(true);

        // Turned into a four-direction pad at run time: a diagonal is neither pressed nor released.
        pad.SetFourDirectionOnly(true);
        QTest::mousePress(&pad, Qt::LeftButton, {}, c + QPoint(30, 30));
        QTest::mouseRelease(&pad, Qt::LeftButton, {}, c + QPoint(30, 30));
        QCOMPARE(pressed.count() + released.count(), 2);
    }

    // The site file tells which channels have a PTZ head, a motorised lens and laser ranging: the default
    // site's recorder has a dome on its second input, the speed dome has all three, the bullet a lens only.
    void capabilitiesFromTheSiteFile()
    {
        PtzRig rig;
        const qint64 bulletId = 0x100000050LL;
        rig.live->AddSdkDevice(bulletId, "KVC4B0002", "192.168.1.64", 1);
        const QByteArray recorder0 = LivePlayFixture::Channel(0);
        const QByteArray recorder1 = LivePlayFixture::Channel(1);
        const QByteArray bullet = LivePlayFixture::Channel(0, bulletId);
        Nexa::IPtzComponent* ptz = rig.ptz.get();
        QVERIFY(ptz->GetPtzCaps(PtzRig::Dome().constData()) != 0);
        QVERIFY(ptz->GetPtzCaps(recorder1.constData()) != 0);
        QCOMPARE(ptz->GetPtzCaps(recorder0.constData()), 0);
        QCOMPARE(ptz->GetPtzCaps(bullet.constData()), 0);
        QCOMPARE(ptz->PtzDirection(recorder0.constData(), 1, false), -1);
        QCOMPARE(ptz->PtzDirection(recorder1.constData(), 1, false), 0);
        QVERIFY(Sim::PtzDomes::Instance()->IsMoving(LivePlayFixture::kRecorderSerial, 1));

        LensAnswers lens;
        int handle = 0;
        ptz->AddListener(&lens, &handle);
        for (const QByteArray& channel : {PtzRig::Dome(), recorder0, recorder1, bullet})
            ptz->FocusAdjust(channel.constData(), 0.5f, 0.5f, 0);
        QTRY_COMPARE(lens.Result(bullet), 0);
        QTRY_COMPARE(lens.Result(recorder0), 1); // no motorised lens
        QTRY_COMPARE(lens.Result(recorder1), 0);
        QTRY_COMPARE(lens.Result(PtzRig::Dome()), 0);
        ptz->RemoveListener(handle);

        Sim::DeviceRecord dome, lobby;
        QVERIFY(Sim::Site::Instance()->FindBySerial(PtzRig::kDomeSerial, &dome));
        QVERIFY(Sim::Site::Instance()->FindBySerial(LivePlayFixture::kRecorderSerial, &lobby));
        QVERIFY(dome.ChannelHasLaser(0) && !dome.ChannelHasLaser(1));
        QVERIFY(!lobby.ChannelHasLaser(1));
    }

    // The images the PTZ widgets and their dialogs cut their looks from are in the skin, large enough for
    // every cell taken from them and drawn where a cell is taken.
    void skinImages_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QRect>("cell"); // a cell that must not be empty
        QTest::newRow("close strip") << "vudeve/close.png" << QRect(60, 0, 15, 15);
        QTest::newRow("tab header") << "vudeve/tab_header.png" << QRect(0, 0, 50, 19);
        QTest::newRow("preset button") << "real/preset_btn.png" << QRect(288, 0, 71, 24);
        QTest::newRow("row add") << "vudeve/ptz.png" << QRect(72, 24, 24, 24);
        QTest::newRow("row delete") << "vudeve/ptz.png" << QRect(72, 342, 24, 24);
        QTest::newRow("linked switch") << "real/slider_press.png" << QRect(0, 0, 40, 16);
        QTest::newRow("fisheye switch") << "real/slider_check_dis.png" << QRect(0, 0, 40, 16);
        QTest::newRow("pad") << "real/ptz/PTZ_bg.png" << QRect(0, 0, 120, 120);
        // The function strip's 18 x 18 buttons: the disabled cell of each four-state strip, the pressed
        // cell the stop buttons borrow, and the last 18-pixel cell of the images cut edges included.
        for (const char* strip : {"poweron", "PTZ_Set", "Locate", "ok", "back", "Delete", "scan_right",
                                  "start_pattern"})
            QTest::newRow(strip) << QStringLiteral("real/ptz/%1.png").arg(strip) << QRect(54, 0, 18, 18);
        QTest::newRow("stop look") << "real/ptz/poweron.png" << QRect(36, 0, 18, 18);
        QTest::newRow("scan left") << "real/ptz/scan_left.png" << QRect(54, 0, 19, 19);
        QTest::newRow("stop pattern") << "real/ptz/stop_pattern.png" << QRect(54, 0, 19, 19);
        QTest::newRow("cruise point add") << "real/left.png" << QRect(172, 0, 43, 24);
        QTest::newRow("cruise point modify") << "real/right.png" << QRect(172, 0, 43, 24);
    }
    void skinImages()
    {
        QFETCH(QString, path);
        QFETCH(QRect, cell);
        KorvaneTestEnv env;
        const QImage image(env.ProgramDir() + "/Skin/theme1/" + path);
        QVERIFY2(!image.isNull(), qPrintable(path));
        QVERIFY(QRect(QPoint(), image.size()).contains(cell));
        const QImage piece = image.copy(cell).convertToFormat(QImage::Format_ARGB32);
        bool drawn = false;
        for (int y = 0; y < piece.height() && !drawn; ++y)
            for (int x = 0; x < piece.width() && !drawn; ++x)
                drawn = qAlpha(piece.pixel(x, y)) > 0;
        QVERIFY(drawn);
    }

    // A dome's frame shows where it points: the position line and the world grid move with the head.
    void domeFrameShowsItsPosition()
    {
        Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
        domes->Reset();
        Sim::FrameDrawer drawer("Parking Speed Dome", PtzRig::kDomeSerial, 0, QSize(352, 288));
        const QDateTime time = QDateTime::currentDateTime();
        const QImage still = drawer.Frame(time).copy();
        QCOMPARE(domes->Caption(PtzRig::kDomeSerial, 0), QString());

        domes->Turn(PtzRig::kDomeSerial, 0, 5, 15, 1);
        QCOMPARE(domes->Caption(PtzRig::kDomeSerial, 0), QStringLiteral("PTZ P 5.0 T 15.0 Z 1.0x"));
        const QImage first = drawer.Frame(time).copy();
        // The upper part holds neither text line: only the grid can have changed it.
        const QRect sky(0, 0, 352, 20);
        QVERIFY(first.copy(sky) != still.copy(sky));

        domes->Turn(PtzRig::kDomeSerial, 0, 20, -5, 2);
        const QImage second = drawer.Frame(time).copy();
        QVERIFY(second.copy(sky) != first.copy(sky));
        // The frame still tells its channel and second.
        Sim::FrameTag tag;
        QVERIFY(Sim::DecodeFrameTag(second, &tag));
        QCOMPARE(int(tag.channel), 0);
        QCOMPARE(int(tag.deviceHash), int(Sim::DeviceHash(PtzRig::kDomeSerial)));
        second.save(KorvaneTestEnv::ArtefactDir() + "/ptz-dome-frame.png");

        // Back where it was, the picture is the one drawn there.
        domes->Turn(PtzRig::kDomeSerial, 0, -20, 5, 0.5);
        QCOMPARE(drawer.Frame(time), first);
        domes->Reset();
    }
};

QTEST_MAIN(TestPtzOutside)
#include "tst_ptzoutside.moc"
