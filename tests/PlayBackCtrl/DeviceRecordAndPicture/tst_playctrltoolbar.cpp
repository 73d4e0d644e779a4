// The playback toolbar under the time bar as its owners and the operator meet it: the buttons as built and the
// clicks it wraps into its own signals, split choices from the split bar, the popup and the custom layout
// editor, favourites from the settings, the speed button's tip, the slider popups, and the skin's images for
// every button state.

#include <memory>

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxslider.h"
#include "meridcomponent/splittoolbar.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/splitstorefixture.h"

// Qt Test runs init() and cleanup() around each test function and, for the data-driven ones,
// around each row, so every row starts with a fresh settings store and a toolbar of its own.
class TestPlayCtrlToolBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buttonsAsBuiltAndWrappedClicks_data();
    void buttonsAsBuiltAndWrappedClicks();
    void splitChoicesBecomeSplitModeCodes();
    void customLayoutEditorOpensOnTheSelectedTemplate_data();
    void customLayoutEditorOpensOnTheSelectedTemplate();
    void unknownStoredFavouriteShowsAsFourWindows();
    void speedTipOnHover_data();
    void speedTipOnHover();
    void sliderPopupAsTheRecordPagesUseIt();
    void skinHasAnImageForEveryButtonState();

private:
    std::unique_ptr<PlayCtrlToolBar> Shown();
    QPushButton* Button(PlayCtrlToolBar& tools, const QString& name)
    {
        auto* button = tools.findChild<QPushButton*>(name);
        // An unknown name is logged and answered with null, so the caller has to check before
        // using the button.
        if (button == nullptr)
            qWarning("no button %s", qPrintable(name));
        return button;
    }

    // Kept as a member because it must outlive the toolbar, which is a local of the test function.
    std::unique_ptr<SplitStoreFixture> m_store;
};

void TestPlayCtrlToolBar::init()
{
    // The store has to stand before a toolbar is built, since the toolbar takes its favourites
    // from the settings. If loading fails, Qt Test skips the test function.
    m_store.reset(new SplitStoreFixture);
    QVERIFY(m_store->Loaded());
}

void TestPlayCtrlToolBar::cleanup()
{
    // The answerer is shared by the whole process, and the one set by the editor test refers to
    // locals of that function. It must not stay behind, even when the test left early on a
    // failure.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_store.reset();
}

std::unique_ptr<PlayCtrlToolBar> TestPlayCtrlToolBar::Shown()
{
    std::unique_ptr<PlayCtrlToolBar> tools(new PlayCtrlToolBar);
    tools->setGeometry(20, 500, 700, 50); // room above it for the split popup
    tools->show();
    // Only a warning, because QVERIFY returns without a value and cannot be used in a function
    // that returns one.
    if (!QTest::qWaitForWindowExposed(tools.get()))
        qWarning("toolbar not exposed");
    return tools;
}

void TestPlayCtrlToolBar::buttonsAsBuiltAndWrappedClicks_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("checked"); // -1: not checkable
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QByteArray>("wrapped"); // the toolbar's own signal, empty when the owner connects clicked()
    QTest::newRow("export progress") << "btnDownloadDlg" << -1 << true << "Export Progress" << QByteArray();
    QTest::newRow("time clip") << "btnCutDownload" << -1 << true << "Time Clip" << QByteArray();
    QTest::newRow("smart search") << "btnSmartSearch" << -1 << true << "Smart Search"
                                  << QByteArray(SIGNAL(SignalBtnSSClick()));
    // This button and the exit button start hidden; the test shows them itself before clicking.
    QTest::newRow("reselect area") << "btnModifySearch" << -1 << false << "Reselect Area"
                                   << QByteArray(SIGNAL(SignalBtnSSModifyClick()));
    QTest::newRow("exit search") << "btnExitSearch" << -1 << false << "Exit Search"
                                 << QByteArray(SIGNAL(SignalBtnExitSSClick()));
    QTest::newRow("export") << "btnSave" << -1 << true << "Export" << QByteArray();
    QTest::newRow("open file") << "btnOpenLocalRecord" << -1 << true << "Open File" << QByteArray();
    QTest::newRow("sync") << "btnSyncPlay" << 0 << true << "" << QByteArray(SIGNAL(SignalSyncPlay()));
    // The odd spellings here and in the next row are the names the code carries. SIGNAL and
    // findChild match text at run time, so changing one here alone compiles but breaks the row.
    QTest::newRow("reverse") << "btnDaofang" << 1 << true << "" << QByteArray(SIGNAL(SignalPlaybackResverse()));
    QTest::newRow("play and pause") << "btnPalyPause" << 1 << true << "" << QByteArray();
    QTest::newRow("stop") << "btnStop" << -1 << true << "Stop" << QByteArray(SIGNAL(SignalStop()));
    QTest::newRow("frame back") << "btnPreviousFrame" << -1 << true << "Frame By Frame Backward"
                                << QByteArray(SIGNAL(SignalPreviousFrame()));
    QTest::newRow("frame forward") << "btnNextFrame" << -1 << true << "Frame By Frame Forward" << QByteArray();
    QTest::newRow("speed") << "btnFastPlay" << -1 << true << "" << QByteArray();
    QTest::newRow("sound") << "btnVoice" << 1 << true << "" << QByteArray();
    QTest::newRow("full screen") << "btnFullScreen" << -1 << true << "Full Screen"
                                 << QByteArray(SIGNAL(SignalFullScreen()));
}

