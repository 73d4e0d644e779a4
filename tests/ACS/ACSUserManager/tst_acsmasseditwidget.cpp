// The mass-edit dialog over a store with a five-level department tree, and the persons page applying it
// to checked persons against a simulated controller: the drop-down tree, the chosen path, the validity
// check, the reset at every opening, and which persons are downloaded again.

#include <memory>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTimer>
#include <QTreeWidgetItem>
#include <QtTest>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsmasseditwidget.h"
#include "ACS/ACSUserManager/acsmasseditwidgetform.h"
#include "ACS/ACSUserManager/acstreewidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidget.h"
#include "ACS/ACSUserManager/acsusermanagerwidgetform.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcheckbox.h"
#include "lxgui/lxdatetimeedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/treewidgetclick.h"

using MeridModel::_DepartmentnodeInfo;
using MeridModel::_PERSON;

namespace {

using OfficeDoorSite::Cards;
using OfficeDoorSite::kSerial;

// Office > Works > Line A > Cell 7 > Bench 2, and Lab beside Office.
constexpr qint64 kOffice = 1;
constexpr qint64 kWorks = 2;
constexpr qint64 kLine = 3;
constexpr qint64 kCell = 4;
constexpr qint64 kBench = 5;
constexpr qint64 kLab = 6;
const QStringList kBenchPath = {"Office", "Works", "Line A", "Cell 7", "Bench 2"};
const char kOrderMessage[] = "Over time is larger than startting time.";

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

_DepartmentnodeInfo Department(qint64 id, const QStringList& path)
{
    _DepartmentnodeInfo department;
    department.id = id;
    department.levelNames = path;
    department.level = path.size();
    return department;
}

QStringList FivePath(const QStringList& path)
{
    QStringList names = path;
    while (names.size() < 5)
        names << QString();
    return names;
}

} // namespace

class TestACSMassEditWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void treeHoldsFiveLevelsAndPicksAPath();
    void comboTogglesTheTreeAndClicksOutsideHideIt();
    void equalStartAndEnd_data();
    void equalStartAndEnd();
    void nextOpeningStartsAfresh();
    void pageMovesCheckedPersonsAndDownloadsChangedValidity();

private:
    void NewDialog();
    int Row(unsigned long code) const;

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<QWidget> m_parent;
    ACSMassEditWidget* m_dialog = nullptr;
    ACSMassEditWidgetForm* m_ui = nullptr;
    struct Handed
    {
        _DepartmentnodeInfo department;
        QDateTime start;
        QDateTime end;
        bool setValidity = false;
    };
    QList<Handed> m_handed;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<ACSUserManagerWidget> m_page;
};

void TestACSMassEditWidget::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
    m_site.Env().UseAsProgramFolder();
    Access()->SetDeviceManager(LogicSite::Logic());
    QCOMPARE(Access()->SetDataPath((m_site.Env().ConfigDir() + QStringLiteral("/ACS")).toStdString(), ""), 0);
}

void TestACSMassEditWidget::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestACSMassEditWidget::init()
{
    QFile::remove(QDir(m_site.Env().ConfigDir()).filePath(MeridModel::ACSUserDataManager::DatabaseFileName()));
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    for (int level = 1; level <= 5; ++level)
        QCOMPARE(m_store->AddDepartmentInfoToDepDB(level, Department(level, kBenchPath.mid(0, level))), 0);
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(kLab, Department(kLab, {"Lab"})), 0);
    m_store->InitDepFromDepTable();
    m_site.Env().Boxes().Clear();
    m_handed.clear();
}

void TestACSMassEditWidget::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_parent.reset();
    m_dialog = nullptr;
    m_page.reset();
    m_rights.reset();
    m_store.reset();
}

void TestACSMassEditWidget::NewDialog()
{
    m_parent.reset(new QWidget);
    m_dialog = new ACSMassEditWidget(
        m_store.get(),
        [this](const _DepartmentnodeInfo& department, const QDateTime& start, const QDateTime& end, bool set) {
            m_handed << Handed{department, start, end, set};
        },
        m_parent.get());
    m_ui = m_dialog->Form();
    m_dialog->LoadDepartmentTree(kOffice);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
}

int TestACSMassEditWidget::Row(unsigned long code) const
{
    const QStandardItemModel* model = m_page->ItemModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->item(row, ACSUserManagerWidget::ColPersonId)->data(Qt::UserRole).toULongLong() == code)
            return row;
    }
    return -1;
}

