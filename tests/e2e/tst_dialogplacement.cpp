// End to end on an X server of the test's own, without a window manager and with openbox: what a dialog opens
// opens at the dialog, as the X server shows it. First Card's Add dialog, opened twice from its page with the
// operator's clicks: its question ("Please select the door!", from Save with no door) lies within it, and its
// Door list hangs where its Door field is. And a drop-down list open when a pop-up's event comes stays open and
// in front of the pop-up: the speed-dome picker's device tree, the item list of the combos the PTZ pad and
// the other dialogs use, a combo's own drop-down widget, and the department trees of the person page and of
// the persons' mass edit. A dialog the program moves as it shows it keeps the place it was moved to.
// ctest-x-lanes: nowm openbox
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "ACS/ACSAuthorityManager/firstentereditwidget.h"
#include "ACS/ACSAuthorityManager/firstenterlistwidget.h"
#include "ACS/ACSMainControl/acsservices.h"
#include "ACS/ACSUserManager/acsmasseditwidget.h"
#include "ACS/ACSUserManager/acsmasseditwidgetform.h"
#include "ACS/ACSUserManager/acstreewidget.h"
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"
#include "MasterSlave/qspcombox.h"
#include "View/Common/popuppolicy.h"
#include "View/Common/windoworder.h"
#include "facetta/lximppushbutton.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "support/authoritypageopen.h"
#include "support/e2eclient.h"
#include "support/onwindowshown.h"
#include "support/testdeadline.h"
#include "support/xserver/clickwhereshown.h"
#include "support/xserver/stackingsettled.h"
#include "support/xserver/xscreen.h"
#include "support/xserver/xtestmain.h"

namespace {

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
// Within this much of the dialog's edge a window still lies at it (a border drawn over the edge).
constexpr int kSlack = 2;

enum class List { SpeedDomePicker, ItemList, OwnDropDown, PersonDepartment, MassEditDepartment };

QAbstractButton* BoxButton(QWidget* box, int code)
{
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
        if (button->property("lxButtonCode").toInt() == code)
            return button;
    }
    return nullptr;
}

QString Rect(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What one opening of the Add dialog found, read from the X server.
struct Opening
{
    bool shown = false;
    QRect dialog;
    QRect question;
    QRect doorList;
    QRect doorField;
    bool questionAnswered = false;
    bool cancelled = false;
};

} // namespace

Q_DECLARE_METATYPE(List)

class TestDialogPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void firstCardQuestionAndDoorListOpenAtTheDialog();
    void openListStaysInFrontOfAPopupEvent_data();
    void openListStaysInFrontOfAPopupEvent();
    void aWindowMovedAsItShowsStaysWhereItWasMoved();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestDialogPlacement::initTestCase()
{
    QVERIFY2(XScreen::Instance().Available(), "the test runs on an X server of its own");
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    QVERIFY(XScreen::Instance().WaitShown(E2EClient::MainWindow()));
    QVERIFY(E2EClient::AddSiteDevice(kControllerName, kControllerAddress) >= 0);
    QVERIFY(QTest::qWaitFor([] { return E2EClient::OnlineDeviceId(kControllerName) >= 0; }, XScreen::kWaitMs));
    // The questions show for real: the operator answers them with a click through the server.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

void TestDialogPlacement::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_client.reset();
}

void TestDialogPlacement::cleanup()
{
    if (QTest::currentTestFailed()) {
        qWarning("%s", qPrintable(XScreen::Instance().Describe()));
        XScreen::Instance().SaveScreenshot(
            QStringLiteral("e2e_dialogplacement_failed_%1_%2")
                .arg(QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment())),
                     QString::fromLatin1(QTest::currentTestFunction())));
    }
}

