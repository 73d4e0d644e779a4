// The composition wizard over the simulated site: the steps and what each shows, the checks before the
// binding step with their messages, the cancel question, Finish refused for an unbound fused member, and the
// single page of a decoder that keeps one wall.

#include <memory>

#include <QtTest>

#include "TVWall/qtmatrixcompositionbaseinfo.h"
#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qtmatrixwndcomposition.h"
#include "TVWall/qtmatrxicompositionconfigdlg.h"
#include "TVWall/qtmatrxiconfigmaindlg.h"
#include "TVWall/qtreewidgetctrlex.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/ilogicmodules.h"
#include "support/videowallsite.h"
#include "decodertreerig.h"
#include "tvwallcanvasrig.h"

using namespace DecoderTreeRig;
using namespace TvWallRig;

// Drives the composition wizard as an operator would, mostly through clicks on its real buttons,
// and checks the page, geometry and message that follow. Each test gets a fresh simulated site
// from init(), then opens a wizard with NewWizard(), which the Canvas() shortcut and the geometry
// helper read through m_wizard. Message boxes are recorded by the site's environment, so a test
// queues the answer before the click that raises the question and reads the text afterwards. Wall
// changes reach the module with a delay and are polled for. cleanup() takes the wizard down before
// the site it works on.
class TestTvWallWizard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newWallStartsOnTheFirstStep();
    void nextStepChecksInOrder_data();
    void nextStepChecksInOrder();
    void stepsSwitchBackAndForth();
    void cancelAsksFirst();
    void finishRefusesAnUnboundFusedMember();
    void oneWallDecoderOnOnePage();
    void addTVWallNumbersNewWalls();

private:
    // Device 0 stands for a new wall. m_wizard owns the returned dialog, so a second call destroys
    // the first one and leaves older pointers dangling.
    QtMatrxiCompositionConfigDlg* NewWizard(qint64 device = 0, bool only = false);
    // Needs NewWizard() to have run in the same test; before that m_wizard is null.
    QtMatrixWidgetCompostition* Canvas() const { return m_wizard->LayoutPage()->Canvas(); }
    QString LastBox() const { return m_site->Env().Boxes().LastText(); }
    void ExpectScreenIdButtonsAt(const QPoint& at) const;

    // Declared before m_wizard, so that the wizard is destroyed first even when the members go
    // without cleanup().
    std::unique_ptr<VideoWallSite> m_site;
    std::unique_ptr<QtMatrxiCompositionConfigDlg> m_wizard;
};

// The screen-ID buttons start at the point, at least 100 pixels wide and never narrower than their texts
// need, the hide button 12 pixels after the show button.
void TestTvWallWizard::ExpectScreenIdButtonsAt(const QPoint& at) const
{
    const QRect show = m_wizard->ShowIdButton()->geometry();
    const QRect hide = m_wizard->HideIdButton()->geometry();
    QCOMPARE(show.topLeft(), at);
    QCOMPARE(show.height(), 25);
    QCOMPARE(show.width(), qMax(100, m_wizard->ShowIdButton()->sizeHint().width()));
    // QRect::right() is the last pixel inside, hence 13 for a gap of 12: a 100-pixel button at x
    // 366 ends at 465, pixels 466 to 477 stay free and the hide button starts at 478.
    QCOMPARE(hide.topLeft(), QPoint(show.right() + 13, at.y()));
    QCOMPARE(hide.width(), qMax(100, m_wizard->HideIdButton()->sizeHint().width()));
}

void TestTvWallWizard::init()
{
    // A new site per test, and per data row, keeps walls deleted or added by one run out of the
    // next.
    m_site.reset(new VideoWallSite);
    QVERIFY(m_site->Ready());
    m_site->UseGroupTreeModel();
}

void TestTvWallWizard::cleanup()
{
    m_wizard.reset();
    // The answerer is static and outlives the test that sets it. Its lambda holds references to
    // that test's locals, so it must be removed here, where a test that returned early on a failed
    // check ends up too.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_site.reset();
}

QtMatrxiCompositionConfigDlg* TestTvWallWizard::NewWizard(qint64 device, bool only)
{
    m_wizard.reset(new QtMatrxiCompositionConfigDlg(nullptr, device, only));
    // A wizard opened for a device skips this step, so its name page is left as the constructor
    // set it.
    if (device == 0)
        m_wizard->SetExistingNames({});   // as a new wall starts: a free default name
    m_wizard->show();
    return m_wizard.get();
}

