// The split layout chooser: favourites read from the settings (unusable ones reset, once and for good, to
// 4, 9 and 16 windows), tool bar and popup choices sent as the store's layouts, marking a favourite, and the
// popup kept on the screen.

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxmodalhook.h"
#include "meridcomponent/splittoolbar.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/splitstorefixture.h"

class TestQSplitControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void unusableFavouritesResetForGood_data();
    void unusableFavouritesResetForGood();
    void choicesSendTheStoreLayouts();
    void markingAFavouritePutsItFirst();
    void popupOpensAboveAndStaysOnScreen();
    void editorOpensOnTheSelectedTemplate();

private:
    void StoreFavourites(int a, int b, int c)
    {
        QSystem* system = QSystem::GetInstance();
        system->m_SystemConfig.LikeSplite[0] = a;
        system->m_SystemConfig.LikeSplite[1] = b;
        system->m_SystemConfig.LikeSplite[2] = c;
        QVERIFY(system->SaveLikeSplits());
    }
    // What the settings file holds now.
    QList<int> SavedFavourites()
    {
        QSystem* system = QSystem::ReloadForTest();
        const int* likes = system->m_SystemConfig.LikeSplite;
        return {likes[0], likes[1], likes[2]};
    }
    static SplitInfo_t Sent(const QSignalSpy& spy) { return spy.last().first().value<SplitInfo_t>(); }

    std::unique_ptr<SplitStoreFixture> m_store;
};

void TestQSplitControl::init()
{
    m_store.reset(new SplitStoreFixture);
    QVERIFY(m_store->Loaded());
}

void TestQSplitControl::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_store.reset();
}

void TestQSplitControl::unusableFavouritesResetForGood_data()
{
    QTest::addColumn<QList<int>>("stored");
    QTest::newRow("beyond the types") << QList<int>{12, 4, 5};
    QTest::newRow("negative") << QList<int>{1, -1, 5};
    QTest::newRow("nine is no type") << QList<int>{1, 4, 9};
}

void TestQSplitControl::unusableFavouritesResetForGood()
{
    QFETCH(QList<int>, stored);
    StoreFavourites(stored[0], stored[1], stored[2]);
    {
        QSplitControl control;
        QCOMPARE(control.Favourites(), (QList<int>{1, 4, 5}));
        QCOMPARE(control.ToolBar()->GetSplits(), (QList<int>{4, 9, 16}));
    }
    QCOMPARE(SavedFavourites(), (QList<int>{1, 4, 5}));

    // The reset passes the check: the next control takes it as it is and writes nothing.
    QFile settings(QSystem::GetInstance()->GetSystemConfigPath());
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    QVERIFY(settings.open(QIODevice::ReadWrite) && settings.setFileTime(past, QFileDevice::FileModificationTime));
    settings.close();
    QSplitControl next;
    QCOMPARE(QFileInfo(settings).lastModified(), past);
    QCOMPARE(next.ToolBar()->GetSplits(), (QList<int>{4, 9, 16}));
    QCOMPARE(SavedFavourites(), (QList<int>{1, 4, 5}));
}