void TestDialogPlacement::firstCardQuestionAndDoorListOpenAtTheDialog()
{
    XScreen& screen = XScreen::Instance();
    auto* page = OpenAuthorityPage<FirstEnterListWidget>(QStringLiteral("First Card"), "pFirstEnterListWidget");
    QVERIFY(page != nullptr);
    const QString lane = QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment()));

    for (int opening = 1; opening <= 2; ++opening) {
        Opening seen;
        OnWindowShown editing(
            [](QWidget* window) { return qobject_cast<FirstEnterEditWidget*>(window) != nullptr; },
            [&](QWidget* window) {
                auto* editor = static_cast<FirstEnterEditWidget*>(window);
                seen.shown = screen.WaitShown(editor) && WaitStackingSettled();
                if (!seen.shown)
                    return;
                seen.dialog = screen.Geometry(XScreen::ClientOf(editor));
                // Save with no door: the dialog asks for one.
                OnWindowShown asking([](QWidget* box) { return qobject_cast<LXGUI::LXMessageBox*>(box) != nullptr; },
                                     [&](QWidget* box) {
                                         // A question is deleted once answered: the wait must not read it after.
                                         const QPointer<QWidget> alive(box);
                                         if (!screen.WaitShown(box))
                                             return;
                                         seen.question = screen.Geometry(XScreen::ClientOf(box));
                                         seen.questionAnswered =
                                             ClickWhereShown(BoxButton(box, LXGUI::LXMessageBox::Yes)) &&
                                             QTest::qWaitFor([alive] { return alive.isNull() || !alive->isVisible(); }, XScreen::kWaitMs);
                                         if (!alive.isNull() && alive->isVisible())
                                             box->close();
                                     });
                if (ClickWhereShown(editor->GetButton(LXGUI::LXCustomDialog::Ok)))
                    (void)QTest::qWaitFor([&] { return asking.Ran(); }, XScreen::kWaitMs);
                // The Door field drops its list down.
                AcsComboBoxTreeCtrl* door = editor->DoorPicker();
                AcsDeviceTree* list = door->Popup();
                seen.doorField = QRect(screen.ScreenPoint(door->Combo(), QPoint(0, 0)), door->Combo()->size());
                if (ClickWhereShown(door->Combo()) &&
                    QTest::qWaitFor([&] { return list->isVisible() && !screen.Geometry(XScreen::ClientOf(list)).isEmpty(); }, XScreen::kWaitMs) &&
                    screen.WaitInFront(list))
                    seen.doorList = screen.Geometry(XScreen::ClientOf(list));
                // Drawn, for the picture.
                (void)QTest::qWaitForWindowExposed(list);
                list->repaint();
                (void)screen.Sync();
                screen.SaveScreenshot(QStringLiteral("e2e_dialogplacement_firstcard_%1_%2").arg(lane).arg(opening));
                door->ShowTreePopup(false);
                seen.cancelled = ClickWhereShown(editor->GetButton(LXGUI::LXCustomDialog::Cancel)) &&
                                 QTest::qWaitFor([editor] { return !editor->isVisible(); }, XScreen::kWaitMs);
                if (editor->isVisible())
                    editor->reject();
            });
        QVERIFY(ClickWhereShown(page->AddButton()));
        QVERIFY2(QTest::qWaitFor([&] { return editing.Ran(); }, XScreen::kWaitMs), "Add opens the First Card editor");
        const QString where = QStringLiteral("opening %1: dialog %2, question %3, door field %4, door list %5\n%6")
                                  .arg(opening)
                                  .arg(Rect(seen.dialog), Rect(seen.question), Rect(seen.doorField),
                                       Rect(seen.doorList), screen.Describe());
        QVERIFY2(seen.shown && !seen.dialog.isEmpty(), qPrintable(where));
        const QRect at = seen.dialog.adjusted(-kSlack, -kSlack, kSlack, kSlack);
        QVERIFY2(!seen.question.isEmpty() && at.contains(seen.question), qPrintable(where));
        QVERIFY2(seen.questionAnswered, qPrintable(where));
        // The list hangs from the field, inside the dialog's width; its foot may reach below the dialog.
        QVERIFY2(at.contains(seen.doorField), qPrintable(where));
        QVERIFY2(!seen.doorList.isEmpty() && at.contains(seen.doorList.topLeft()) &&
                     (seen.doorList.topLeft() - seen.doorField.topLeft()).manhattanLength() <= 2 * kSlack,
                 qPrintable(where));
        QVERIFY2(seen.cancelled, qPrintable(where));
    }
}