void TestACSMassEditWidget::treeHoldsFiveLevelsAndPicksAPath()
{
    NewDialog();
    QCOMPARE(m_dialog->size(), QSize(382, 200));
    QCOMPARE(m_dialog->GetTitle(), QStringLiteral("Edit"));
    ACSTreeWidget* tree = m_ui->treeDepartment;
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(tree->topLevelItem(0)->text(0), QStringLiteral("Office"));
    QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Lab"));
    QTreeWidgetItem* bench = TreeWidgetClick::Find(tree, QStringLiteral("Bench 2"));
    QVERIFY(bench);
    QCOMPARE(bench->parent()->parent()->parent()->parent(), tree->topLevelItem(0));
    QCOMPARE(bench->data(0, Qt::UserRole).toLongLong(), kBench);

    // A level-3 department: levels 1 to 3 of the path, level number 3, its id.
    QTest::mouseClick(m_ui->cboPersonDep->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    QVERIFY(TreeWidgetClick::Click(tree, TreeWidgetClick::Find(tree, QStringLiteral("Line A"))));
    QTRY_VERIFY(!tree->isVisible());
    const _DepartmentnodeInfo& chosen = m_dialog->SelectedDepartment();
    QCOMPARE(chosen.levelNames, FivePath({"Office", "Works", "Line A"}));
    QCOMPARE(chosen.level, 3);
    QCOMPARE(chosen.id, kLine);
    QCOMPARE(m_ui->cboPersonDep->currentText(), QStringLiteral("Line A"));

    // The deepest level, then a top-level one: nothing of the longer path stays.
    QTest::mouseClick(m_ui->cboPersonDep->lineEdit(), Qt::LeftButton);
    QVERIFY(TreeWidgetClick::Click(tree, bench));
    QCOMPARE(m_dialog->SelectedDepartment().levelNames, kBenchPath);
    QCOMPARE(m_dialog->SelectedDepartment().level, 5);
    QTest::mouseClick(m_ui->cboPersonDep->lineEdit(), Qt::LeftButton);
    QVERIFY(TreeWidgetClick::Click(tree, tree->topLevelItem(1)));
    QCOMPARE(m_dialog->SelectedDepartment().levelNames, FivePath({"Lab"}));
    QCOMPARE(m_dialog->SelectedDepartment().level, 1);
    QCOMPARE(m_dialog->SelectedDepartment().id, kLab);

    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_handed.size(), 1);
    QCOMPARE(m_handed.first().department.id, kLab);
    QVERIFY(!m_handed.first().setValidity);
    QVERIFY(!m_dialog->isVisible());
}

void TestACSMassEditWidget::comboTogglesTheTreeAndClicksOutsideHideIt()
{
    NewDialog();
    ACSTreeWidget* tree = m_ui->treeDepartment;
    Facetta::VoComboBox* combo = m_ui->cboPersonDep;
    QVERIFY(!tree->isVisible());
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    QCOMPARE(tree->geometry(), QRect(combo->mapToGlobal(combo->rect().bottomLeft()), QSize(combo->width(), 130)));
    // A second press on the combo hides it again.
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(!tree->isVisible());

    // A press on the dialog outside the tree hides it, as does a click on no item.
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    QTest::mouseClick(m_ui->label, Qt::LeftButton);
    QTRY_VERIFY(!tree->isVisible());
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    QTRY_VERIFY(tree->isVisible());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, tree->viewport()->height() - 3));
    QTRY_VERIFY(!tree->isVisible());
    QCOMPARE(m_dialog->SelectedDepartment().id, qint64(0));
    QVERIFY(m_dialog->isVisible());
}

void TestACSMassEditWidget::equalStartAndEnd_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("validity checked") << true;
    QTest::newRow("validity unchecked") << false;
}

void TestACSMassEditWidget::equalStartAndEnd()
{
    QFETCH(bool, checked);
    NewDialog();
    const QDateTime moment(QDate(2030, 3, 4), QTime(8, 30, 0));
    m_ui->dtTimeStartTm->setDateTime(moment);
    m_ui->dtTimeEndTm->setDateTime(moment);
    if (checked)
        QTest::mouseClick(m_ui->chkInvalidTm, Qt::LeftButton);
    QCOMPARE(m_ui->chkInvalidTm->isChecked(), checked);
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    if (checked) {
        QCOMPARE(m_site.Env().Boxes().Shown().size(), 1);
        QCOMPARE(m_site.Env().Boxes().Shown().first().title, QStringLiteral("Prompt"));
        QCOMPARE(m_site.Env().Boxes().LastText(), QString::fromLatin1(kOrderMessage));
        QVERIFY(m_handed.isEmpty());
        QVERIFY(m_dialog->isVisible());
        // One second later is accepted.
        m_ui->dtTimeEndTm->setDateTime(moment.addSecs(1));
        QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        QCOMPARE(m_handed.size(), 1);
        QCOMPARE(m_handed.first().end, moment.addSecs(1));
    } else {
        QVERIFY(m_site.Env().Boxes().Shown().isEmpty());
        QCOMPARE(m_handed.size(), 1);
        QCOMPARE(m_handed.first().start, moment);
        QCOMPARE(m_handed.first().end, moment);
    }
    QCOMPARE(m_handed.first().setValidity, checked);
    QVERIFY(!m_dialog->isVisible());
}

