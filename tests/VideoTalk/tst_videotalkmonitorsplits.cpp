// The intercom monitoring page's video layout against the simulated site: its form and bottom bar, normal
// and custom splits, favourite splits, the page bar over more channels than a split shows, and what a page
// change does to the windows it closes.

#include <memory>

#include <QComboBox>
#include <QImage>
#include <QToolButton>
#include <QtTest>

#include "RealPlayCtrl/qslicebar.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "lxgui/lxmodalhook.h"
#include "media/vrxreader.h"
#include "meridcomponent/splittoolbar.h"
#include "monitorwidgetfixture.h"

class TestVideoTalkMonitorSplits : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndBottomBar();
    void normalSplits_data();
    void normalSplits();
    void customLayouts();
    void popupAndLayoutEditor();
    void layoutConfirmedInTheEditorIsThePopupsSelection();
    void favouritesReplacedInTurn();
    void pageBarPagesThroughTheRegistry();
    void splitChangeRefreshesThePageBar();
    void pageChangeEndsTheRecordingsOfItsWindows();

private:
    QSliceBar* PageBar() const { return m_fx->page->findChild<QSliceBar*>(); }
    // Registers n recorder channels from window 0 on, as a group opened from the tree does.
    void OpenRecorderChannels(int n);
    void ClickPage(int page);

    std::unique_ptr<MonitorWidgetFixture> m_fx;
};

void TestVideoTalkMonitorSplits::initTestCase()
{
    // As the program's start does: the page's signals carry device ids across threads.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkMonitorSplits::init()
{
    m_fx.reset(new MonitorWidgetFixture);
    QVERIFY(m_fx->Start());
    QVERIFY(m_fx->NewPage());
}

void TestVideoTalkMonitorSplits::cleanup()
{
    m_fx.reset();
}

void TestVideoTalkMonitorSplits::OpenRecorderChannels(int n)
{
    for (int i = 0; i < n; ++i)
        m_fx->page->OpenVideoInWnd(QString::fromStdString(m_fx->RecorderChannel(i)), i, false);
}

void TestVideoTalkMonitorSplits::ClickPage(int page)
{
    PixmapButtonEx* button = PageBar()->GetPageButton(page);
    QVERIFY(button && button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(m_fx->page->GetCurrentPage(), page);
}

void TestVideoTalkMonitorSplits::formAndBottomBar()
{
    VideoTalkMonitorWidget* page = m_fx->page.get();
    QCOMPARE(page->objectName(), QStringLiteral("VideoTalkMonitorWidget"));
    QCOMPARE(page->minimumSize(), QSize(900, 600));
    auto* placeholder = page->findChild<QWidget*>(QStringLiteral("wgtGroupTreeCtrl"));
    auto* bottom = page->findChild<QWidget*>(QStringLiteral("wgtBottomBar"));
    QVERIFY(placeholder && bottom);
    QCOMPARE(placeholder->width(), 200);
    QCOMPARE(bottom->height(), 50);
    QCOMPARE(page->findChild<QWidget*>(QStringLiteral("wgtRealPlayCtrl")), static_cast<QWidget*>(m_fx->Area()));

    const QList<QPair<QString, QString>> buttons{{QStringLiteral("btnStartShout"), QStringLiteral("Shout")},
                                                 {QStringLiteral("btnStopShout"), QStringLiteral("Stop Shout")},
                                                 {QStringLiteral("btnUnlock"), QStringLiteral("Unlock")},
                                                 {QStringLiteral("btnFullScreen"), QStringLiteral("Full Screen")}};
    for (const auto& expected : buttons) {
        auto* button = bottom->findChild<QToolButton*>(expected.first);
        QVERIFY2(button, qPrintable(expected.first));
        QCOMPARE(button->size(), QSize(18, 18));
        QCOMPARE(button->toolTip(), expected.second);
        QVERIFY(button->text().isEmpty());
    }
    // Nothing is shown yet: shouting and unlocking wait for a door station's window.
    QVERIFY(!bottom->findChild<QToolButton*>(QStringLiteral("btnStartShout"))->isEnabled());
    QVERIFY(!bottom->findChild<QToolButton*>(QStringLiteral("btnUnlock"))->isEnabled());

    auto* scale = bottom->findChild<QComboBox*>(QStringLiteral("cmbScale"));
    QVERIFY(scale);
    QCOMPARE(scale->size(), QSize(90, 24));
    const QStringList names{"Original Scale", "Full", "1:1",  "4:3",  "3:4", "5:4",
                            "4:5",            "16:9", "9:16", "64:9", "9:64"};
    QCOMPARE(scale->count(), names.size());
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(scale->itemText(i), names.at(i));
        QCOMPARE(scale->itemData(i).toInt(), i);
    }
    auto* toolbar = bottom->findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitToolBar"));
    QVERIFY(toolbar);
    QCOMPARE(toolbar->size(), QSize(125, 30));
    // The stored favourites (type 0, one window, for all three) are the toolbar's buttons.
    QCOMPARE(toolbar->GetSplits(), (QList<int>{1, 1, 1}));
    // The style sheet comes from the skin folder.
    QVERIFY(page->styleSheet().contains(QLatin1String("btnStartShout")));
}

void TestVideoTalkMonitorSplits::normalSplits_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("windows");
    QTest::newRow("one") << 1 << 1;
    QTest::newRow("six") << 6 << 6;
    QTest::newRow("eight") << 8 << 8;
    QTest::newRow("nine") << 9 << 9;
    QTest::newRow("sixteen") << 16 << 16;
    QTest::newRow("sixty-four") << 64 << 64;
    QTest::newRow("no layout for 13: one window") << 13 << 1;
    QTest::newRow("no layout for 0: one window") << 0 << 1;
}