void TestTvWallWizard::newWallStartsOnTheFirstStep()
{
    NewWizard();
    // The second call replaces the empty list given by NewWizard(). "Untitled 1" is now taken, so
    // the proposed name moves on to "Untitled 2"; "Lobby" does not affect the numbering.
    m_wizard->SetExistingNames({QStringLiteral("Untitled 1"), QStringLiteral("Lobby")});
    QCOMPARE(m_wizard->GetTitle(), QStringLiteral("TV-Matrix Composition Config"));
    QCOMPARE(m_wizard->size(), QSize(1000, 740));
    QCOMPARE(m_wizard->CurrentStep(), 1);
    QVERIFY(!m_wizard->IsSinglePage());
    QCOMPARE(m_wizard->BaseInfoPage()->GetTVWallNameText(), QStringLiteral("Untitled 2"));
    QVERIFY(m_wizard->NextButton()->isVisible());
    QVERIFY(!m_wizard->FinishButton()->isVisible());
    QVERIFY(!m_wizard->UsingRightNow()->isVisible());
    QVERIFY(!m_wizard->PreviousButton()->isVisible());
    QCOMPARE(m_wizard->LayoutPage()->geometry(), QRect(216, 72, 774, 620));
    // Cancel and Next Step keep 80 pixels unless their texts need more, right-aligned 5 apart.
    QPushButton* cancel = m_wizard->CancelButton();
    QPushButton* next = m_wizard->NextButton();
    QCOMPARE(cancel->geometry().right(), 988);
    QCOMPARE(cancel->width(), qMax(80, cancel->sizeHint().width()));
    QCOMPARE(next->width(), qMax(80, next->sizeHint().width()));
    // With both buttons at 80 pixels, Cancel spans 909 to 988 and Next Step 824 to 903, which
    // leaves the 5 pixels 904 to 908 between them.
    QCOMPARE(next->geometry(), QRect(cancel->x() - 5 - next->width(), 708, next->width(), 25));
    // The step titles and the check box are never narrower than their texts need; the check box ends where
    // Next Step begins.
    for (QWidget* labelled : {static_cast<QWidget*>(m_wizard->Step1Button()),
                              static_cast<QWidget*>(m_wizard->Step2Button()),
                              static_cast<QWidget*>(m_wizard->UsingRightNow())})
        QVERIFY2(labelled->width() >= labelled->sizeHint().width(), qPrintable(labelled->objectName()));
    QCOMPARE(m_wizard->UsingRightNow()->geometry().right() + 1, next->x());
    QCOMPARE(m_wizard->Step1Button()->geometry().topLeft(), QPoint(165, 43));
}

void TestTvWallWizard::nextStepChecksInOrder_data()
{
    QTest::addColumn<int>("screens");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    // Breaks two rules at once; expecting the layout message proves that the screens are checked
    // before the name.
    QTest::newRow("no screens, empty name") << 0 << QString() << QStringLiteral("Please draw the TVWall layout!");
    QTest::newRow("empty name") << 1 << QString() << QStringLiteral("The length of TVWall name is 0!");
    // The limit counts UTF-8 bytes, not characters: U+00E9 takes two bytes, so 32 of them make 64
    // and the added x makes 65, although the name has only 33 characters.
    QTest::newRow("65 bytes") << 1 << QString(QString(32, QChar(0x00e9)) + QLatin1Char('x'))
                              << QStringLiteral("The length of TVWall name is more than 64!");
    QTest::newRow("existing name") << 1 << QStringLiteral("Lobby") << QStringLiteral("The TVWall name is existed!");
}

void TestTvWallWizard::nextStepChecksInOrder()
{
    QFETCH(int, screens);
    QFETCH(QString, name);
    QFETCH(QString, message);
    NewWizard();
    m_wizard->SetExistingNames({QStringLiteral("Lobby")});
    if (screens > 0)
        PlaceGrid(*Canvas(), 1, screens, QPoint(0, 0));
    // Set after SetExistingNames(), which fills in a default name of its own.
    m_wizard->BaseInfoPage()->SetTVWallName(name);
    QTest::mouseClick(m_wizard->NextButton(), Qt::LeftButton);
    QCOMPARE(LastBox(), message);
    QCOMPARE(m_wizard->CurrentStep(), 1);

    // 64 bytes of the same letters pass.
    m_wizard->BaseInfoPage()->SetTVWallName(QString(32, QChar(0x00e9)));
    // The other rows still have the screen placed before the first click; the row without screens
    // needs one now to get past the layout check.
    if (screens == 0)
        PlaceGrid(*Canvas(), 1, 1, QPoint(0, 0));
    QTest::mouseClick(m_wizard->NextButton(), Qt::LeftButton);
    QCOMPARE(m_wizard->CurrentStep(), 2);
}