void TestPlayCtrlToolBar::buttonsAsBuiltAndWrappedClicks()
{
    QFETCH(QString, name);
    QFETCH(int, checked);
    QFETCH(bool, shown);
    QFETCH(QString, tip);
    QFETCH(QByteArray, wrapped);
    auto tools = Shown();
    QPushButton* button = Button(*tools, name);
    QVERIFY(button != nullptr);
    // The column packs two facts into one number: -1 is not checkable, 0 checkable and off, 1
    // checkable and on. Both are therefore tested from the same value.
    QCOMPARE(button->isCheckable(), checked >= 0);
    QCOMPARE(button->isChecked(), checked == 1);
    QCOMPARE(button->isVisible(), shown);
    QCOMPARE(button->toolTip(), tip);
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);

    // Every signal the toolbar wraps, so a click shows which one (if any) it fires.
    const QList<QByteArray> all = {SIGNAL(SignalSyncPlay()),        SIGNAL(SignalPlaybackResverse()),
                                   SIGNAL(SignalStop()),            SIGNAL(SignalPreviousFrame()),
                                   SIGNAL(SignalFullScreen()),      SIGNAL(SignalBtnSSClick()),
                                   SIGNAL(SignalBtnSSModifyClick()), SIGNAL(SignalBtnExitSSClick())};
    // Held by pointer because a QSignalSpy is a QObject and cannot be copied into a container.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& signal : all)
        spies.emplace_back(new QSignalSpy(tools.get(), signal.constData()));
    // Has to come after the visibility check and before the click: it changes the state the row
    // describes, but a hidden button would not get the click.
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    // For rows without a wrapped signal the name is empty and equals no entry of the list, so
    // every count must be 0. For the others exactly one spy counts 1.
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(spies[size_t(i)]->count(), all.at(i) == wrapped ? 1 : 0);
}

