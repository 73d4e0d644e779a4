// The channel set's masks and boxes, and the configuration dialog: its form check, the time page's OK,
// the lane page's checks and write-back, and dragging by the title bar.
#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include "Dialogs/qchannelssetwidget.h"
#include "Dialogs/qconfigdialog.h"
#include "Dialogs/qtimesectionwidget.h"
#include "Dialogs/qtimesettingwidget.h"
#include "Drawing/qshapelane.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Vudeve/ivsrecordhelpers.h"
#include "Vudeve/qcheckcombobox.h"
#include "messagecatcher.h"
#include "netsdk/ivsanalysecaps.h"
#include "ruvenaforms.h"

namespace {
// Finds a box by its text, the one-based channel number, which the "Select All" text can't match.
// The result is null when the channel is beyond the count last set, and the tests use it
// unchecked, so ask only for channels that exist.
QCheckBox* ChannelBox(QChannelsSetWidget& set, int channel)
{
    for (QCheckBox* box : set.findChildren<QCheckBox*>()) {
        if (box->text() == QString::number(channel))
            return box;
    }
    return nullptr;
}

QCheckBox* SelectAll(QChannelsSetWidget& set)
{
    return set.findChild<QCheckBox*>(QStringLiteral("m_ckSelectAll"));
}

// make_unique zeroes the whole structure, so the unused type slots stay empty strings. qstrncpy
// cuts an overlong name and still terminates it. The list must not hold more names than
// szSubSceneTypes has rows.
std::unique_ptr<IvsSceneCaps> SceneWithSubTypes(const QList<QByteArray>& types)
{
    auto scene = std::make_unique<IvsSceneCaps>();
    for (int i = 0; i < types.size(); ++i)
        qstrncpy(scene->szSubSceneTypes[i], types[i].constData(), sizeof(scene->szSubSceneTypes[i]));
    scene->nSubSceneTypeCount = types.size();
    return scene;
}

// The dialog with the shipped forms, its lane page bound to lanes 1, 2 and 5 (numbers 0, 1 and 4).
class LaneDialog
{
public:
    // The order matters: the page exists only once SetViewStyle has loaded the forms, and the cast
    // relies on page 1 being the lane page. The lane under edit is lanes[1], with number 1, which
    // the form shows as 2.
    LaneDialog()
    {
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        for (int i = 0; i < 3; ++i) {
            lanes[i].nLaneNo = QList<int>{0, 1, 4}[i];
            lanes[i].pShape = &shapes[i];
            lanes[i].directions = QStringList{QStringLiteral("Straight")};
        }
        page = static_cast<QLaneParamConfigWidget*>(dialog.GetPage(1));
        page->SetLaneList({&lanes[0], &lanes[1], &lanes[2]});
        page->SetLaneInfo(&lanes[1]);
        dialog.SetMode(1);
    }

    // The fixture keeps ownership of the capabilities and the page gets a plain pointer. Both
    // tests call this before ShowPage, so the page is filled for the right scene.
    void Scene(const QList<QByteArray>& types)
    {
        scene = SceneWithSubTypes(types);
        page->SetCaps(nullptr, scene.get());
        page->UpdateSceneMode();
    }

    // Searches below the lane page only, so a widget of the same name elsewhere in the dialog
    // isn't picked up. It gives null when either the name or the type doesn't match.
    template <typename T>
    T* Child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }

    // Runs the shown page's dialog and clicks OK once it is up; true when it was accepted.
    bool RunAndOk()
    {
        // exec() blocks, so the click is queued beforehand and fires once the dialog's own event
        // loop runs. With the dialog as context, a timer still pending when the fixture goes away
        // is dropped with it.
        QTimer::singleShot(0, &dialog, [this] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
            // Still open: the check refused; close it without saving.
            QTimer::singleShot(200, &dialog, [this] { if (dialog.isVisible()) dialog.reject(); });
        });
        return dialog.exec() == QDialog::Accepted;
    }

    QConfigDialog dialog;
    QLaneParamConfigWidget* page = nullptr;
    QShapeLane shapes[3];
    // The page works on these items directly: an accepted OK writes here, and a refused one must
    // leave them as they were.
    TrafficLaneItem lanes[3];
    std::unique_ptr<IvsSceneCaps> scene;
};
} // namespace

