// The page's left-bar PTZ panel against the site's speed dome: it steers the channel of the window it was
// given, stores its functions with that window through the video-wall manager, stays silent for a cycling
// window until a move is released, and keeps preset names in the program folder's own file.
#include <cmath>
#include <memory>

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/presetnaming.h"
#include "VideoWall/walldomefixture.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "support/simsitefixture.h"

using namespace VideoWall;

namespace {

using namespace WallDome;

constexpr qint64 kWallId = 0x100000009LL;
const QString kScreen = QStringLiteral("1");

QPoint SectorPoint(PTZBtns* pad, int sector)
{
    const double angle = sector * M_PI / 4;
    const QPoint c = pad->Center();
    return QPoint(c.x() + int(std::lround(40 * std::sin(angle))), c.y() - int(std::lround(40 * std::cos(angle))));
}

QByteArray FileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPtzLeftBarWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void functionsAreStoredWithTheWindow();
    void cyclingWindowIsNotSteered();
    void presetNamesLiveInTheProgramFolderFile();
    void positioningAndForeignCodesSendNothing();

private:
    void GrantOnDome(quint32 rights);
    PTZStateInfo StoredState(int window);
    template <typename T = QToolButton>
    T* Child(const char* name) const
    {
        return m_bar->findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<VideoWallManager> m_manager;
    std::unique_ptr<PTZLeftBarWidget> m_bar;
};

void TestPtzLeftBarWidget::init()
{
    m_login.reset(new LoginFixture);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    Domes()->Reset();
    AddDomeToSdk(*m_login, kDomeId);
    AddOperator(*m_login);
    m_login->LogInAtComponent("op");
    GrantOnDome(4);

    m_manager.reset(new VideoWallManager);
    for (int window : {1, 2}) {
        VideoWallWindowInfo info;
        info.iDevID = kWallId;
        info.strCompositeID = kScreen;
        info.iWindowID = window;
        m_manager->AddWindowInfo(info);
    }
    m_bar.reset(new PTZLeftBarWidget);
    m_bar->SetVideoWallManager(m_manager.get());
    m_bar->SetWindowInfo(kWallId, kScreen, 1);
    m_bar->SetChannelId(kChannel);
    m_bar->LoadPresetNames();
    m_bar->SetWidgetEnabled(true, false);
    m_bar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void TestPtzLeftBarWidget::cleanup()
{
    m_bar.reset();
    m_manager.reset();
    TalClientApp().m_pSdkEntity = nullptr;
    Domes()->Reset();
    m_site.reset();
    m_login.reset();
}

void TestPtzLeftBarWidget::GrantOnDome(quint32 rights)
{
    GrantOperator(*m_login, kChannel, rights);
}

PTZStateInfo TestPtzLeftBarWidget::StoredState(int window)
{
    PTZStateInfo state;
    m_manager->GetWindowPtzState(kWallId, kScreen, window, state);
    return state;
}

void TestPtzLeftBarWidget::functionsAreStoredWithTheWindow()
{
    QVERIFY(!Child("m_pBtnPositionOn")->isVisible()); // no preview to draw on here

    Child("btnAutoRotateOff")->click();
    QVERIFY(Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);
    QVERIFY(StoredState(1).bAutoRotate);
    Child("btnAutoRotateOn")->click();
    QVERIFY(!Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);
    m_bar->SetSelectionIndex(2);
    Child("btnScanOff")->click();
    QVERIFY(Domes()->FunctionsOf(kDomeSerial, 0).scanning);
    const PTZStateInfo one = StoredState(1);
    QCOMPARE(one.iSelectIndex, 2);
    QVERIFY(one.bScan);
    QVERIFY(!one.bAutoRotate);
    QVERIFY(!StoredState(2).bScan);

    // The state goes with the window even when the dome refuses the command.
    Domes()->RefuseNext("PtzExtendCommand");
    Child("btnScanOn")->click();
    QVERIFY(!StoredState(1).bScan);
    QVERIFY(Domes()->FunctionsOf(kDomeSerial, 0).scanning);

    // Without the PTZ right the state is still kept, but nothing reaches the dome.
    GrantOnDome(16);
    m_bar->SetWindowInfo(kWallId, kScreen, 2);
    m_bar->SetPtzState(StoredState(2));
    Child("btnAutoRotateOff")->click();
    QVERIFY(StoredState(2).bAutoRotate);
    QVERIFY(!Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);
    auto* pad = Child<PTZBtns>("wgtPTZBtns");
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 2));
    QVERIFY(!Domes()->IsMoving(kDomeSerial, 0));
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 2));
}