void TestDialogPlacement::openListStaysInFrontOfAPopupEvent_data()
{
    QTest::addColumn<List>("list");
    QTest::newRow("the speed-dome picker's device tree") << List::SpeedDomePicker;
    // The PTZ pad's preset, cruise and function boxes are combos of this kind.
    QTest::newRow("a combo's item list") << List::ItemList;
    // The door pickers' tree drops down this way.
    QTest::newRow("a combo's own drop-down widget") << List::OwnDropDown;
    QTest::newRow("the person page's department tree") << List::PersonDepartment;
    QTest::newRow("the mass edit's department tree") << List::MassEditDepartment;
}

void TestDialogPlacement::openListStaysInFrontOfAPopupEvent()
{
    QFETCH(List, list);
    XScreen& screen = XScreen::Instance();
    MeridModel::GroupTreeModel model(TalClientApp().m_pDeviceManager, 1);
    // A dialog of the client with the picker, non-modal as the link configuration's rows are reached.
    QDialog dialog(E2EClient::MainWindow());
    dialog.setWindowTitle(QStringLiteral("Picker host"));
    dialog.resize(360, 420);
    std::unique_ptr<ACSMassEditWidget> massEdit;
    QWidget* host = &dialog;
    // Where the operator clicks to open the list, the list (the item list is known once open), and how the
    // test closes it.
    QWidget* field = nullptr;
    QWidget* open = nullptr;
    std::function<void()> close;
    // A combo's own drop-down widget is placed by its caller, from where the combo shows.
    std::function<void()> place;
    switch (list) {
    case List::SpeedDomePicker: {
        auto* picker = new QSpComBox(TalClientApp().m_pDeviceManager, &model, &dialog);
        picker->setGeometry(20, 20, 200, 26);
        field = picker;
        open = picker->GetPopupWidget();
        close = [picker] { picker->hidePopup(); };
        break;
    }
    case List::ItemList: {
        auto* combo = new LXGUI::LXComboBox(&dialog);
        for (int i = 1; i <= 8; ++i)
            combo->addItem(QStringLiteral("Preset %1").arg(i));
        combo->setGeometry(20, 20, 200, 26);
        field = combo;
        close = [combo] { combo->hidePopup(); };
        break;
    }
    case List::OwnDropDown: {
        auto* combo = new Facetta::VoComboBox(&dialog);
        combo->setGeometry(20, 20, 200, 26);
        auto* items = new QListWidget(&dialog);
        items->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
        for (int i = 1; i <= 8; ++i)
            items->addItem(QStringLiteral("Door %1").arg(i));
        combo->SetShowWidget(items);
        place = [combo, items] {
            items->setGeometry(QRect(combo->mapToGlobal(QPoint(0, combo->height())), QSize(combo->width(), 160)));
        };
        field = combo;
        open = items;
        close = [combo] { combo->hidePopup(); };
        break;
    }
    case List::PersonDepartment: {
        ACSServices services;
        services.personStore = TalClientApp().m_pACSUserDataManager;
        auto* page = new ACSUserBasicInfoWidget(services, &dialog);
        (new QVBoxLayout(&dialog))->addWidget(page);
        page->InitPersonInfo(MeridModel::_PERSON());
        dialog.resize(page->sizeHint().expandedTo(dialog.size()));
        auto* departments = page->findChild<QComboBox*>(QStringLiteral("cboPersonDeps"));
        QVERIFY(departments != nullptr && departments->lineEdit() != nullptr);
        field = departments->lineEdit();
        for (ACSTreeWidget* tree : page->findChildren<ACSTreeWidget*>()) {
            if (tree->isWindow())
                open = tree;
        }
        close = [page] { page->HideDepartmentTree(); };
        break;
    }
    case List::MassEditDepartment: {
        massEdit.reset(new ACSMassEditWidget(TalClientApp().m_pACSUserDataManager, {}, E2EClient::MainWindow()));
        massEdit->setWindowModality(Qt::NonModal);
        massEdit->LoadDepartmentTree(0);
        host = massEdit.get();
        field = massEdit->Form()->cboPersonDep->lineEdit();
        open = massEdit->Form()->treeDepartment;
        close = [tree = open] { tree->hide(); };
        break;
    }
    }
    QVERIFY(field != nullptr && (open != nullptr || list == List::ItemList));
    host->show();
    QVERIFY(screen.WaitShown(host));
    if (place)
        place();

    // A pop-up of the client, as an event's pop-up lies.
    QPointer<QWidget> popup = new QWidget(E2EClient::MainWindow(), Qt::Dialog | Qt::FramelessWindowHint);
    popup->setAttribute(Qt::WA_DeleteOnClose);
    popup->resize(420, 380);
    popup->move(host->geometry().topLeft() + QPoint(10, 30));
    new PopupPolicy(popup);
    struct Closing
    {
        QPointer<QWidget> popup;
        ~Closing()
        {
            if (popup != nullptr)
                popup->close();
        }
    } closing{popup};

    QVERIFY(ClickWhereShown(field));
    if (open == nullptr)
        open = static_cast<QComboBox*>(field)->view()->window();
    QVERIFY2(QTest::qWaitFor([&] { return open->isVisible() && !screen.Geometry(XScreen::ClientOf(open)).isEmpty(); }, XScreen::kWaitMs),
             "the click opens the list");

    // The pop-up's first showing, then an event of it, while the list is open.
    WindowOrder::Instance()->Show(popup);
    QVERIFY(screen.WaitShown(popup));
    WindowOrder::Instance()->PopupEvent(popup);
    QVERIFY(WaitStackingSettled());
    const QString where = screen.Describe();
    QVERIFY2(open->isVisible(), qPrintable(QStringLiteral("the list stays open; ") + where));
    QVERIFY2(screen.StackedAbove(open, popup), qPrintable(QStringLiteral("the list lies above the pop-up; ") + where));
    QVERIFY2(screen.InFront(open), qPrintable(QStringLiteral("the list is in front; ") + where));
    // The order knows it as an open list, whatever comes next.
    QCOMPARE(WindowOrder::Instance()->KindOf(open), WindowOrder::Kind::Menu);
    screen.SaveScreenshot(QStringLiteral("e2e_dialogplacement_list_%1_%2")
                              .arg(QLatin1String(XTestServer::LaneName(XTestServer::LaneFromEnvironment())))
                              .arg(int(list)));
    close();
    QTRY_VERIFY(!open->isVisible());
}

