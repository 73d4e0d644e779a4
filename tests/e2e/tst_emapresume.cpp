// The client starts the local NVR program, which is one per machine.
// ctest-resource-lock: local-nvr-program
// A map shown in a live-view window comes back with "Resume Last Preview" after a restart, fitted to its
// window as it was before, not drawn at the size of a window that was not laid out yet.
#include <QtTest>

#include <QPainter>

#include "Emap/createemap.h"
#include "Emap/emaprealview.h"
#include "Emap/qemapview.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/modulebutton.h"
#include "View/MainForm/qtaltoolbar.h"
#include "View/MainForm/tabiteminfo.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"

namespace {
const char kMapName[] = "Warehouse";

// A plan much larger than a window, so that a map left unfitted or fitted to a tiny window shows plainly.
bool DrawPlan(const QString& path)
{
    QImage plan(1600, 1000, QImage::Format_RGB32);
    plan.fill(QColor(230, 226, 214));
    QPainter painter(&plan);
    painter.setPen(QPen(QColor(60, 60, 70), 10));
    painter.drawRect(30, 30, 1540, 940);
    painter.drawLine(800, 30, 800, 970);
    QFont font = painter.font();
    font.setPixelSize(60);
    painter.setFont(font);
    painter.drawText(QRect(30, 30, 770, 940), Qt::AlignCenter, QStringLiteral("Racks"));
    painter.drawText(QRect(800, 30, 770, 940), Qt::AlignCenter, QStringLiteral("Dispatch"));
    painter.end();
    return plan.save(path, "PNG");
}

QEmapView* MapInWindow(QRealMonitorDlg* page, int wnd)
{
    WndPlayInfo_t record;
    if (page == nullptr || page->GetPlayCtrl()->GetWndPlayInfo(wnd, &record) != 0)
        return nullptr;
    return record.pEmapView;
}

QRealMonitorDlg* LiveViewTab()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    if (window == nullptr)
        return nullptr;
    for (const TabItemInfo& tab : window->GetToolBar()->GetTabs()) {
        if (auto* page = qobject_cast<QRealMonitorDlg*>(tab.moduleWidget))
            return page;
    }
    return nullptr;
}

// The whole plan lies in the view and touches two of its sides: fitted.
bool Fitted(QEmapView* view)
{
    EmapRealView* canvas = view->GetCanvas();
    const QSizeF scene = canvas->scene()->sceneRect().size();
    const QSize shown = canvas->size();
    if (scene.isEmpty() || shown.width() < 100 || shown.height() < 100 || !view->isVisible())
        return false;
    const double fit = qMin(shown.width() / scene.width(), shown.height() / scene.height());
    return qAbs(canvas->GetScale() - fit) <= fit * 0.02;
}

QString Describe(QEmapView* view)
{
    if (view == nullptr)
        return QStringLiteral("no map view");
    EmapRealView* canvas = view->GetCanvas();
    return QStringLiteral("scale %1, canvas %2x%3, window %4x%5")
        .arg(canvas->GetScale())
        .arg(canvas->width())
        .arg(canvas->height())
        .arg(view->parentWidget() ? view->parentWidget()->width() : -1)
        .arg(view->parentWidget() ? view->parentWidget()->height() : -1);
}
} // namespace

class TestEmapResume : public QObject
{
    Q_OBJECT
private slots:
    void resumedMapIsFittedToItsWindow();
};

void TestEmapResume::resumedMapIsFittedToItsWindow()
{
    E2EClient client;
    const QString failure = client.Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    E2EClient::MainWindow()->resize(1280, 800);

    const QString planPath = client.Env().ConfigDir() + QStringLiteral("/warehouse.png");
    QVERIFY(DrawPlan(planPath));
    QVERIFY(CreateEmap(QString::fromLatin1(kMapName), planPath, -1, 1, 1) >= 0);

    // The map opens in the first live-view window from the group tree, fitted.
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    MeridComponent::GroupTreeCtrl* tree = page->GetRightBar()->GetGroupTree();
    QCOMPARE(page->GetPlayCtrl()->SetSelectedWnd(0), 0);
    QModelIndex node;
    QTRY_VERIFY_WITH_TIMEOUT((node = ShownNode(tree->model(), QString::fromLatin1(kMapName))).isValid(), 5000);
    tree->scrollTo(node);
    QTRY_VERIFY_WITH_TIMEOUT(tree->indexAt(tree->visualRect(node).center()) == node, 5000);
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualRect(node).center());
    QEmapView* before = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((before = MapInWindow(page, 0)) != nullptr, 5000);
    QTRY_VERIFY2_WITH_TIMEOUT(Fitted(before), qPrintable(Describe(before)), 5000);

    // Started again with the last live view resumed.
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.IsResumePre = true;
    system->m_SystemConfig.InitialPage = 1;
    QVERIFY(system->SaveNormalConfig());
    const QString restarted = client.Restart();
    QVERIFY2(restarted.isEmpty(), qPrintable(restarted));

    // With no device yet the client also opens the device page; the live view comes back as a tab of its own.
    QRealMonitorDlg* resumed = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((resumed = LiveViewTab()) != nullptr, 5000);
    for (const TabItemInfo& tab : E2EClient::MainWindow()->GetToolBar()->GetTabs()) {
        if (tab.moduleWidget == resumed)
            QTest::mouseClick(tab.tabButton, Qt::LeftButton);
    }
    QTRY_VERIFY(resumed->isVisible());
    QEmapView* after = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((after = MapInWindow(resumed, 0)) != nullptr, 10000);
    QCOMPARE(QString::fromUtf8(after->windowTitle().toUtf8()), QString::fromLatin1(kMapName));
    QTRY_VERIFY2_WITH_TIMEOUT(Fitted(after), qPrintable(Describe(after)), 5000);
    QVERIFY(E2EClient::MainWindow()->grab().save(KorvaneTestEnv::ArtefactDir() +
                                                  QStringLiteral("/newop-map-resumed.png")));
}

QTEST_MAIN(TestEmapResume)
#include "tst_emapresume.moc"
