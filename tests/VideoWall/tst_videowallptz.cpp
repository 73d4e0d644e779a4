// PTZ on the video-wall page against the simulated decoder and speed dome: the left bar follows the
// selected wall window's camera and shows each window's own panel state, a cycling window is refused,
// and the "Ptz Control" dialog opens on the selected window and hands its state and preset names back.
#include <cmath>
#include <memory>

#include <QComboBox>
#include <QPointer>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "VideoWall/favoritetreectrl.h"
#include "VideoWall/ptzcontroldlg.h"
#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/presetnaming.h"
#include "VideoWall/walldomefixture.h"
#include "VideoWall/videowallwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "support/videowallsite.h"

namespace {

using namespace WallDome;

MeridLogic::VideoWallSource_t DomeSource()
{
    MeridLogic::VideoWallSource_t source;
    source.bValid = true;
    source.strIP = kDomeAddress;
    source.iPort = 37777;
    source.strUserName = "admin";
    source.strPassword = "Admin@1234";
    source.iChannel = 0;
    return source;
}

} // namespace

class TestVideoWallPtz : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void leftBarFollowsTheSelectedWindow();
    void dialogOpensOnTheSelectedWindow();
    void presetNamesStayThroughSetPresetAndTheSaveKey();
    void compactLeftBarFoldsThePanel();

private:
    // A key as the page takes it from the keyboard; digits from the number pad.
    void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    VideoWallWidgetForm* Ui() const { return m_page->Form(); }
    VideoWallManager* Manager() const { return m_page->GetVideoWallManager(); }
    VideoWallOperateWidget* Canvas() const { return Ui()->pTVWallOperateWnd; }
    // Selects one window of the screen on the canvas and reports it, as the canvas does.
    void Select(int window);
    int WindowId(int window) const { return Canvas()->GetWindowUserData(m_screen, window).toInt(); }
    template <typename T = QToolButton>
    T* BarChild(const char* name) const
    {
        return Ui()->wgtPTZ->findChild<T*>(QString::fromLatin1(name));
    }

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<VideoWallWidget> m_page;
    int64_t m_dome = -1;
    int m_screen = -1;
    QString m_composite;
};

void TestVideoWallPtz::init()
{
    m_login.reset(new LoginFixture);
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    Domes()->Reset();
    m_dome = m_site->AddOnline(kDomeAddress);
    QVERIFY(m_dome > 0);
    AddDomeToSdk(*m_login, m_dome);
    AddOperator(*m_login);
    m_login->LogInAtComponent("op");
    GrantOperator(*m_login, ChannelOf(m_dome), 4);

    m_page.reset(new VideoWallWidget(nullptr));
    m_page->resize(1280, 800);
    m_page->show();
    const int64_t decoder = m_site->Decoder();
    QTRY_VERIFY(m_page->HasWall(decoder, 1));
    m_page->OnScreenShow(decoder, 1, QStringLiteral("Decoder wall"));
    QTRY_COMPARE(Canvas()->GetDeviceID(), decoder);
    QTRY_COMPARE(Canvas()->GetScreenCount(), 4);
    QTRY_VERIFY(Ui()->pLayout4Btn->isEnabled());
    m_screen = 1;
    Canvas()->SetSelectedScreenIndex(m_screen);
    m_composite = Canvas()->GetScreenUserData(m_screen).toString();
    QTest::mouseClick(Ui()->pLayout4Btn, Qt::LeftButton);
    QTRY_COMPARE(Canvas()->GetWindowCount(m_screen), 4);

    // Window 0 shows the dome, window 1 nothing.
    for (int window : {0, 1}) {
        VideoWallWindowInfo info;
        info.iDevID = decoder;
        info.strCompositeID = m_composite;
        info.iWindowID = WindowId(window);
        Manager()->AddWindowInfo(info);
    }
    // Bound on the wall itself, so the wall's later answers about the window agree with what the page holds.
    const MeridLogic::VideoWallSource_t dome = DomeSource();
    QCOMPARE(m_site->Module()->SetWindowSource(decoder, m_composite.toStdString(), WindowId(0), &dome), 0);
    QTRY_VERIFY([&] {
        MeridLogic::VideoWallSource_t held;
        Manager()->GetWindowSource(decoder, m_composite, WindowId(0), held);
        return held.bValid && held.iChannel == dome.iChannel;
    }());
}

void TestVideoWallPtz::cleanup()
{
    m_page.reset();
    TalClientApp().m_pSdkEntity = nullptr;
    Domes()->Reset();
    m_site.reset();
    m_login.reset();
}

