/*
 * Checks the popup that offers the window layouts and the dialog that edits the custom ones, both
 * working on a copy of the shipped layout file. Each test gets a fresh environment and a store
 * loaded from that copy, which is also registered with the application object. Edits made in the
 * dialog gather there until OK writes them to the file, while Cancel drops them. Custom layouts
 * are addressed by numbers from 100 up, so that 101 goes with entry 1 of the store's array.
 */
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/vudevefunc.h"
#include "View/Split/customsplit.h"
#include "View/Split/qcustomsplitdlg.h"
#include "View/Split/qeditsplitcontrol.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxspinbox.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
} // namespace

// The split-mode popup and the custom layout dialog over the shipped WndSplit.xml.
class TestCustomSplit : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupSelectsAndReportsChoices();
    void favouriteMarksFollowTheSettings();
    void dialogKeepsEditsAcrossTemplates();
    void dialogOkWritesEveryTemplateAndTellsTheHost();
    void dialogCancelLeavesTheFileAlone();

private:
    // Computed at each call, because the path follows the program folder that init sets for the
    // current test.
    QString StorePath() const { return GetConfigFilePath(QStringLiteral("WndSplit.xml")); }

    KorvaneTestEnv* m_env = nullptr;
    // Owned by the fixture; the application object is given the same pointer to look at.
    CWndSplitConfig* m_store = nullptr;
};

void TestCustomSplit::init()
{
    m_env = new KorvaneTestEnv;
    m_env->UseAsProgramFolder();
    // The environment has to be the program folder before this line, since the target path depends
    // on it. The shipped file itself is never written to.
    QFile::copy(m_env->ProgramDir() + QStringLiteral("/BackupCfgFiles/WndSplit.xml"), StorePath());
    m_store = new CWndSplitConfig;
    QVERIFY(m_store->LoadConfig(QFile::encodeName(StorePath()).constData()));
    TalClientApp().m_pWndSplitConfig = m_store;
}

void TestCustomSplit::cleanup()
{
    // The application's pointer is cleared before the store is deleted, so it never points to
    // freed memory.
    TalClientApp().m_pWndSplitConfig = nullptr;
    delete m_store;
    m_store = nullptr;
    delete m_env;
    m_env = nullptr;
}

void TestCustomSplit::popupSelectsAndReportsChoices()
{
    CustomSplit popup;
    QVERIFY(popup.NormalButton(1)->IsSelected());
    // -1 means that no custom layout is selected; a normal one is selected at the start.
    QCOMPARE(popup.GetSelectIndex(), -1);

    QSignalSpy custom(&popup, &CustomSplit::SignalCustomSplit);
    QSignalSpy normal(&popup, &CustomSplit::SignalNormalSplit);
    QTest::mouseClick(popup.CustomButton(6), Qt::LeftButton); // 25 windows
    QCOMPARE(custom.size(), 1);
    QCOMPARE(custom.at(0).at(0).toInt(), 108);
    QCOMPARE(popup.GetSelectIndex(), 108);
    QVERIFY(popup.CustomButton(6)->IsSelected());
    QVERIFY(!popup.NormalButton(1)->IsSelected());

    // A layout without a button cannot be shown as selected, so the request is ignored and 108
    // stays.
    popup.SetSelectIndex(105); // 13 windows has no button
    QCOMPARE(popup.GetSelectIndex(), 108);

    // The right button selects as well. Choosing a normal layout reports its window count, 64, and
    // sets the custom index back to -1.
    QTest::mouseClick(popup.NormalButton(8), Qt::RightButton);
    QCOMPARE(normal.size(), 1);
    QCOMPARE(normal.at(0).at(0).toInt(), 64);
    QCOMPARE(popup.GetSelectIndex(), -1);

    // Positions outside the known ones, on either side, fall back to four windows.
    QCOMPARE(CustomSplit::GetWindowCount(9), 4);
    QCOMPARE(CustomSplit::GetWindowCount(-1), 4);
    QCOMPARE(CustomSplit::GetWindowCount(5), 16);
}

void TestCustomSplit::favouriteMarksFollowTheSettings()
{
    // Set before the popup is built, so that it starts out with these favourites.
    QSystem::GetInstance()->m_SystemConfig.LikeSplite[0] = 1;
    QSystem::GetInstance()->m_SystemConfig.LikeSplite[1] = 4;
    QSystem::GetInstance()->m_SystemConfig.LikeSplite[2] = 4; // the same type twice marks one item
    CustomSplit popup;
    popup.show();
    // isVisible on the marks is true only once the popup itself is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    int liked = 0;
    for (int p = 0; p < CustomSplit::kPositions; ++p) {
        liked += popup.Item(p).liked ? 1 : 0;
        QCOMPARE(popup.Item(p).likeMark->isVisible(), p == 1 || p == 4);
        QVERIFY(!popup.Item(p).notLikeMark->isVisible());
    }
    QCOMPARE(liked, 2);

    QSignalSpy likes(&popup, &CustomSplit::SignalLikeSplit);
    popup.Item(1).likeMark->click(); // already a favourite: nothing
    QCOMPARE(likes.size(), 0);
    popup.Item(6).notLikeMark->click();
    QCOMPARE(likes.size(), 1);
    // The signal carries the position first and then the window count of that layout.
    QCOMPARE(likes.at(0).at(0).toInt(), 6);
    QCOMPARE(likes.at(0).at(1).toInt(), 25);
    QVERIFY(popup.Item(6).liked);
}