void TestVideoTalkMonitorSplits::normalSplits()
{
    QFETCH(int, count);
    QFETCH(int, windows);
    m_fx->page->OnNormalSplit(count);
    QCOMPARE(m_fx->Area()->GetWndCount(), windows);
}

void TestVideoTalkMonitorSplits::customLayouts()
{
    const CWndSplitConfig* store = m_fx->splits.get();
    QVERIFY(store->customSplits[0].count > 0 && store->customSplits[11].count > 0);
    m_fx->page->OnCustomSplit(111);
    QCOMPARE(m_fx->Area()->GetWndCount(), store->customSplits[11].count);
    m_fx->page->OnCustomSplit(100);
    QCOMPARE(m_fx->Area()->GetWndCount(), store->customSplits[0].count);
    // Indexes outside the custom layouts change nothing.
    m_fx->page->OnNormalSplit(4);
    m_fx->page->OnCustomSplit(99);
    m_fx->page->OnCustomSplit(112);
    QCOMPARE(m_fx->Area()->GetWndCount(), 4);
}

void TestVideoTalkMonitorSplits::popupAndLayoutEditor()
{
    auto* toolbar = m_fx->page->findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitToolBar"));
    auto* bottom = m_fx->page->findChild<QWidget*>(QStringLiteral("wgtBottomBar"));
    auto* popup = m_fx->page->findChild<CustomSplit*>();
    QVERIFY(popup && !popup->isVisible());
    // The toolbar's custom button opens the popup above the bottom bar, 340 pixels left of its right end.
    QTest::mouseClick(toolbar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    const QPoint barTopRight = bottom->mapToGlobal(QPoint(bottom->width(), 0));
    // The offscreen platform may place a window by its frame, a couple of pixels off the asked point.
    const QPoint offset = popup->pos() - QPoint(barTopRight.x() - 340, barTopRight.y() - 2 - popup->height());
    QVERIFY2(qAbs(offset.x()) <= 2 && qAbs(offset.y()) <= 2, qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));

    // Editing hides it and runs the layout editor over the page's store; the layout chosen there applies.
    bool edited = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* editor = qobject_cast<QCustomSplitDlg*>(dialog);
        if (editor == nullptr)
            return int(QDialog::Rejected);
        edited = !popup->isVisible();
        emit editor->sgnOnCustomSplit(101);
        return int(QDialog::Accepted);
    });
    emit popup->SignalEditSplit();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(edited);
    QCOMPARE(m_fx->Area()->GetWndCount(), m_fx->splits->customSplits[1].count);
}