void TestACSMassEditWidget::nextOpeningStartsAfresh()
{
    NewDialog();
    ACSTreeWidget* tree = m_ui->treeDepartment;
    QTest::mouseClick(m_ui->cboPersonDep->lineEdit(), Qt::LeftButton);
    QVERIFY(TreeWidgetClick::Click(tree, TreeWidgetClick::Find(tree, QStringLiteral("Works"))));
    QCOMPARE(m_dialog->SelectedDepartment().id, kWorks);
    QTest::mouseClick(m_ui->chkInvalidTm, Qt::LeftButton);
    m_ui->dtTimeStartTm->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(1, 0)));
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());
    QVERIFY(m_handed.isEmpty());

    // A department added meanwhile shows up; dates are today's; nothing of the last choice stays.
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(7, Department(7, {"Office", "Annex"})), 0);
    const QDate before = QDate::currentDate();
    m_dialog->LoadDepartmentTree(kOffice);
    const QDate after = QDate::currentDate();
    const QDateTime start = m_ui->dtTimeStartTm->dateTime();
    QVERIFY(start == QDateTime(before, QTime(0, 0)) || start == QDateTime(after, QTime(0, 0)));
    QCOMPARE(m_ui->dtTimeEndTm->dateTime(), QDateTime(start.date().addYears(10), QTime(23, 59, 59)));
    QCOMPARE(m_ui->dtTimeStartTm->minimumDate(), QDate(1989, 1, 1));
    QCOMPARE(m_ui->dtTimeEndTm->maximumDate(), QDate(2048, 12, 31));
    QVERIFY(!m_ui->chkInvalidTm->isChecked());
    QVERIFY(m_ui->cboPersonDep->currentText().isEmpty());
    QCOMPARE(m_dialog->SelectedDepartment().id, qint64(0));
    QCOMPARE(m_dialog->SelectedDepartment().level, 0);
    QVERIFY(TreeWidgetClick::Find(tree, QStringLiteral("Annex")));
    QCOMPARE(TreeWidgetClick::Find(tree, QStringLiteral("Works"))->parent()->childCount(), 2);

    // OK without a department hands back id 0; the close button hands back nothing.
    m_dialog->show();
    QTest::mouseClick(m_dialog->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(m_handed.size(), 1);
    QCOMPARE(m_handed.first().department.id, qint64(0));
    m_dialog->show();
    m_dialog->OnCloseBtmClicked();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_handed.size(), 1);
}