// Qt's idea of a window's place is set from the server's only once both have settled: a frameless dialog the
// program moves as it shows it (before the window manager carried out the move) ends where it was moved.
void TestDialogPlacement::aWindowMovedAsItShowsStaysWhereItWasMoved()
{
    XScreen& screen = XScreen::Instance();
    LXGUI::LXCustomDialog dialog(LXGUI::LXCustomDialog::Ok, E2EClient::MainWindow());
    dialog.resize(300, 200);
    dialog.setWindowModality(Qt::NonModal);
    dialog.show();
    const QPoint moved(417, 233);
    dialog.move(moved);
    QVERIFY(screen.WaitShown(&dialog));
    QVERIFY(WaitStackingSettled());
    // Watched for longer than the placement takes to find a settled place, however loaded the machine: a
    // move undone shows at once.
    QElapsedTimer watched;
    watched.start();
    QRect shown;
    (void)QTest::qWaitFor([&] {
        (void)screen.Sync();
        shown = screen.Geometry(XScreen::ClientOf(&dialog));
        return shown.topLeft() != moved || watched.elapsed() > KorvaneTest::WaitMs(600);
    }, XScreen::kWaitMs);
    QVERIFY2(shown.topLeft() == moved, qPrintable(Rect(shown)));
    QCOMPARE(dialog.windowHandle()->position(), moved);
    dialog.close();
}

KORVANE_X_TEST_MAIN(TestDialogPlacement)
#include "tst_dialogplacement.moc"
