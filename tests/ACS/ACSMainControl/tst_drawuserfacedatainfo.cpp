// The face data dialog against a person store of its own: only persons of the store get rows, red when the
// store holds their face already, and the ticked face data are written in (update or insert), also when
// the dialog is closed while the writing runs.
#include <sqlite3.h>

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "ACS/ACSMainControl/drawuserfacedatainfo.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"

namespace {
LXGUI::LXMessageNotify* Notify()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

QString LastNotice()
{
    return NoticeTexts().value(NoticeTexts().size() - 1);
}
} // namespace

class TestDrawUserFaceDataInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rowsOnlyForStoredPersons();
    void writingSurvivesClosing();
    void headerBoxTicksEveryRow();
    void nothingTicked();

private:
    void Answer(const QString& job, const QString& face);
    QStringList Column(int column) const;

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<DrawUserFaceDataInfo> m_dialog;
};

void TestDrawUserFaceDataInfo::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    QCOMPARE(sqlite3_exec(m_store->GetSqliteHandle(),
                          "INSERT INTO Department_table (DEPT_ID, PARENT_ID, DEPT_FULL_NAME) VALUES "
                          "(3, 0, 'HQ'), (4, 3, 'Guards');"
                          "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) VALUES "
                          "(11, 'E1', 'Alice Moreau', 4), (12, 'E2', 'Bob Stone', 3);"
                          "INSERT INTO ACS_OWNER_FACEDATA (UserCode, FaceData) VALUES (11, 'old-face')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    m_dialog.reset(new DrawUserFaceDataInfo(m_store.get(), nullptr));
    Notify()->ClearHistory();
}

void TestDrawUserFaceDataInfo::cleanup()
{
    m_dialog.reset();
    m_store.reset();
    m_env.reset();
}

void TestDrawUserFaceDataInfo::Answer(const QString& job, const QString& face)
{
    DrawFaceRecord_t record;
    record.jobNumber = job;
    record.faceData = face;
    m_dialog->SetFaceRecord(record);
    m_dialog->AddFaceRow();
}

QStringList TestDrawUserFaceDataInfo::Column(int column) const
{
    QStringList texts;
    for (int row = 0; row < m_dialog->Model()->rowCount(); ++row)
        texts << m_dialog->Model()->index(row, column).data().toString();
    return texts;
}

void TestDrawUserFaceDataInfo::rowsOnlyForStoredPersons()
{
    Answer(QStringLiteral("E1"), QStringLiteral("face-1"));
    Answer(QStringLiteral("E9"), QStringLiteral("face-9"));
    Answer(QString(), QStringLiteral("face-x"));
    Answer(QStringLiteral("E2"), QStringLiteral("face-2"));

    QCOMPARE(Column(1), QStringList({"E1", "E2"}));
    QCOMPARE(Column(2), QStringList({"Alice Moreau", "Bob Stone"}));
    QCOMPARE(Column(3), QStringList({"HQ\\Guards", "HQ"}));
    QCOMPARE(Column(4), QStringList({"1", "1"}));
    QCOMPARE(Column(5), QStringList({"1", "0"}));
    const QStandardItemModel* model = m_dialog->Model();
    QCOMPARE(model->index(0, 1).data(Qt::UserRole).toUInt(), 11u);
    QCOMPARE(model->index(0, 4).data(Qt::UserRole).toString(), QStringLiteral("face-1"));
    QCOMPARE(model->item(0, 2)->foreground().color(), QColor(Qt::red));
    QCOMPARE(model->item(1, 2)->foreground().color(), QColor(Qt::black));
    QCOMPARE(model->headerData(4, Qt::Horizontal).toString(), QStringLiteral("Face count(Device)"));
    QCOMPARE(model->headerData(5, Qt::Horizontal).toString(), QStringLiteral("Face count(LocalStore)"));
}

void TestDrawUserFaceDataInfo::writingSurvivesClosing()
{
    Answer(QStringLiteral("E1"), QStringLiteral("face-1"));
    Answer(QStringLiteral("E2"), QStringLiteral("face-2"));
    m_dialog->OnSelectAllRows(0, true);
    QSignalSpy stopped(m_dialog.get(), &DrawUserFaceDataInfo::SignalStopDrawInfo);
    // The operator closes the dialog while the first person is written.
    QTimer::singleShot(0, m_dialog.get(), &DrawUserFaceDataInfo::OnClose);

    m_dialog->OnPersonManager();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure extract these facedata to user manager?"));
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(m_dialog->Model()->rowCount(), 0);
    QCOMPARE(LastNotice(), QStringLiteral("Successfully update face data information to users!"));
    QCOMPARE(m_store->GetFaceData(11), QStringLiteral("face-1"));
    QCOMPARE(m_store->GetFaceData(12), QStringLiteral("face-2"));
    // Persons stay where they were; the store had departments, so none is made.
    MeridModel::ACSPersonInfo_t alice;
    QVERIFY(m_store->GetPersonByID(11, alice));
    QCOMPARE(alice.departmentId, qint64(4));
    QCOMPARE(m_store->GetMapDepartmentInfo().size(), 2);
}

void TestDrawUserFaceDataInfo::headerBoxTicksEveryRow()
{
    Answer(QStringLiteral("E1"), QStringLiteral("face-1"));
    Answer(QStringLiteral("E2"), QStringLiteral("face-2"));
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    auto* table = m_dialog->findChild<LXGUI::LXTableView*>(QStringLiteral("tableDrawUserFaceDataInfo"));
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(table->header());
    QVERIFY(header);
    const QPoint box = header->CheckBoxRect().center();
    QVERIFY(!box.isNull());

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(m_dialog->Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(m_dialog->Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QVERIFY(m_dialog->grab().save(KorvaneTestEnv::ArtefactDir() +
                                  QStringLiteral("/drawuserfacedatainfo-selectall.png")));
    // What the box ticked is what is written.
    m_dialog->OnPersonManager();
    QCOMPARE(LastNotice(), QStringLiteral("Successfully update face data information to users!"));
    QCOMPARE(m_store->GetFaceData(12), QStringLiteral("face-2"));

    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, box);
    QCOMPARE(m_dialog->Model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(m_dialog->Model()->index(1, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(header->CheckBoxState(), Qt::Unchecked);
}

void TestDrawUserFaceDataInfo::nothingTicked()
{
    Answer(QStringLiteral("E1"), QStringLiteral("face-1"));
    m_dialog->OnPersonManager();
    QCOMPARE(LastNotice(), QStringLiteral("Please check person!"));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    QCOMPARE(m_store->GetFaceData(11), QStringLiteral("old-face"));
}

QTEST_MAIN(TestDrawUserFaceDataInfo)
#include "tst_drawuserfacedatainfo.moc"