class TestConfigDialog : public QObject
{
    Q_OBJECT

private slots:
    // Boxes stand ten to a row, 50 pixels apart, with rows 30 apart. Channel 16 is row 1, column
    // 5, so x = 20 + 5 * 50 = 270 and y = 40 + 30 = 70. The height is 40 plus 30 per row: 100 for
    // two rows, 40 for none.
    void ChannelBoxesFollowTheCount()
    {
        QChannelsSetWidget set;
        set.SetChannelCount(16);
        QCOMPARE(set.GetHeight(), 100);
        QCOMPARE(ChannelBox(set, 1)->geometry(), QRect(20, 40, 41, 16));
        QCOMPARE(ChannelBox(set, 11)->geometry(), QRect(20, 70, 41, 16));
        QCOMPARE(ChannelBox(set, 16)->geometry(), QRect(270, 70, 41, 16));

        set.SetChannelCount(0);
        QCOMPARE(set.GetHeight(), 40);
        // Counted without returning to the event loop, so the old boxes must be gone at once;
        // boxes merely scheduled for deletion would still be found here.
        QCOMPARE(set.findChildren<QCheckBox*>().size(), 1); // "Select All" alone
    }

    // The widget writes to the caller's array itself, so each click can be checked in mask without
    // asking the widget for it.
    void ClicksWriteTheBoundMask()
    {
        QChannelsSetWidget set;
        set.show();
        // 600 channels against 16 words of 32 bits leaves channels 513 to 600 with a box but no
        // bit.
        set.SetChannelCount(600);
        quint32 mask[16] = {};
        // Channel c is bit (c - 1) % 32 of word (c - 1) / 32. For 35 that is 34, so word 1, bit 2;
        // channel 33 below is bit 0 of the same word.
        mask[1] = 1u << 2; // channel 35
        set.SetChannelMask(mask, 16);
        set.ShowChannelMask();
        QVERIFY(ChannelBox(set, 35)->isChecked());
        QVERIFY(!ChannelBox(set, 34)->isChecked());

        QTest::mouseClick(ChannelBox(set, 33), Qt::LeftButton);
        QCOMPARE(mask[1], (1u << 2) | 1u);
        QTest::mouseClick(ChannelBox(set, 35), Qt::LeftButton);
        QCOMPARE(mask[1], 1u);

        // Beyond the 512 channels of the mask: the box checks, no bit moves.
        QTest::mouseClick(ChannelBox(set, 513), Qt::LeftButton);
        QVERIFY(ChannelBox(set, 513)->isChecked());
        // Channel 513 would be bit 0 of word 16, one past the array. The last real word must not
        // take the bit instead.
        QCOMPARE(mask[15], 0u);

        // "Select All" fills every word of the mask and also checks the boxes that have no bit,
        // such as 600.
        QTest::mouseClick(SelectAll(set), Qt::LeftButton);
        for (quint32 word : mask)
            QCOMPARE(word, 0xffffffffu);
        QVERIFY(ChannelBox(set, 600)->isChecked());
        // One box switched off clears bit 6 of word 0 and takes "Select All" off with it.
        // Switching it on again completes the set, so "Select All" comes back without being
        // clicked.
        QTest::mouseClick(ChannelBox(set, 7), Qt::LeftButton);
        QVERIFY(!SelectAll(set)->isChecked());
        QCOMPARE(mask[0], ~(1u << 6));
        QTest::mouseClick(ChannelBox(set, 7), Qt::LeftButton);
        QVERIFY(SelectAll(set)->isChecked());

        // The count passed limits the copy: two words receive channels 1 to 64 of the larger bound
        // mask.
        quint32 out[2] = {};
        set.GetChannelMask(out, 2);
        QCOMPARE(out[0], 0xffffffffu);
        QCOMPARE(out[1], 0xffffffffu);
    }