void TestQSplitControl::choicesSendTheStoreLayouts()
{
    StoreFavourites(1, 4, 5);
    QSplitControl control;
    control.show();
    QVERIFY(QTest::qWaitForWindowExposed(&control));
    QSignalSpy spy(&control, &QSplitControl::SignalChangeSplit);

    QTest::mouseClick(control.ToolBar()->SplitButton(9), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(Sent(spy).count, m_store->Store()->normalSplits[4].count);
    QCOMPARE(Sent(spy).count, 9);
    QCOMPARE(control.Popup()->GetNormalSplitIndex(), 4);

    // The popup's 64-window layout is mode 11 and becomes its selected button.
    QTest::mouseClick(control.Popup()->NormalButton(8), Qt::LeftButton);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(Sent(spy).count, m_store->Store()->normalSplits[11].count);
    QCOMPARE(Sent(spy).row, m_store->Store()->normalSplits[11].row);
    QCOMPARE(control.Popup()->GetNormalSplitIndex(), 11);

    // A custom template is its store entry, id - 100; counts without a mode and foreign ids do nothing.
    QTest::mouseClick(control.Popup()->CustomButton(5), Qt::LeftButton);
    QCOMPARE(spy.count(), 3);
    QCOMPARE(Sent(spy).count, m_store->Store()->customSplits[6].count);
    control.OnNormalSplit(13);
    control.OnCustomSplit(99);
    control.OnCustomSplit(112);
    QCOMPARE(spy.count(), 3);
}

void TestQSplitControl::markingAFavouritePutsItFirst()
{
    StoreFavourites(1, 4, 5);
    QSplitControl control;
    CustomSplit* popup = control.Popup();
    control.OnShowPopup();
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // The operator points at the 36-window layout and clicks its favourite mark.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(popup->NormalButton(7), &enter);
    QVERIFY(popup->Item(7).notLikeMark->isVisible());
    QTest::mouseClick(popup->Item(7).notLikeMark, Qt::LeftButton);

    QCOMPARE(control.Favourites(), (QList<int>{7, 1, 4}));
    QCOMPARE(control.ToolBar()->GetSplits(), (QList<int>{36, 4, 9}));
    QCOMPARE(SavedFavourites(), (QList<int>{7, 1, 4}));
    for (int type = 0; type < CustomSplit::kPositions; ++type)
        QCOMPARE(popup->Item(type).liked, type == 7 || type == 1 || type == 4);
}

void TestQSplitControl::popupOpensAboveAndStaysOnScreen()
{
    StoreFavourites(1, 4, 5);
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    QWidget host;
    auto* control = new QSplitControl(&host);
    control->setGeometry(0, 0, 120, 30);
    host.setGeometry(200, 500, 120, 30);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QTest::mouseClick(control->ToolBar()->CustomButton(), Qt::LeftButton);
    CustomSplit* popup = control->Popup();
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->size(), QSize(200, 260));
    // Placed again once the window exists: the offscreen platform shifts a window's first placement by
    // the frame it gives windows.
    popup->close();
    control->OnShowPopup();
    const QPoint origin = control->mapToGlobal(QPoint(0, 0));
    QCOMPARE(popup->pos(), QPoint(origin.x() + 60 - 100, origin.y() - 270));
    control->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_split_bar.png"));
    popup->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/scheme_split_popup.png"));
    popup->close();

    // Near the right edge the popup ends 10 pixels before it.
    host.move(desktop.width() - 130, 500);
    QTRY_COMPARE(host.x(), desktop.width() - 130);
    control->OnShowPopup();
    QCOMPARE(popup->x(), desktop.width() - 200 - 10);
    popup->close();
}

void TestQSplitControl::editorOpensOnTheSelectedTemplate()
{
    StoreFavourites(1, 4, 5);
    QSplitControl control;
    QSignalSpy spy(&control, &QSplitControl::SignalChangeSplit);
    control.OnShowPopup();
    QTest::mouseClick(control.Popup()->CustomButton(4), Qt::LeftButton);   // custom id 104, 9 windows
    QCOMPARE(control.Popup()->GetSelectIndex(), 104);
    QPointer<QCustomSplitDlg> seen;
    int opened = -1;
    bool popupClosed = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        seen = qobject_cast<QCustomSplitDlg*>(dialog);
        popupClosed = !control.Popup()->isVisible();
        // The operator applies the template the dialog opened on.
        if (seen) {
            opened = seen->SelectedIndex();
            seen->OnOK();
        }
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(control.Popup()->EditButton(), Qt::LeftButton);
    QVERIFY(popupClosed);
    QCOMPARE(opened, 104);
    // The dialog goes once closed.
    QTRY_VERIFY(seen.isNull());
    QCOMPARE(spy.count(), 2);
    QCOMPARE(Sent(spy).count, m_store->Store()->customSplits[4].count);
}

QTEST_MAIN(TestQSplitControl)
#include "tst_qsplitcontrol.moc"