void TestACSMassEditWidget::pageMovesCheckedPersonsAndDownloadsChangedValidity()
{
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    const QDateTime from(QDate(2024, 1, 1), QTime(0, 0));
    const QDateTime until(QDate(2031, 5, 1), QTime(0, 0));
    QVector<_PERSON> persons;
    for (int number = 0; number < 4; ++number) {
        _PERSON person;
        person.personId = QString::number(5001 + number);
        person.name = QStringLiteral("Person %1").arg(number);
        person.departmentId = kOffice;
        person.cardNo = QStringLiteral("CC00000%1").arg(number + 1);
        person.validFrom = from;
        // Person 2 already has the validity the edit gives.
        person.validTo = number == 2 ? until : QDateTime(QDate(2034, 1, 1), QTime(0, 0));
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
    m_store->InitPersonIDAndCardNoFromDB();
    QList<unsigned long> codes;
    for (const _PERSON& person : persons)
        codes << static_cast<unsigned long>(m_store->GetPersonCode(person.personId));
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_store.get()));
    m_rights->InitDatabase(m_store->GetSqliteHandle());
    QVERIFY(OfficeDoorSite::AddDoorGroup(m_store->GetSqliteHandle(), m_site.Id(0), codes));

    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.rightManager = m_rights.get();
    services.personStore = m_store.get();
    m_page.reset(new ACSUserManagerWidget(services));
    m_page->resize(1320, 771);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->Init();
    m_page->OnClickDepTreeItem(kOffice);
    QStandardItemModel* model = m_page->ItemModel();
    QCOMPARE(model->rowCount(), 4);
    for (int person : {0, 1, 2})
        model->item(Row(codes.at(person)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);

    // Whether the edit dialog still shows while the download's progress window is up.
    bool picked = true;
    bool downloadSeen = false;
    bool dialogShownDuringDownload = false;
    ACSMassEditWidget* opened = nullptr;
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        RightDownProcessWidget* progress = m_rights->GetDownloadProgress(m_page.get());
        if (progress && progress->isVisible()) {
            downloadSeen = true;
            dialogShownDuringDownload = dialogShownDuringDownload || (opened && opened->isVisible());
        }
    });
    watch.start(5);
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        opened = qobject_cast<ACSMassEditWidget*>(dialog);
        if (!opened)
            return int(QDialog::Rejected);
        ACSMassEditWidgetForm* ui = opened->Form();
        QTest::mouseClick(ui->cboPersonDep->lineEdit(), Qt::LeftButton);
        picked = picked
                 && TreeWidgetClick::Click(ui->treeDepartment,
                                           TreeWidgetClick::Find(ui->treeDepartment, QStringLiteral("Line A")));
        QTest::mouseClick(ui->chkInvalidTm, Qt::LeftButton);
        ui->dtTimeStartTm->setDateTime(from);
        ui->dtTimeEndTm->setDateTime(until);
        QTest::mouseClick(opened->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(m_page->Form()->m_btnEdit, Qt::LeftButton);
    QVERIFY(opened);
    QVERIFY(picked);
    QCOMPARE(opened->parentWidget(), m_page.get());

    // The checked persons are in Line A, below the shown department, so their rows stay.
    QCOMPARE(model->rowCount(), 4);
    for (int person : {0, 1, 2}) {
        _PERSON stored;
        m_store->GetPersonByID(static_cast<qint64>(codes.at(person)), stored);
        QCOMPARE(stored.departmentId, kLine);
        QCOMPARE(stored.validTo, until);
        QCOMPARE(model->item(Row(codes.at(person)), ACSUserManagerWidget::ColDepartment)->text(),
                 QStringLiteral("Line A"));
    }
    _PERSON unchecked;
    m_store->GetPersonByID(static_cast<qint64>(codes.at(3)), unchecked);
    QCOMPARE(unchecked.departmentId, kOffice);
    // Only the persons whose validity changed reached the controller again, after the dialog was hidden.
    QVERIFY(downloadSeen);
    QVERIFY(!dialogShownDuringDownload);
    QCOMPARE(Cards(), (QStringList{"CC000001/5001/1", "CC000002/5002/1"}));

    // The same dialog again: a department alone is not downloaded.
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    for (int person : {0, 1, 2})
        model->item(Row(codes.at(person)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    bool validityLeftChecked = true;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* again = qobject_cast<ACSMassEditWidget*>(dialog);
        if (again != opened)
            return int(QDialog::Rejected);
        ACSMassEditWidgetForm* ui = again->Form();
        validityLeftChecked = ui->chkInvalidTm->isChecked();
        QTest::mouseClick(ui->cboPersonDep->lineEdit(), Qt::LeftButton);
        picked = picked
                 && TreeWidgetClick::Click(ui->treeDepartment,
                                           TreeWidgetClick::Find(ui->treeDepartment, QStringLiteral("Lab")));
        QTest::mouseClick(again->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    // The finished download's window closed itself.
    QVERIFY(!m_rights->GetDownloadProgress(m_page.get())->isVisible());
    downloadSeen = false;
    QTest::mouseClick(m_page->Form()->m_btnEdit, Qt::LeftButton);
    QVERIFY(!validityLeftChecked);
    QVERIFY(picked);
    // Lab lies outside Office: the moved persons leave the table.
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(Row(codes.at(3)), 0);
    QVERIFY(!downloadSeen);
    QVERIFY(Cards().isEmpty());

    // No department but the validity ticked: the checked person keeps its department and row, gets the
    // validity, and the controller holds it again.
    model->item(Row(codes.at(3)), ACSUserManagerWidget::ColCheck)->setCheckState(Qt::Checked);
    const QDateTime later(QDate(2032, 8, 1), QTime(0, 0));
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* again = qobject_cast<ACSMassEditWidget*>(dialog);
        if (again != opened)
            return int(QDialog::Rejected);
        ACSMassEditWidgetForm* ui = again->Form();
        QTest::mouseClick(ui->chkInvalidTm, Qt::LeftButton);
        ui->dtTimeStartTm->setDateTime(from);
        ui->dtTimeEndTm->setDateTime(later);
        QTest::mouseClick(again->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(m_page->Form()->m_btnEdit, Qt::LeftButton);
    _PERSON kept;
    m_store->GetPersonByID(static_cast<qint64>(codes.at(3)), kept);
    QCOMPARE(kept.validTo, later);
    QCOMPARE(kept.departmentId, kOffice);
    QCOMPARE(model->rowCount(), 1);
    QCOMPARE(model->item(0, ACSUserManagerWidget::ColDepartment)->text(), QStringLiteral("Office"));
    QVERIFY(downloadSeen);
    QVERIFY(!dialogShownDuringDownload);
    QCOMPARE(Cards(), QStringList{"CC000004/5004/1"});
}

QTEST_MAIN(TestACSMassEditWidget)
#include "tst_acsmasseditwidget.moc"