void TestPtzLeftBarWidget::cyclingWindowIsNotSteered()
{
    MessageBoxAnswerer& boxes = m_login->env.Boxes();
    auto* pad = Child<PTZBtns>("wgtPTZBtns");
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 4));
    QVERIFY(Domes()->IsMoving(kDomeSerial, 0));
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 4));
    QVERIFY(!Domes()->IsMoving(kDomeSerial, 0));
    QVERIFY(boxes.Shown().isEmpty());

    m_manager->SetWindowCycleStatus(kWallId, kScreen, 1, true);
    QTest::mousePress(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 4));
    QVERIFY(!Domes()->IsMoving(kDomeSerial, 0));
    QVERIFY(boxes.Shown().isEmpty()); // the press is dropped without a word
    QTest::mouseRelease(pad, Qt::LeftButton, Qt::NoModifier, SectorPoint(pad, 4));
    QCOMPARE(boxes.Shown().size(), 1);
    QCOMPARE(boxes.Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(boxes.LastText(), QStringLiteral("Please firstly close cycle video source!"));

    Child("btnAutoRotateOff")->click();
    QVERIFY(!Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);
    QVERIFY(!StoredState(1).bAutoRotate);

    // Another window of the same wall that does not cycle is steered again.
    m_bar->SetWindowInfo(kWallId, kScreen, 2);
    m_bar->SetPtzState(StoredState(2));
    Child("btnAutoRotateOff")->click();
    QVERIFY(Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);
    QVERIFY(StoredState(2).bAutoRotate);
}

void TestPtzLeftBarWidget::presetNamesLiveInTheProgramFolderFile()
{
    const QString channel = QString::fromStdString(kChannel);
    // Names of an earlier session, with a CRLF line and a name with a comma.
    {
        QFile file(PresetNameFile::LeftBarFilePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((channel + ",0,Gate, north\r\n" + "9$1$0$1,4,Other\n").toUtf8());
    }
    m_bar->LoadPresetNames();
    auto* presets = Child<QComboBox>("pCmbPreset");
    QCOMPARE(presets->count(), 128);
    QCOMPARE(presets->itemText(0), QStringLiteral("1 Gate, north"));
    QCOMPARE(presets->itemText(6), QStringLiteral("7"));

    QVERIFY(NamePreset(m_bar.get(), 6, QStringLiteral("Lift")));
    QVERIFY(Domes()->Presets(kDomeSerial, 0).count(7));
    QCOMPARE(FileText(PresetNameFile::LeftBarFilePath()),
             (channel + ",0,Gate, north\n" + channel + ",6,Lift\n" + "9$1$0$1,4,Other\n").toUtf8());
    QVERIFY(!QFile::exists(PresetNameFile::DialogFilePath()));
    QCOMPARE(StoredState(1).iSelectIndex, 0);

    // A refused preset keeps the stored name, in the file and in the list.
    const QByteArray stored = FileText(PresetNameFile::LeftBarFilePath());
    Domes()->RefuseNext("PtzPrePointOperation");
    QVERIFY(NamePreset(m_bar.get(), 6, QStringLiteral("Stairs")));
    QCOMPARE(FileText(PresetNameFile::LeftBarFilePath()), stored);
    QCOMPARE(presets->itemText(6), QStringLiteral("7 Lift"));

    // Names the page passes on from the PTZ dialog change only the list.
    m_bar->SetPresetName(2, QStringLiteral("Dock"));
    QCOMPARE(presets->itemText(2), QStringLiteral("3 Dock"));
    QCOMPARE(FileText(PresetNameFile::LeftBarFilePath()), stored);

    // A channel without names shows the numbers alone.
    m_bar->SetChannelId("5$1$0$3");
    m_bar->LoadPresetNames();
    QCOMPARE(presets->itemText(0), QStringLiteral("1"));
    QCOMPARE(presets->itemText(6), QStringLiteral("7"));
}

void TestPtzLeftBarWidget::positioningAndForeignCodesSendNothing()
{
    for (int code : {int(PTZ_BTN_3D_START), int(PTZ_BTN_3D_STOP), 38, -1})
        m_bar->DealWithPtzEvent(PTZBtnType_e(code), QVariant(4));
    QVERIFY(!Domes()->Position(kDomeSerial, 0, nullptr)); // no command ever reached the dome
    QVERIFY(!QFile::exists(PresetNameFile::LeftBarFilePath()));
}

QTEST_MAIN(TestPtzLeftBarWidget)
#include "tst_ptzleftbarwidget.moc"