void TestTvWallWizard::stepsSwitchBackAndForth()
{
    NewWizard();
    // One screen together with the default name meets the conditions that Next Step checks.
    PlaceGrid(*Canvas(), 1, 1, QPoint(0, 0));
    // The step titles are buttons too: clicking the title of the current step changes nothing, and
    // the second title leads to the binding step without Next Step.
    QTest::mouseClick(m_wizard->Step1Button(), Qt::LeftButton);
    QCOMPARE(m_wizard->CurrentStep(), 1);
    QTest::mouseClick(m_wizard->Step2Button(), Qt::LeftButton);
    QCOMPARE(m_wizard->CurrentStep(), 2);
    QVERIFY(!m_wizard->BaseInfoPage()->isVisible());
    QVERIFY(m_wizard->FinishButton()->isVisible());
    QVERIFY(m_wizard->PreviousButton()->isVisible());
    QVERIFY(m_wizard->ShowIdButton()->isVisible());
    QVERIFY(!m_wizard->NextButton()->isVisible());
    // Not a type-7 device: the operator chooses whether the wall is used at once.
    QVERIFY(m_wizard->UsingRightNow()->isVisible());
    QCOMPARE(m_wizard->PreviousButton()->geometry(), QRect(216, 707, 80, 25));
    ExpectScreenIdButtonsAt(QPoint(366, 707));

    QTest::mouseClick(m_wizard->PreviousButton(), Qt::LeftButton);
    QCOMPARE(m_wizard->CurrentStep(), 1);
    QVERIFY(m_wizard->BaseInfoPage()->isVisible());
    QVERIFY(!m_wizard->FinishButton()->isVisible());
}

void TestTvWallWizard::cancelAsksFirst()
{
    NewWizard();
    const QString question = QStringLiteral("Are you sure to discard the current configuration?");
    // Queued before the click, because the question is answered while the click is still being
    // handled.
    m_site->Env().Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(m_wizard->CancelButton(), Qt::LeftButton);
    QCOMPARE(LastBox(), question);
    QVERIFY(m_wizard->isVisible());

    m_site->Env().Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    m_wizard->OnCloseBtmClicked();
    // The count of two shows that closing the window asks again and does not reuse the earlier
    // answer.
    QCOMPARE(m_site->Env().Boxes().Shown().size(), 2);
    QVERIFY(m_wizard->isVisible());

    m_site->Env().Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    m_wizard->OnCloseBtmClicked();
    QVERIFY(!m_wizard->isVisible());
    QCOMPARE(m_wizard->result(), int(QDialog::Rejected));
}

void TestTvWallWizard::finishRefusesAnUnboundFusedMember()
{
    // The controller's own wall is gone while the operator binds; it comes back before the last Finish.
    std::vector<MeridLogic::VideoWallSingleWall_t> kept;
    // The copy in kept serves later to put the same wall back. The controller has to be empty
    // first, since it refuses bindings for a new wall while it keeps one.
    m_site->Module()->GetDeviceVideoWalls(m_site->Controller(), kept);
    QCOMPARE(kept.size(), size_t(1));
    m_site->Module()->DeleteVideoWall(m_site->Controller(), kept.front().iLayoutID);
    // Deletion completes later, so the lambda is called anew on each poll and asks the module with
    // a fresh list.
    QTRY_VERIFY([&] {
        std::vector<MeridLogic::VideoWallSingleWall_t> walls;
        m_site->Module()->GetDeviceVideoWalls(m_site->Controller(), walls);
        return walls.empty();
    }());
    NewWizard();
    PlaceGrid(*Canvas(), 1, 2, QPoint(0, 0));
    // FuseScreens() works on the selected screens; here both are marked, giving one fused screen
    // with two members to bind.
    for (QWidgetNormalWnd* tile : Canvas()->Screens())
        tile->ScreenInfo()->bSelected = true;
    Canvas()->FuseScreens();
    QVERIFY(!m_wizard->DecoderTree()->isVisible());
    QTest::mouseClick(m_wizard->NextButton(), Qt::LeftButton);
    QCOMPARE(m_wizard->CurrentStep(), 2);
    // The binding step shows the decoder tree in place of the name page; its outputs are dragged onto screens.
    QVERIFY(m_wizard->DecoderTree()->isVisible());
    QCOMPARE(m_wizard->DecoderTree()->geometry(), QRect(10, 62, 197, 640));
    MeridComponent::GroupTreeCtrl* tree = m_wizard->DecoderTree()->TreeCtrl();
    // The node is looked up on each call and nothing is dropped while it is missing, so the helper
    // can be retried until the tree has filled. An unknown screen id yields a null target from
    // value().
    const auto dropOutput = [&](int screen, const QString& output) {
        const QModelIndex node = OutputNode(tree, m_site->Controller(), output);
        return node.isValid() && DropNode(tree, node, Canvas()->Screens().value(screen));
    };
    // Screens() is sorted by screen id, so the first and last keys are the two members of the
    // fused screen.
    const int first = Canvas()->Screens().firstKey();
    // Polled because the output may not be in the tree yet. The macro may evaluate the drop more
    // than once, so dropping the same output on the same screen again has to succeed.
    QTRY_VERIFY(dropOutput(first, QStringLiteral("Output 1")));
    // Labels count from 1 and outputs from 0, so "Output 1" is output 0.
    QCOMPARE(Canvas()->ScreenInfo(first)->nOutput, 0);
    QTest::mouseClick(m_wizard->FinishButton(), Qt::LeftButton);
    QCOMPARE(LastBox(), QStringLiteral("Some widgets of the fused screen haven't bind device!"));
    QVERIFY(m_wizard->isVisible());

    // All bound, but the controller already keeps its one wall: the apply is refused and the wizard stays.
    const int second = Canvas()->Screens().lastKey();
    QVERIFY(dropOutput(second, QStringLiteral("Output 2")));
    QVERIFY(Canvas()->IsFusedScreensBound());
    // Only after both drops: with the wall back any earlier, the bindings themselves would be
    // refused and Finish would not be the step under test.
    m_site->Module()->AddVideoWall(m_site->Controller(), kept.front());
    QTRY_VERIFY([&] {
        std::vector<MeridLogic::VideoWallSingleWall_t> walls;
        m_site->Module()->GetDeviceVideoWalls(m_site->Controller(), walls);
        return walls.size() == 1;
    }());
    QTest::mouseClick(m_wizard->FinishButton(), Qt::LeftButton);
    QVERIFY(LastBox().contains(QStringLiteral("KV-VWC2006 keeps one video wall only")));
    QVERIFY(m_wizard->isVisible());
    // Rejected is also the value of a dialog that has not been closed, so together with the
    // visible window it shows that Finish did not accept.
    QCOMPARE(m_wizard->result(), int(QDialog::Rejected));
}