void TestPlayCtrlToolBar::splitChoicesBecomeSplitModeCodes()
{
    auto tools = Shown();
    CustomSplit* popup = tools->GetSplitPopup();
    QSignalSpy normal(tools.get(), &PlayCtrlToolBar::sgnOnNormalSplit);
    QSignalSpy custom(tools.get(), &PlayCtrlToolBar::sgnOnCustomSplit);

    // A favourite on the split bar: 9 windows.
    QTest::mouseClick(tools->ui.wgtSplitBar->SplitButton(9), Qt::LeftButton);
    // The button is found by its window count, 9, but the signal carries the split mode code, 4.
    // The popup must follow a choice made on the bar.
    QCOMPARE(normal.count(), 1);
    QCOMPARE(normal.last().first().toInt(), 4);
    QCOMPARE(popup->GetNormalSplitIndex(), 4);

    // The custom button opens the popup above the toolbar's right end.
    QTest::mouseClick(tools->ui.wgtSplitBar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    // The toolbar's top right corner on the screen. The popup's bottom right corner lies 2 pixels
    // up and left of it, which the + 2 below makes up for, with 2 pixels of tolerance.
    const QPoint corner = tools->mapToGlobal(QPoint(tools->width(), 0));
    QVERIFY2(qAbs(popup->y() + popup->height() + 2 - corner.y()) <= 2, qPrintable(QString::number(popup->y())));
    QVERIFY2(qAbs(popup->x() + popup->width() + 2 - corner.x()) <= 2, qPrintable(QString::number(popup->x())));
    // Past the desktop's right edge it is pulled back inside.
    popup->hide();
    // With the toolbar 700 wide at x 400 its right end is at 1100. The check needs a desktop
    // narrower than that, otherwise the popup has no reason to move.
    tools->move(400, 500);
    QTest::mouseClick(tools->ui.wgtSplitBar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    const int desktop = QGuiApplication::primaryScreen()->virtualGeometry().width();
    QVERIFY2(qAbs(popup->x() + popup->width() + 2 - desktop) <= 2, qPrintable(QString::number(popup->x())));

    // 64 windows from the popup: selected there and told as code 11, even though the record page refuses it.
    QTest::mouseClick(popup->NormalButton(8), Qt::LeftButton);
    QCOMPARE(normal.count(), 2);
    QCOMPARE(normal.last().first().toInt(), 11);
    QCOMPARE(popup->GetNormalSplitIndex(), 11);
    // Counts without a normal split are ignored.
    for (const int count : {13, 20, 49, 0})
        tools->OnNormalSplit(count);
    // Still 2: none of the four counts above was passed on.
    QCOMPARE(normal.count(), 2);

    // Custom templates pass only as 100 to 111.
    QTest::mouseClick(popup->CustomButton(6), Qt::LeftButton); // the 25-window template
    QCOMPARE(custom.count(), 1);
    QCOMPARE(custom.last().first().toInt(), 108);
    // 99 and 112 lie just outside the range and are dropped. 100, the lowest code allowed, is the
    // one that raises the count from 1 to 2.
    tools->OnCustomSplit(99);
    tools->OnCustomSplit(112);
    tools->OnCustomSplit(100);
    QCOMPARE(custom.count(), 2);
    QCOMPARE(custom.last().first().toInt(), 100);
}

void TestPlayCtrlToolBar::customLayoutEditorOpensOnTheSelectedTemplate_data()
{
    QTest::addColumn<int>("selected");
    // The template the editor has selected when it opens, which differs from the popup's selection
    // only in the last row.
    QTest::addColumn<int>("opened");
    QTest::newRow("9 windows") << 104 << 104;
    QTest::newRow("64 windows") << 111 << 111;
    // Templates without an editor button (13 windows) leave the editor on its own default.
    QTest::newRow("13 windows") << 105 << 101;
}

void TestPlayCtrlToolBar::customLayoutEditorOpensOnTheSelectedTemplate()
{
    QFETCH(int, selected);
    QFETCH(int, opened);
    auto tools = Shown();
    CustomSplit* popup = tools->GetSplitPopup();
    popup->SetSelectIndex(selected);
    QSignalSpy custom(tools.get(), &PlayCtrlToolBar::sgnOnCustomSplit);

    // Starts at a value no template has, so the test also fails when the editor never opens.
    int seen = -1;
    // Plays the operator: it is called with the dialog shown, returns 0 for one it does not know,
    // and 1 once it has chosen and confirmed.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* editor = qobject_cast<QCustomSplitDlg*>(shown);
        if (editor == nullptr)
            return 0;
        seen = editor->SelectedIndex();
        // 36 windows, code 109, is none of the codes the editor opens on, so the 109 checked below
        // can only come from this choice.
        editor->OnSplit_36();
        editor->OnOK();
        return 1;
    });
    popup->show();
    // The editor is opened and answered within this click, so the checks that follow need no
    // waiting.
    QTest::mouseClick(popup->EditButton(), Qt::LeftButton);
    QCOMPARE(seen, opened);
    QVERIFY(!popup->isVisible());
    // The confirmed template is applied at once and selected in the popup.
    QCOMPARE(custom.count(), 1);
    QCOMPARE(custom.last().first().toInt(), 109);
    QCOMPARE(popup->GetSelectIndex(), 109);
}

void TestPlayCtrlToolBar::unknownStoredFavouriteShowsAsFourWindows()
{
    QSystem* system = QSystem::GetInstance();
    // The stored values are places in the list of splits, not window counts: 0 shows as 1 window
    // and 8 as 64. 12 is no known place and falls back to 4 windows.
    system->m_SystemConfig.LikeSplite[0] = 12;
    system->m_SystemConfig.LikeSplite[1] = 0;
    system->m_SystemConfig.LikeSplite[2] = 8;
    // Built only after the settings are changed, since the favourites are read from them. It need
    // not be shown for this check.
    PlayCtrlToolBar tools;
    QCOMPARE(tools.ui.wgtSplitBar->GetSplits(), (QList<int>{4, 1, 64}));
}

void TestPlayCtrlToolBar::speedTipOnHover_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("ownTip");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1/8X") << "1/8X" << "" << "1/8 times normal playback speed";
    // The blank at the end belongs to the expected text; the comparison is exact, so trimming it
    // here breaks the row.
    QTest::newRow("1/2X keeps its blank") << "1/2X" << "" << "1/2 times normal playback speed ";
    QTest::newRow("1X") << "1X" << "" << "Normal playback speed";
    // The blanks around the button's text must not hinder finding the speed.
    QTest::newRow("blanks around 2X") << " 2X " << "" << "2 times normal playback speed";
    QTest::newRow("8X") << "8X" << "" << "8 times normal playback speed";
    QTest::newRow("the owner's tip wins") << "4X" << "4 times normal playback speed" << "4 times normal playback speed";
    QTest::newRow("unknown text") << "3X" << "" << "";
}

