// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// End to end on a new installation: the client starts for the first time on an empty configuration folder,
// the operator opens Live View and picks the 1, 9, 16 and 64 window layouts and a custom template from the
// split pop-up: the video area shows that many windows each time, and the pop-up draws its layout icons.
#include <QtTest>

#include <QFileInfo>

#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "View/MainForm/homepagedlg.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "View/Split/customsplit.h"
#include "View/Split/qeditsplitcontrol.h"
#include "View/wndsplitconfig.h"
#include "meridcomponent/splittoolbar.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"

namespace {
// Windows of the video area the operator sees now.
int ShownWindows(QWidget* video)
{
    int shown = 0;
    for (QPlayWnd* pane : video->findChildren<QPlayWnd*>()) {
        if (pane->isVisibleTo(video) && pane->width() > 0 && pane->height() > 0)
            ++shown;
    }
    return shown;
}

// Whether a thumbnail of the pop-up draws a layout: a blank one looks as one without any layout beside it.
bool Drawn(CustomSplitButton* thumbnail)
{
    CustomSplitButton blank(thumbnail->parentWidget());
    SplitInfo_t none;
    none.Zero();
    blank.SetSplitInfo(none);
    blank.SetSelected(thumbnail->IsSelected());
    blank.setGeometry(thumbnail->geometry());
    blank.show();
    return thumbnail->grab().toImage() != blank.grab().toImage();
}

// How many windows a layout of the split store has: one per cell that carries a window.
int WindowsOf(const SplitInfo_t& split)
{
    int windows = 0;
    for (int i = 0; i < split.row * split.col && i < SplitInfo_t::MaxWindows; ++i)
        windows += split.wnds[i].enable ? 1 : 0;
    return windows;
}
} // namespace

class TestSplitLayouts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyLayoutChosenOnTheFirstStartIsShown();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestSplitLayouts::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestSplitLayouts::cleanupTestCase()
{
    m_client.reset();
}

void TestSplitLayouts::everyLayoutChosenOnTheFirstStartIsShown()
{
    // The first start laid the default split table where the client reads it.
    QVERIFY(QFileInfo::exists(m_client->Env().ConfigDir() + QStringLiteral("/WndSplit.xml")));
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QPreviewToolBar* bar = page->GetPreviewToolBar();
    QVERIFY(bar != nullptr && bar->isVisible());
    auto* splitBar = bar->findChild<MeridComponent::SplitToolBar*>(QStringLiteral("wgtSplitBar"));
    QVERIFY(splitBar != nullptr);
    CustomSplit* popup = bar->GetSplitPopup();
    QWidget* video = page->GetPlayCtrl();
    QTRY_COMPARE(ShownWindows(video), 4);

    // Positions of the pop-up's normal layouts and the windows each shows.
    const struct
    {
        int position;
        int windows;
    } choices[] = {{0, 1}, {4, 9}, {5, 16}, {8, 64}};
    for (const auto& choice : choices) {
        QTest::mouseClick(splitBar->CustomButton(), Qt::LeftButton);
        QTRY_VERIFY(popup->isVisible());
        CustomSplitButton* thumbnail = popup->NormalButton(choice.position);
        // A one-window layout has no inner lines to draw: its icon is plain by design.
        if (choice.windows > 1)
            QVERIFY2(Drawn(thumbnail), qPrintable(QStringLiteral("blank icon of %1").arg(choice.windows)));
        QTest::mouseClick(thumbnail, Qt::LeftButton);
        QTRY_COMPARE(ShownWindows(video), choice.windows);
    }

    // A custom template: as many windows as the template holds.
    CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    QVERIFY(store != nullptr);
    const int customPosition = 6;
    const int expected = WindowsOf(store->customSplits[8]);
    QVERIFY(expected > 0);
    QTest::mouseClick(splitBar->CustomButton(), Qt::LeftButton);
    QTRY_VERIFY(popup->isVisible());
    CustomSplitButton* custom = popup->CustomButton(customPosition);
    QVERIFY(Drawn(custom));
    QTest::mouseClick(custom, Qt::LeftButton);
    QTRY_COMPARE(ShownWindows(video), expected);
    QVERIFY(window->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_newop_custom_split.png")));
}

QTEST_MAIN(TestSplitLayouts)
#include "tst_splitlayouts.moc"