void TestVideoWallPtz::Select(int window)
{
    for (int i = 0; i < Canvas()->GetWindowCount(m_screen); ++i)
        Canvas()->SetSelectedWindowIndexs(m_screen, i, i == window);
    m_page->OnDealWithUpdateLeftPTZ(0, m_page->ShownWallDevice(), m_composite, WindowId(window));
}

void TestVideoWallPtz::Press(int key, Qt::KeyboardModifiers modifiers)
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QVERIFY(m_page->HandleKeyPress(&press));
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    m_page->HandleKeyRelease(&release);
}

void TestVideoWallPtz::leftBarFollowsTheSelectedWindow()
{
    PTZLeftBarWidget* bar = Ui()->wgtPTZ;
    QCOMPARE(bar->objectName(), QStringLiteral("wgtPTZ"));
    QVERIFY(!bar->isEnabled()); // no window selected yet
    const int64_t wall = m_page->ShownWallDevice();
    const std::string domeChannel = std::to_string(m_dome) + "$1$0$0";
    QCOMPARE(m_page->GetWindowChannelId(wall, m_composite, WindowId(0)), QString::fromStdString(domeChannel));
    QCOMPARE(m_page->GetWindowChannelId(wall, m_composite, WindowId(1)), QString());

    Select(0);
    QCOMPARE(bar->GetChannelId(), domeChannel);
    QVERIFY(bar->isEnabled());
    BarChild("btnAutoRotateOff")->click();
    QVERIFY(Domes()->FunctionsOf(kDomeSerial, 0).autoRotating);

    // A window without a source: the panel is switched off and shows that window's (empty) state.
    Select(1);
    QVERIFY(!bar->isEnabled());
    QVERIFY(BarChild("btnAutoRotateOff") != nullptr);
    QCOMPARE(bar->GetChannelId(), domeChannel); // kept from before

    // Back on the dome's window, its own state returns.
    Select(0);
    QVERIFY(bar->isEnabled());
    QVERIFY(BarChild("btnAutoRotateOn") != nullptr);

    // A report about a window that is not the selected one changes nothing.
    m_page->OnDealWithUpdateLeftPTZ(0, wall, m_composite, WindowId(1));
    QVERIFY(BarChild("btnAutoRotateOn") != nullptr);
    QVERIFY(bar->isEnabled());

    // A cycling window keeps the panel on, with its steering locked.
    Manager()->SetWindowCycleStatus(wall, m_composite, WindowId(0), true);
    Select(0);
    QVERIFY(bar->isEnabled());
    QVERIFY(!BarChild<QWidget>("m_widgetAdvanced")->isEnabled());
    QVERIFY(!BarChild<QWidget>("m_pBtnEnter")->isEnabled());
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    m_page->OnOpenPTZ();
    QCOMPARE(boxes.LastText(), QStringLiteral("Please firstly close cycle video source!"));
    QVERIFY(m_page->GetPtzControlDlg() == nullptr);
}

void TestVideoWallPtz::dialogOpensOnTheSelectedWindow()
{
    const int64_t wall = m_page->ShownWallDevice();
    // No window without a source gets a dialog.
    Select(1);
    m_page->OnOpenPTZ();
    QVERIFY(m_page->GetPtzControlDlg() == nullptr);

    Select(0);
    PTZStateInfo stored;
    stored.bAutoRotate = true;
    Manager()->SetWindowPtzState(wall, m_composite, WindowId(0), stored);
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();
    QString title;
    bool showedState = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<PTZControlDlg*>(shown);
        title = dialog->GetTitle();
        PTZWidget* panel = dialog->Panel();
        showedState = panel->findChild<QToolButton*>(QStringLiteral("btnAutoRotateOn")) != nullptr;
        // Name preset 4 in the dialog, then leave the panel on the pattern page.
        NamePreset(panel, 3, QStringLiteral("Gate"));
        panel->SetSelectionIndex(3);
        boxes.QueueAnswer(LXGUI::LXMessageBox::Ok);
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    m_page->OnOpenPTZ();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(m_page->GetPtzControlDlg() != nullptr);
    QCOMPARE(title, QStringLiteral("Ptz Control"));
    QVERIFY(showedState);
    QVERIFY(Domes()->Presets(kDomeSerial, 0).count(4));

    // The page keeps what the operator left in the dialog, for the window and on the left bar.
    PTZStateInfo after;
    Manager()->GetWindowPtzState(wall, m_composite, WindowId(0), after);
    QCOMPARE(after.iSelectIndex, 3);
    QVERIFY(after.bAutoRotate);
    QCOMPARE(Ui()->wgtPTZ->GetPtzState().iSelectIndex, 3);
    QCOMPARE(BarChild<QComboBox>("pCmbPreset")->itemText(3), QStringLiteral("4 Gate"));

    // A second opening replaces the first dialog.
    QPointer<PTZControlDlg> first = m_page->GetPtzControlDlg();
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        shown->reject();
        return shown->result();
    });
    m_page->OnOpenPTZ();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(first.isNull());
    QVERIFY(m_page->GetPtzControlDlg() != nullptr);
}

