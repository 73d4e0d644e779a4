// End to end: on a disk that takes no more, the operator adds a plan on the tour page. The plan file cannot be
// written, so the plan is not listed and the operator is told which file could not be written; after a
// restart the page lists what it showed. With room again the same click adds the plan, and it is still
// there after the next restart.
#include <QDir>
#include <QListWidget>
#include <QtTest>
#include <optional>

#include "RealPlayCtrl/TaskEdit/qmonitortaskplanbasedlg.h"
#include "RealPlayCtrl/TaskEdit/qtaskplanarea.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaneditor.h"
#include "RealPlayCtrl/TaskEdit/qtaskplaniconbutton.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/Common/qtaluievent.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"

namespace {

// The tour page's plan list, opened from the home page; null when the page did not come up.
QListWidget* OpenPlanList(QTaskPlanEditor** editor)
{
    auto* page = dynamic_cast<QMonitorTaskPlanBaseDlg*>(E2EClient::OpenModule(TOUR_MODULE));
    if (page == nullptr || page->Editor() == nullptr || !page->isVisible())
        return nullptr;
    *editor = page->Editor();
    return page->Editor()->PlanList()->List();
}

QStringList Listed(const QListWidget* list)
{
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    return names;
}

} // namespace

class TestTaskPlanRefused : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void aPlanTheDiskRefusesIsToldAndNotListed();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestTaskPlanRefused::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestTaskPlanRefused::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    if (m_client)
        m_client->Env().Boxes().Install();
    m_client.reset();
}

void TestTaskPlanRefused::aPlanTheDiskRefusesIsToldAndNotListed()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    QTaskPlanEditor* editor = nullptr;
    QListWidget* list = OpenPlanList(&editor);
    QVERIFY(list != nullptr);
    QCOMPARE(list->count(), 0);
    const QString scheme = QDir::toNativeSeparators(m_client->Env().ConfigDir() + QStringLiteral("/TaskScheme.xml"));
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_taskplanrefused.png");
    QFile::remove(picture);

    // The box shows for real, over the page, and is grabbed as the operator sees it. The disk is given
    // room again first, so that the picture can be written.
    std::optional<FileSizeLimit> full;
    QString told;
    bool grabbed = false;
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
        if (box == nullptr)
            return int(QDialog::Rejected);
        full.reset();
        told = box->Text();
        if (QTest::qWaitForWindowExposed(box)) {
            QTest::qWait(50);
            grabbed = GrabScreen(window->frameGeometry().united(box->frameGeometry())).save(picture);
        }
        box->Press(LXGUI::LXMessageBox::Yes);
        return box->Answer();
    });
    {
        // No plan file fits on the disk any more.
        full.emplace(16);
        QVERIFY(full->IsSet());
        QTest::mouseClick(editor->PlanList()->AddButton(), Qt::LeftButton);
        full.reset();
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client->Env().Boxes().Install();
    QVERIFY2(told.startsWith(QStringLiteral("The plan change is not saved: the file %1 could not be written.").arg(scheme)),
             qPrintable(told));
    QVERIFY(grabbed);
    QCOMPARE(Listed(list), QStringList());
    QCOMPARE(TalClientApp().m_pTaskPlanSchemeManager->GetPlanCount(), 0);

    // What the page showed is what the next start reads.
    QString failure = m_client->Restart();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    list = OpenPlanList(&editor);
    QVERIFY(list != nullptr);
    QCOMPARE(Listed(list), QStringList());

    // With room again the same click adds the plan, and a restart keeps it.
    m_client->Env().Boxes().Clear();
    QTest::mouseClick(editor->PlanList()->AddButton(), Qt::LeftButton);
    QCOMPARE(Listed(list), QStringList{QStringLiteral("TaskPlan 1")});
    QVERIFY2(m_client->Env().Boxes().Shown().isEmpty(), qPrintable(m_client->Env().Boxes().LastText()));
    failure = m_client->Restart();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    list = OpenPlanList(&editor);
    QVERIFY(list != nullptr);
    QCOMPARE(Listed(list), QStringList{QStringLiteral("TaskPlan 1")});
}

QTEST_MAIN(TestTaskPlanRefused)
#include "tst_taskplanrefused.moc"