void TestCustomSplit::dialogKeepsEditsAcrossTemplates()
{
    QCustomSplitDlg dialog(m_store);
    QCOMPARE(dialog.SelectedIndex(), 101);
    QVERIFY(dialog.Thumbnail(101)->IsSelected());
    QCOMPARE(dialog.RowSpin()->value(), m_store->customSplits[1].row);

    // Rows raised one by one: the thumbnail and its count follow each step.
    dialog.RowSpin()->setValue(2);
    dialog.ColSpin()->setValue(2);
    // The count is taken from the editor and not assumed to be 4, because the stored layout may
    // hold merged windows.
    const int before = dialog.Editor()->WindowCount();
    dialog.RowSpin()->setValue(5);
    QCOMPARE(dialog.Editor()->Rows(), 5);
    QCOMPARE(dialog.Thumbnail(101)->CountText(), QString::number(dialog.Editor()->WindowCount()));
    // Going from 2 to 5 rows with 2 columns adds 3 x 2 = 6 single-cell windows, whatever was
    // merged before.
    QCOMPARE(dialog.Editor()->WindowCount(), before + 6);

    SplitInfo_t edited;
    dialog.Editor()->GetSplitInfo(edited);
    // Moving to template 102 and back must bring the five rows back, although nothing has been
    // written to the file yet.
    dialog.OnSplit_6();
    QCOMPARE(dialog.SelectedIndex(), 102);
    dialog.OnSplit_4();
    SplitInfo_t back;
    dialog.Editor()->GetSplitInfo(back);
    QCOMPARE(back.row, 5);
    QCOMPARE(back.count, edited.count);
    QCOMPARE(dialog.RowSpin()->value(), 5);

    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    dialog.show();
    QTest::qWait(20);
    dialog.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/custom_layout_dialog.png"));
    CustomSplit popup;
    popup.resize(213, 260);
    popup.show();
    QTest::qWait(20);
    popup.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/split_popup.png"));
    qApp->setStyleSheet(QString());

    dialog.SelectByIndex(109);
    QVERIFY(dialog.Thumbnail(109)->IsSelected());
    QVERIFY(!dialog.Thumbnail(101)->IsSelected());
}

void TestCustomSplit::dialogOkWritesEveryTemplateAndTellsTheHost()
{
    // A store that declared nine custom templates: an edit of the twelfth must still reach the file.
    m_store->nCustomCount = 9;
    // A copy of an entry that this test does not edit, kept to prove that writing the file leaves
    // it as it was.
    const SplitInfo_t hidden = m_store->customSplits[5];
    QCustomSplitDlg dialog(m_store);
    dialog.OnSplit_64();
    dialog.RowSpin()->setValue(1);
    dialog.ColSpin()->setValue(3);
    // Selecting another template after the edit shows that OK saves all of them, and makes 108 the
    // index that both signals report.
    dialog.OnSplit_25();
    QStringList order;
    connect(&dialog, &QCustomSplitDlg::sgnOnCustomSplit, this, [&order](int index) {
        order << QStringLiteral("custom %1").arg(index);
    });
    // The file is read inside the handler, so it must be readable with its layouts at the moment
    // the OK signal arrives.
    connect(&dialog, &QCustomSplitDlg::sgnOnOK, this, [&order, this](int index) {
        order << QStringLiteral("ok %1").arg(index);
        QVERIFY(ReadAll(StorePath()).contains("CustomSplit"));
    });
    dialog.OnOK();
    QCOMPARE(order, (QStringList{QStringLiteral("custom 108"), QStringLiteral("ok 108")}));

    // A second store reads the file from disk, so values that merely sit in the first store cannot
    // satisfy the checks. The count has grown from 9 to 12.
    CWndSplitConfig reread;
    QVERIFY(reread.LoadConfig(QFile::encodeName(StorePath()).constData()));
    QCOMPARE(reread.nCustomCount, 12);
    QCOMPARE(reread.customSplits[11].row, 1);
    QCOMPARE(reread.customSplits[11].col, 3);
    QCOMPARE(reread.customSplits[11].count, 3);
    QCOMPARE(reread.customSplits[5].row, hidden.row);
    QCOMPARE(reread.customSplits[5].count, hidden.count);
}

void TestCustomSplit::dialogCancelLeavesTheFileAlone()
{
    const QByteArray before = ReadAll(StorePath());
    const SplitInfo_t stored = m_store->customSplits[1];
    CustomSplit popup;
    QCustomSplitDlg dialog(m_store);
    connect(&dialog, &QCustomSplitDlg::sgnOnOK, &popup, &CustomSplit::OnOKSplit);
    // The new value must differ from the stored one and stay within eight rows: a stored 3 becomes
    // 4, a stored 8 becomes 7.
    dialog.RowSpin()->setValue(stored.row == 8 ? 7 : stored.row + 1);
    dialog.OnCancel();
    QCOMPARE(ReadAll(StorePath()), before);
    // The store in memory must be as untouched as the file, so the dialog edits copies of its own.
    QCOMPARE(m_store->customSplits[1].row, stored.row);
}

QTEST_MAIN(TestCustomSplit)
#include "tst_customsplit.moc"