void TestVideoTalkMonitorSplits::layoutConfirmedInTheEditorIsThePopupsSelection()
{
    auto* toolbar = m_fx->page->findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitToolBar"));
    auto* popup = m_fx->page->findChild<CustomSplit*>();
    QVERIFY(popup);
    popup->SetSelectIndex(104);

    // The editor opens on the popup's template; the operator picks the 36-window one and confirms.
    QList<int> opened;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* editor = qobject_cast<QCustomSplitDlg*>(dialog);
        if (editor == nullptr)
            return int(QDialog::Rejected);
        opened << editor->SelectedIndex();
        editor->OnSplit_36();
        editor->OnOK();
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(toolbar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QTest::mouseClick(popup->EditButton(), Qt::LeftButton);
    QCOMPARE(opened, QList<int>{104});
    QCOMPARE(m_fx->Area()->GetWndCount(), m_fx->splits->customSplits[9].count);
    // The popup marks the layout the windows show, and the next edit starts from it.
    QCOMPARE(popup->GetSelectIndex(), 109);
    QTest::mouseClick(toolbar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    QTest::mouseClick(popup->EditButton(), Qt::LeftButton);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(opened, (QList<int>{104, 109}));
}

void TestVideoTalkMonitorSplits::favouritesReplacedInTurn()
{
    auto* toolbar = m_fx->page->findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitToolBar"));
    QSystem* system = QSystem::GetInstance();
    // Split types 2 to 5 give 6, 8, 9 and 16 windows; none is a favourite yet.
    for (int type = 2; type <= 4; ++type)
        m_fx->page->OnLikeSplit(type, CustomSplit::GetWindowCount(type));
    QCOMPARE(toolbar->GetSplits(), (QList<int>{6, 8, 9}));
    QCOMPARE(QList<int>({system->m_SystemConfig.LikeSplite[0], system->m_SystemConfig.LikeSplite[1],
                         system->m_SystemConfig.LikeSplite[2]}),
             (QList<int>{2, 3, 4}));
    // A favourite already shown changes nothing, not even the turn.
    m_fx->page->OnLikeSplit(3, 8);
    QCOMPARE(toolbar->GetSplits(), (QList<int>{6, 8, 9}));
    // The fourth new one replaces the first slot again.
    m_fx->page->OnLikeSplit(5, 16);
    QCOMPARE(toolbar->GetSplits(), (QList<int>{16, 8, 9}));
    QCOMPARE(system->m_SystemConfig.LikeSplite[0], 5);

    // A favourite's button splits the video area.
    QToolButton* nine = toolbar->SplitButton(9);
    QVERIFY(nine);
    QTest::mouseClick(nine, Qt::LeftButton);
    QCOMPARE(m_fx->Area()->GetWndCount(), 9);
}

void TestVideoTalkMonitorSplits::pageBarPagesThroughTheRegistry()
{
    // Nine channels from window 0 in four windows: four shown, three pages.
    QVERIFY(!PageBar()->isVisible());
    OpenRecorderChannels(9);
    QCOMPARE(PageBar()->GetPageCount(), 3);
    for (int wnd = 0; wnd < 4; ++wnd)
        QTRY_COMPARE(m_fx->Shown(wnd), m_fx->RecorderChannel(wnd));
    // The bar, a window of its own, goes and comes back with the page.
    QVERIFY(PageBar()->isVisible());
    m_fx->page->hide();
    QVERIFY(!PageBar()->isVisible());
    m_fx->page->show();
    QVERIFY(PageBar()->isVisible());

    // The second page opens entries 4 to 7 into the same windows.
    ClickPage(1);
    for (int wnd = 0; wnd < 4; ++wnd) {
        QCOMPARE(m_fx->Shown(wnd), m_fx->RecorderChannel(4 + wnd));
        QTRY_COMPARE(m_fx->Record(wnd).nState, 1);
    }
    // The third opens entry 8 and leaves its other windows empty.
    ClickPage(2);
    QCOMPARE(m_fx->Shown(0), m_fx->RecorderChannel(8));
    for (int wnd = 1; wnd < 4; ++wnd)
        QVERIFY(m_fx->Shown(wnd).empty());
    // Back to the first page: what it registered is shown again.
    ClickPage(0);
    for (int wnd = 0; wnd < 4; ++wnd)
        QCOMPARE(m_fx->Shown(wnd), m_fx->RecorderChannel(wnd));
}

void TestVideoTalkMonitorSplits::splitChangeRefreshesThePageBar()
{
    OpenRecorderChannels(9);
    ClickPage(2);
    // Nine windows hold every entry on one page: the bar drops back to it and the page opens them all, on the
    // assist stream for so many windows (the settings ask for it from nine on).
    m_fx->page->OnNormalSplit(9);
    QCOMPARE(PageBar()->GetPageCount(), 1);
    QTRY_COMPARE(m_fx->page->GetCurrentPage(), 0);
    for (int wnd = 0; wnd < 9; ++wnd) {
        QCOMPARE(m_fx->Shown(wnd), m_fx->RecorderChannel(wnd));
        QCOMPARE(m_fx->Record(wnd).nStreamType, 2);
    }
    // One window to a page: nine pages.
    m_fx->page->OnNormalSplit(1);
    QCOMPARE(PageBar()->GetPageCount(), 9);
}

void TestVideoTalkMonitorSplits::pageChangeEndsTheRecordingsOfItsWindows()
{
    OpenRecorderChannels(5);
    QTRY_COMPARE(m_fx->Record(0).nState, 1);
    QTRY_COMPARE(m_fx->Record(1).nState, 1);
    // Window 0 records, window 1 has asked for a recording whose first picture may not have come yet.
    m_fx->page->OnPlayCtrlCommand(0, 0, nullptr);
    QTRY_VERIFY(m_fx->page->GetRecordInfo(0).iRecordHandle >= 1);
    QTRY_COMPARE(m_fx->Record(0).bRecording, 1);
    const int handle = m_fx->page->GetRecordInfo(0).iRecordHandle;
    m_fx->page->OnPlayCtrlCommand(1, 0, nullptr);
    QVERIFY(m_fx->page->GetRecordInfo(1).iSession >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fx->fx->RecordFiles().isEmpty(), 15000);

    ClickPage(1);
    // Both recordings ended with the pictures they belonged to: no entry, no stream session left over, the
    // record's file closed.
    for (int wnd = 0; wnd < 2; ++wnd) {
        const MonitorRecordInfo_t info = m_fx->page->GetRecordInfo(wnd);
        QCOMPARE(info.iSession, -1);
        QCOMPARE(info.iRecordHandle, -1);
    }
    QCOMPARE(m_fx->fx->record->GetRecordState(handle), -1);
    QTRY_COMPARE(m_fx->Record(0).nState, 1);
    QCOMPARE(m_fx->Shown(0), m_fx->RecorderChannel(4));
    QTRY_COMPARE(m_fx->fx->live->stream->GetSessionCount(), 1);
    // The file was ended: it reads back.
    Media::VrxReader reader;
    const QString file = m_fx->fx->RecordFiles().value(0);
    QVERIFY2(reader.Open(file), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QVERIFY(reader.ReadFrame(&frame, &time));

    // The first page's windows come back without recording.
    ClickPage(0);
    QTRY_COMPARE(m_fx->Record(0).nState, 1);
    QCOMPARE(m_fx->Record(0).bRecording, 0);
}

QTEST_MAIN(TestVideoTalkMonitorSplits)
#include "tst_videotalkmonitorsplits.moc"