void TestVideoWallPtz::presetNamesStayThroughSetPresetAndTheSaveKey()
{
    PTZLeftBarWidget* bar = Ui()->wgtPTZ;
    Select(0);
    QVERIFY(bar->isEnabled());
    auto* presets = BarChild<QComboBox>("pCmbPreset");
    QVERIFY(NamePreset(bar, 11, QStringLiteral("Front Door")));
    QCOMPARE(presets->itemText(11), QStringLiteral("12 Front Door"));

    // Set Preset shows the whole name; Save with it unchanged keeps it.
    presets->setCurrentIndex(11);
    BarChild("btnPresetSetStart")->click();
    QCOMPARE(BarChild<QLineEdit>("editPresetName")->text(), QStringLiteral("Front Door"));
    BarChild("btnSave")->click();
    QCOMPARE(presets->itemText(11), QStringLiteral("12 Front Door"));
    QVERIFY(NamePreset(bar, 2, QStringLiteral("Lift")));

    // The save-preset key (lens keys, 12 R) stores the dome's position under preset 12 by its own name.
    Domes()->Turn(kDomeSerial, 0, 120.0, 20.0, 1.0);
    Press(Qt::Key_Period);
    Press(Qt::Key_1, Qt::KeypadModifier);
    Press(Qt::Key_2, Qt::KeypadModifier);
    Press(Qt::Key_R);
    Sim::PtzPosition stored;
    QTRY_VERIFY(Domes()->PresetPosition(kDomeSerial, 0, 12, &stored) && std::abs(stored.pan - 120.0) < 0.5);
    QCOMPARE(presets->itemText(11), QStringLiteral("12 Front Door"));
    QCOMPARE(presets->itemText(2), QStringLiteral("3 Lift"));
    QFile names(PresetNameFile::LeftBarFilePath());
    QVERIFY(names.open(QIODevice::ReadOnly));
    const QString kept = QString::fromUtf8(names.readAll());
    QVERIFY2(kept.contains(QStringLiteral(",11,Front Door\n")), qPrintable(kept));
}

void TestVideoWallPtz::compactLeftBarFoldsThePanel()
{
    VideoWallWidgetForm* ui = Ui();
    PTZLeftBarWidget* bar = ui->wgtPTZ;
    // One pixel narrower: the left bar is compact (and tall enough that no panel below makes the page grow,
    // which would end compact mode).
    m_page->resize(m_page->width() - 1, 1000);
    Select(0);
    QVERIFY(bar->isEnabled());
    QTest::mouseClick(ui->btnPreview, Qt::LeftButton);
    QTest::mouseClick(ui->btnPTZ, Qt::LeftButton);
    QVERIFY(bar->isVisibleTo(m_page.get()));

    // Extended, the panel takes the trees' room; the favourites come back beside it folded.
    BarChild<QToolButton>("m_pBtnAdvanced")->click();
    QCOMPARE(bar->height(), 365);
    QVERIFY(!ui->btnTree->isChecked() && !ui->btnFavorite->isChecked());
    QTest::mouseClick(ui->btnFavorite, Qt::LeftButton);
    QVERIFY(ui->wgtFavorite->isVisibleTo(m_page.get()));
    QVERIFY(bar->isVisibleTo(m_page.get()));
    QCOMPARE(bar->height(), 265);
    QVERIFY(!BarChild<QWidget>("m_widgetAdvanced")->isVisibleTo(bar));

    // Extended again, the device tree's button makes the panel fold and give way.
    BarChild<QToolButton>("m_pBtnAdvanced")->click();
    QCOMPARE(bar->height(), 365);
    QTest::mouseClick(ui->btnTree, Qt::LeftButton);
    QVERIFY(ui->wgtGroupTree->isVisibleTo(m_page.get()));
    QVERIFY(!bar->isVisibleTo(m_page.get()));
    QVERIFY(!ui->btnPTZ->isChecked());
    QCOMPARE(bar->height(), 265);
    QVERIFY(BarChild<QToolButton>("m_pBtnAdvanced") != nullptr);
}

QTEST_MAIN(TestVideoWallPtz)
#include "tst_videowallptz.moc"