    void ClicksWithoutMaskChangeNothing()
    {
        QChannelsSetWidget set;
        set.show();
        set.SetChannelCount(4);
        // All four boxes are clicked, the one case where "Select All" would follow if these clicks
        // counted. Without a bound mask it stays off.
        QTest::mouseClick(ChannelBox(set, 1), Qt::LeftButton);
        QTest::mouseClick(ChannelBox(set, 2), Qt::LeftButton);
        QTest::mouseClick(ChannelBox(set, 3), Qt::LeftButton);
        QTest::mouseClick(ChannelBox(set, 4), Qt::LeftButton);
        QVERIFY(!SelectAll(set)->isChecked());

        // With no mask at all, showing clears every box.
        set.ShowChannelMask();
        QVERIFY(!ChannelBox(set, 1)->isChecked());
        // 0xf has the bits of channels 1 to 4, which is the full set for a count of four, so
        // showing it also checks "Select All".
        quint32 given[1] = {0xfu};
        set.ShowChannelMask(given, 1);
        QVERIFY(SelectAll(set)->isChecked());
    }

    // An index without a page gives null. For the failing case, a temporary folder gets two intact
    // forms and a lane form with a single widget renamed, so only that missing name can make the
    // load fail.
    void FormCheckNeedsBothPages()
    {
        QConfigDialog shipped;
        shipped.SetViewStyle(RuvenaFormsDir(), QString());
        QVERIFY(shipped.IsFormLoaded());
        QVERIFY(shipped.GetPage(0));
        QVERIFY(shipped.GetPage(1));
        QVERIFY(!shipped.GetPage(2));

        QTemporaryDir dir;
        const QDir forms(RuvenaFormsDir());
        for (const char* name : {"QConfigWidget.ui", "QTimeSettingWidget.ui"})
            QVERIFY(QFile::copy(forms.filePath(QLatin1String(name)), dir.filePath(QLatin1String(name))));
        QFile lane(forms.filePath(QStringLiteral("QLaneParamConfigWidget.ui")));
        QVERIFY(lane.open(QIODevice::ReadOnly));
        QByteArray text = lane.readAll();
        // If the form no longer held this name, the replace would do nothing and the test would
        // load an intact form, so its presence is checked first.
        QVERIFY(text.contains("name=\"m_edtDownGoing\""));
        text.replace("name=\"m_edtDownGoing\"", "name=\"m_edtDown\"");
        QFile broken(dir.filePath(QStringLiteral("QLaneParamConfigWidget.ui")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write(text);
        // Closing flushes the text to disk, which has to happen before LoadUI reads the file.
        broken.close();

        QConfigDialog incomplete;
        QVERIFY(!incomplete.LoadUI(dir.path()));
        QVERIFY(!incomplete.IsFormLoaded());
    }

    // The dialog gets its section count, times and rules before ShowPage fills the editors. The
    // week array is the caller's, so it shows whether OK has saved.
    void TimePageOkChecksThenSaves()
    {
        MessageCatcher messages;
        TimeSection week[kTimeSectionDays][kTimeSectionsPerDay];
        InitTimeSections(&week[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        QConfigDialog dialog;
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        dialog.SetMode(0);
        dialog.SetSectionCount(4);
        dialog.SetTimeSections(&week[0][0], kTimeSectionDays, kTimeSectionsPerDay);
        dialog.SetRuleList({});
        dialog.ShowPage();
        dialog.show();
        QList<QTimeSectionWidget*> editors = dialog.findChildren<QTimeSectionWidget*>();
        QCOMPARE(editors.size(), 4);
        QTimeSectionWidget* first = editors[0]->GetIndex() == 0 ? editors[0] : nullptr;
        // The section is picked by GetIndex, since the order of findChildren is not the order of
        // the periods. Index 0 is the "Period 1" of the warning.
        for (QTimeSectionWidget* editor : editors)
            first = editor->GetIndex() == 0 ? editor : first;
        first->findChild<QTimeEdit*>(QStringLiteral("m_tedtBeginTime"))->setTime(QTime(10, 0, 0));
        first->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->setTime(QTime(9, 0, 0));

        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("m_btnOK"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            messages.Texts().contains(QStringLiteral("Period 1 error! Begin time is over end time!")), 5000);
        // A refused OK leaves the dialog open, the result at its initial 0 and the stored hours at
        // 0 to 23, although the editors already show 10:00 to 9:00.
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
        QCOMPARE(week[0][0].nStartHour, 0);
        QCOMPARE(week[0][0].nEndHour, 23);

        first->findChild<QTimeEdit*>(QStringLiteral("m_tedtEndTime"))->setTime(QTime(11, 0, 0));
        QTest::mouseClick(ok, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(week[0][0].nStartHour, 10);
        QCOMPARE(week[0][0].nEndHour, 11);
    }

    // Numbers are as the form shows them: 1, 2 and 5 are taken, and 2 is the edited lane's own, so
    // keeping it is no duplicate. An empty warning means that OK must be accepted. A missing
    // direction is refused only in the junction scene.
    void LaneChecks_data()
    {
        QTest::addColumn<bool>("junction");
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("noDirection");
        QTest::addColumn<QString>("warning");
        QTest::newRow("number of lane 5") << false << 5 << false << QStringLiteral("Lane number already exists!");
        QTest::newRow("own number") << false << 2 << false << QString();
        QTest::newRow("free number") << true << 3 << false << QString();
        QTest::newRow("junction, no direction") << true << 3 << true << QStringLiteral("Lane direction can't be empty!");
        QTest::newRow("other scene, no direction") << false << 3 << true << QString();
    }

    void LaneChecks()
    {
        QFETCH(bool, junction);
        QFETCH(int, number);
        QFETCH(bool, noDirection);
        QFETCH(QString, warning);
        MessageCatcher messages;
        LaneDialog fixture;
        fixture.Scene(junction ? QList<QByteArray>{"Junction"} : QList<QByteArray>{"Gate"});
        fixture.dialog.ShowPage();
        // The dialog isn't open yet, so isVisible would be false for everything. isVisibleTo tells
        // whether the widget would show along with its page.
        QCOMPARE(fixture.Child<QWidget>("m_widDirection")->isVisibleTo(fixture.page), junction);
        QCOMPARE(fixture.Child<QWidget>("m_widLaneLineType")->isVisibleTo(fixture.page), junction);
        fixture.Child<QSpinBox>("m_spLaneNumber")->setValue(number);
        // Item 0 is "Straight", the only direction the fixture's lane has, so unchecking it leaves
        // none.
        if (noDirection)
            fixture.Child<QCheckComboBox>("m_cmbDirection")->SetItemChecked(0, false);

        const bool accepted = fixture.RunAndOk();
        QCOMPARE(accepted, warning.isEmpty());
        if (warning.isEmpty()) {
            QVERIFY(messages.Texts().isEmpty());
            // The form counts from one and the item from zero: 3 entered is stored as 2.
            QCOMPARE(fixture.lanes[1].nLaneNo, number - 1);
        } else {
            QVERIFY(messages.Texts().contains(warning));
            QCOMPARE(fixture.lanes[1].nLaneNo, 1); // unchanged
            QCOMPARE(fixture.lanes[1].directions, QStringList{QStringLiteral("Straight")});
        }
    }

    void LaneShownAndApplied()
    {
        LaneDialog fixture;
        fixture.Scene({"Junction"});
        TrafficLaneItem& lane = fixture.lanes[1];
        // These values are set after the lane was bound, so the page has to read the item when it
        // is shown and not when it is bound.
        lane.nLeftLineType = 3;
        lane.nRightLineType = 2;
        lane.directions = QStringList{QStringLiteral("TurnRight"), QStringLiteral("Sideways")};
        lane.nDriveDirection = 1;
        lane.strUpGoing = QStringLiteral("North");
        lane.strDownGoing = QStringLiteral("South");
        fixture.dialog.ShowPage();
        QCOMPARE(fixture.Child<QSpinBox>("m_spLaneNumber")->value(), 2);
        QCOMPARE(fixture.Child<QComboBox>("m_cmbLeftLineType")->currentText(), QStringLiteral("Yellow Line"));
        QCOMPARE(fixture.Child<QComboBox>("m_cmbRightLineType")->currentText(), QStringLiteral("White Dotted Line"));
        // "Sideways" has no entry in the box, so it is not among the checked data, and the
        // write-back below drops it from the lane.
        QCOMPARE(fixture.Child<QCheckComboBox>("m_cmbDirection")->GetCheckedData(),
                 QList<QVariant>{QStringLiteral("TurnRight")});
        QCOMPARE(fixture.Child<QComboBox>("m_cmbDriveDirection")->currentText(), QStringLiteral("Leave"));
        QCOMPARE(fixture.Child<QLineEdit>("m_edtUpGoing")->text(), QStringLiteral("North"));

        // Names take word characters only, seven at most.
        auto* down = fixture.Child<QLineEdit>("m_edtDownGoing");
        down->clear();
        // Typed key by key, as the limits act on input: the space and the hyphen are refused, then
        // "Southbound" stops at its seventh character.
        QTest::keyClicks(down, QStringLiteral("So uth-bound"));
        QCOMPARE(down->text(), QStringLiteral("Southbo"));

        fixture.Child<QSpinBox>("m_spLaneNumber")->setValue(4);
        fixture.Child<QCheckComboBox>("m_cmbDirection")->SetItemChecked(0, true);
        QVERIFY(fixture.RunAndOk());
        QCOMPARE(lane.nLaneNo, 3);
        QCOMPARE(fixture.shapes[1].GetName(), QStringLiteral("Lane4"));
        // Directions are saved in the order of the box's entries, not the order of checking:
        // "Straight" was checked last but comes first. The shape's name uses the shown number, 4,
        // while the item stores 3.
        QCOMPARE(lane.directions, (QStringList{QStringLiteral("Straight"), QStringLiteral("TurnRight")}));
        QCOMPARE(lane.nLeftLineType, 3);
        QCOMPARE(lane.nDriveDirection, 1);
        QCOMPARE(lane.strDownGoing, QStringLiteral("Southbo"));
    }

    void DragsByTheTitleBarOnly()
    {
        QConfigDialog dialog;
        // Without a frame, pos() and the widget's own corner coincide, so the window manager's
        // border can't shift the positions compared.
        dialog.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        dialog.move(100, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* title = dialog.findChild<QLabel*>(QStringLiteral("m_labTitleBar"));
        const QPoint start = dialog.pos();
        const QPoint below(20, title->height() + 20);

        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, below);
        // A move has no button as its cause, so the held left button goes in the second button
        // argument. Built by hand, the event states exactly that.
        QMouseEvent moveBelow(QEvent::MouseMove, below + QPoint(30, 30), dialog.mapToGlobal(below + QPoint(30, 30)),
                              Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &moveBelow);
        QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, below);
        QCOMPARE(dialog.pos(), start);

        const QPoint onTitle(20, 10);
        QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, onTitle);
        // The global position is worked out before the dialog moves. It lies 30,20 from the press,
        // which is the distance the dialog has to travel.
        QMouseEvent move(QEvent::MouseMove, onTitle + QPoint(30, 20), dialog.mapToGlobal(onTitle) + QPoint(30, 20),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &move);
        QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, onTitle + QPoint(30, 20));
        // The window system may apply the move late, so the position is polled for.
        QTRY_COMPARE_WITH_TIMEOUT(dialog.pos(), start + QPoint(30, 20), 5000);
    }
};

// Creates the application object and runs each slot. The moc include after it is needed because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestConfigDialog)
#include "tst_configdialog.moc"