void TestTvWallWizard::oneWallDecoderOnOnePage()
{
    NewWizard(m_site->Decoder(), true);
    QVERIFY(m_wizard->IsSinglePage());
    // Step 0 marks the single page, where the name page, Finish and the screen-ID buttons are
    // visible together; the two-step wizard counts from 1.
    QCOMPARE(m_wizard->CurrentStep(), 0);
    QVERIFY(!m_wizard->Step1Button()->isVisible());
    QVERIFY(m_wizard->FinishButton()->isVisible());
    QVERIFY(!m_wizard->NextButton()->isVisible());
    QVERIFY(m_wizard->ShowIdButton()->isVisible());
    QVERIFY(m_wizard->HideIdButton()->isVisible());
    QVERIFY(m_wizard->BaseInfoPage()->isVisible());
    // This puts the show button at x 431, against 366 in the binding step of the two-step wizard.
    ExpectScreenIdButtonsAt(QPoint(216 + 215, 707));
    QVERIFY(!m_wizard->DecoderTree()->isVisible());
}

void TestTvWallWizard::addTVWallNumbersNewWalls()
{
    QtMatrxiConfigMainDlg walls;
    QList<QPair<int, QString>> seen;
    // Stands in for the operator: AddTVWall() hands its dialog to this function, which notes the
    // wall number and name and then cancels. Other dialogs are rejected without being noted.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* wizard = qobject_cast<QtMatrxiCompositionConfigDlg*>(dialog);
        if (!wizard)
            return int(QDialog::Rejected);
        QTTVWALL_INFO info;
        wizard->GetTVWallInfo(info);
        seen.append(qMakePair(info.nWallId, wizard->BaseInfoPage()->GetTVWallNameText()));
        // An unchecked box adds an extra entry, which makes the later comparison of the size with
        // 2 fail.
        if (!wizard->UsingRightNow()->isChecked())
            seen.append(qMakePair(-2, QString()));
        return int(QDialog::Rejected);
    });
    walls.AddTVWall(nullptr);
    walls.AddTVWall(nullptr);
    QCOMPARE(seen.size(), 2);
    QCOMPARE(seen[0].first, 0);
    // The number advances although the first wizard was cancelled, so numbers are not reused
    // within one dialog.
    QCOMPARE(seen[1].first, 1);
    QCOMPARE(seen[0].second, QStringLiteral("Untitled 1"));
    // Cancelled: the module holds the two seeded walls only.
    std::vector<MeridLogic::VideoWallSingleWall_t> all, reserved;
    m_site->Module()->GetAllVideoWalls(all, reserved);
    QCOMPARE(all.size(), size_t(2));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestTvWallWizard)
#include "tst_tvwallwizard.moc"