void TestPlayCtrlToolBar::speedTipOnHover()
{
    QFETCH(QString, text);
    QFETCH(QString, ownTip);
    QFETCH(QString, shown);
    auto tools = Shown();
    // There is one tooltip for the whole application, so one left over from an earlier row could
    // be taken for this row's answer.
    QToolTip::hideText();
    QPushButton* speed = tools->ui.btnFastPlay;
    speed->setText(text);
    speed->setToolTip(ownTip);
    // The event is sent straight to the button, so the result does not depend on where the mouse
    // is. sendEvent returns after it is handled, and the tip can be read at once.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(speed, &enter);
    QCOMPARE(QToolTip::text(), shown);
    QToolTip::hideText();
}

void TestPlayCtrlToolBar::sliderPopupAsTheRecordPagesUseIt()
{
    // Declared before the popup on purpose: the popup is its child and also a local, so it must be
    // destroyed first, or the parent would delete an object on the stack.
    QWidget page;
    SliderPopupWidget volume(&page);
    QVERIFY(volume.windowFlags().testFlag(Qt::Popup));
    QCOMPARE(volume.size(), QSize(20, 120));
    LXGUI::LXSlider* slider = volume.m_pSlider;
    QCOMPARE(slider->orientation(), Qt::Vertical);
    QVERIFY(slider->IsNumHidden());

    // As the record page sets up its volume popup: range 0..100, reported on release only.
    slider->setRange(0, 100);
    slider->setValue(0);
    slider->setPageStep(1);
    slider->setTracking(false);
    // Created after the slider is set up, so that the setup itself is not counted as a change.
    QSignalSpy changes(slider, &QSlider::valueChanged);
    volume.move(100, 100);
    volume.show();
    QVERIFY(QTest::qWaitForWindowExposed(&volume));
    // The popup is 120 high; a slider of 100 starting at 10 leaves a margin of 10 above and below.
    QCOMPARE(slider->height(), 100);
    QCOMPARE(slider->geometry().top(), 10);
    // With the page step of 1 set above, the key moves the value from 0 to 1; Qt's default step of
    // 10 would move it to 10.
    QTest::keyClick(slider, Qt::Key_PageUp);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(slider->value(), 1);
}

void TestPlayCtrlToolBar::skinHasAnImageForEveryButtonState()
{
    // Every image the playback style sheet names is in the program folder.
    QFile css(QStringLiteral("./Skin/theme1/playback/Playbackmodule.css"));
    QVERIFY(css.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(css.readAll());
    // Takes everything between the brackets as it stands, so a path written in quotes would keep
    // them and fail to load.
    const QRegularExpression url(QStringLiteral("url\\(([^)]+)\\)"));
    int images = 0;
    for (auto it = url.globalMatch(sheet); it.hasNext(); ++images) {
        const QString path = it.next().captured(1);
        QVERIFY2(!QImage(path).isNull(), qPrintable(path));
    }
    // Without this the test would pass on a sheet in which the pattern matches nothing.
    QVERIFY(images > 0);

    // Under the sheet the play button shows "play" while checked (stopped or paused), "pause" while playing,
    // and a dimmed look when disabled.
    QWidget host;
    host.setStyleSheet(sheet);
    // Owned by the host through the parent link, so it is not deleted here. As a child it also
    // takes the host's style sheet and becomes visible with it.
    auto* tools = new PlayCtrlToolBar(&host);
    host.resize(934, 50);
    tools->resize(934, 50);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QPushButton* play = tools->ui.btnPalyPause;
    // Taken first, because the button is checked as built; the two looks after it each change one
    // more state.
    const QImage checkedLook = play->grab().toImage();
    play->setChecked(false);
    const QImage playingLook = play->grab().toImage();
    play->setEnabled(false);
    const QImage disabledLook = play->grab().toImage();
    QVERIFY(checkedLook != playingLook);
    QVERIFY(playingLook != disabledLook);
    // The middle of the "play" look is the triangle; of the "pause" look the gap between the bars.
    const QPoint middle(play->width() / 2, play->height() / 2);
    // Differing images alone could come from a border or a shade. A gap of more than 40 grey
    // levels at the centre shows that the symbol itself has changed.
    QVERIFY(qAbs(qGray(checkedLook.pixel(middle)) - qGray(playingLook.pixel(middle))) > 40);
}

QTEST_MAIN(TestPlayCtrlToolBar)
#include "tst_playctrltoolbar.moc"
