#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTreeView>

#include "RealPlayCtrl/Ptz/qcruisedlg.h"
#include "RealPlayCtrl/Ptz/qnewcruise.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/ctableoperwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"
#include "support/korvanetestenv.h"
#include "ptzrig.h"

namespace {
Sim::PtzDomes* Domes()
{
    return Sim::PtzDomes::Instance();
}

// The PTZ panel with its cruise list dialog, and the function panel's cruise row: the cruise box, the
// function box, Locate, Set Cruise, Start and Stop. The slots other panels fill get plain widgets, so that
// the panel's commands run.
struct CruisePanel
{
    QWidget host;
    QPTZDlg* dlg = nullptr;
    QPtzFunc* func = nullptr;
    QCruiseDlg* cruiseDlg = nullptr;
    QComboBox* presetBox = nullptr;
    QComboBox* cruiseBox = nullptr;
    QComboBox* functionBox = nullptr;
    PixmapButtonEx* locate = nullptr;
    PixmapButtonEx* setCruise = nullptr;
    PixmapButtonEx* start = nullptr;
    PixmapButtonEx* stop = nullptr;

    CruisePanel()
    {
        host.resize(400, 600);
        dlg = new QPTZDlg(&host);
        dlg->setGeometry(0, 0, 197, 275);
        func = dlg->PtzFunc();
        cruiseDlg = dlg->findChild<QCruiseDlg*>();

        auto* row = new QWidget(&host);
        row->setGeometry(0, 300, 400, 100);
        cruiseBox = new QComboBox(row);
        cruiseBox->setGeometry(0, 0, 184, 24);
        functionBox = new QComboBox(row);
        functionBox->addItems({"Preset", "Cruise", "AutoRotate", "Scan", "Pattern", "Assist", "Wiper", "Laser"});
        functionBox->setGeometry(200, 0, 100, 24);
        auto button = [row](int x) {
            auto* b = new PixmapButtonEx(row);
            b->setGeometry(x, 30, 40, 24);
            return b;
        };
        locate = button(0);
        setCruise = button(50);
        start = button(100);
        stop = button(150);
        stop->hide();
        presetBox = new QComboBox(row);
        func->SetComboBox(0, presetBox);
        func->SetComboBox(1, cruiseBox);
        func->SetComboBox(3, new QComboBox(row));
        func->SetComboBox(QPtzFunc::kFunctionBox, functionBox);
        func->SetButton(17, locate);
        func->SetButton(23, setCruise);
        func->SetButton(24, start);
        func->SetButton(25, stop);
        for (int type = 0; type < QPtzFunc::kButtonCount; ++type)
            if (!func->Button(type))
                func->SetButton(type, new PixmapButtonEx(row));
        func->SetLineEdit(5, new QLineEdit(row));
        func->SetLineEdit(6, new QLineEdit(row));
        func->ConnectWidgets();

        host.show();
        func->SetCurrentChannel(0, PtzRig::Dome().constData());
        func->SetPanelEnabled(true);
        functionBox->setCurrentIndex(1);
    }

    // Both lists of the dome answered.
    bool Filled() const { return cruiseBox->count() == 8; }

    // Set Cruise of the function panel, then the dialog as the function panel shows it.
    void OpenDialog()
    {
        QTest::mouseClick(setCruise, Qt::LeftButton);
        cruiseDlg->show();
        QVERIFY(QTest::qWaitForWindowExposed(cruiseDlg));
    }
    QTreeView* Table() const { return cruiseDlg->PointTable(); }
    QAbstractItemModel* Model() const { return Table()->model(); }
    // The table as "preset label/stay" per row.
    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < Model()->rowCount(); ++row)
            rows << Model()->index(row, 0).data().toString() + "/" + Model()->index(row, 1).data().toString();
        return rows;
    }
    // The buttons of a row's operation cell: Add, and Delete when the row may go.
    QList<PixmapButtonEx*> Operations(int row) const
    {
        // The view places its cells when it lays out its rows.
        QCoreApplication::processEvents();
        auto* cell = qobject_cast<CTableOperWidget*>(Table()->indexWidget(Model()->index(row, 2)));
        return cell ? cell->findChildren<PixmapButtonEx*>() : QList<PixmapButtonEx*>();
    }
    // Double-clicks a cell to edit it: the stay time's field or the preset's box (the open editor).
    QWidget* Edit(int row, int column)
    {
        const QRect cell = Table()->visualRect(Model()->index(row, column));
        QTest::mouseClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(Table()->viewport(), Qt::LeftButton, {}, cell.center());
        for (QWidget* w : Table()->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible() && (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)))
                return w;
        return nullptr;
    }
    // The view takes the editor's value as when the editor loses the focus.
    void Commit(QWidget* editor)
    {
        QMetaObject::invokeMethod(Table()->itemDelegate(), "commitData", Q_ARG(QWidget*, editor));
        QMetaObject::invokeMethod(Table()->itemDelegate(), "closeEditor", Q_ARG(QWidget*, editor),
                                  Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
    }
    void SetStay(int row, const QString& typed)
    {
        auto* field = qobject_cast<QLineEdit*>(Edit(row, 1));
        QVERIFY(field);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QTest::keyClicks(field, typed);
        Commit(field);
    }
    void SetPreset(int row, int preset)
    {
        auto* box = qobject_cast<QComboBox*>(Edit(row, 0));
        QVERIFY(box);
        box->setCurrentIndex(preset - 1);
        Commit(box);
    }
    void Ok() { QTest::mouseClick(cruiseDlg->OkButton(), Qt::LeftButton); }
};

QStringList CruiseCalls(const PtzRig& rig)
{
    return rig.ptz->Calls().filter(QRegularExpression("^(SetCruise|ControlCruise)"));
}

MessageBoxAnswerer& Boxes(PtzRig& rig)
{
    return rig.live->login.env.Boxes();
}

bool SamePlace(const Sim::PtzPosition& a, const Sim::PtzPosition& b)
{
    return qAbs(a.pan - b.pan) < 0.01 && qAbs(a.tilt - b.tilt) < 0.01 && qAbs(a.zoom - b.zoom) < 0.01;
}

// The dome's presets, each at a place of its own.
void StorePresets(const std::map<int, std::string>& presets)
{
    for (const auto& preset : presets) {
        Domes()->Turn(PtzRig::kDomeSerial, 0, 25.0, 2.0, 1.0);
        Domes()->SetPreset(PtzRig::kDomeSerial, 0, preset.first, preset.second);
    }
}

Sim::PtzPosition PresetPlace(int preset)
{
    Sim::PtzPosition p;
    Domes()->PresetPosition(PtzRig::kDomeSerial, 0, preset, &p);
    return p;
}

bool Running(PixmapButtonEx* start, PixmapButtonEx* stop)
{
    return start->isHidden() && !stop->isHidden();
}
} // namespace

class TestPtzCruises : public QObject
{
    Q_OBJECT

private slots:
    void init() { PtzChannelStates().clear(); }

    // A two-point cruise built in the dialog is stored on the dome with OK, started (the dome goes from
    // preset to preset with the stay times), shown running after a channel switch and stopped.
    void twoPointCruiseOnTheDome()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}, {2, "Door"}});
        Domes()->SetCruiseSecondMs(5);
        CruisePanel panel;
        QVERIFY(panel.cruiseDlg);
        QTRY_VERIFY(panel.Filled());
        QCOMPARE(panel.cruiseBox->itemText(1), QStringLiteral("2  "));
        QVERIFY(!panel.start->isEnabled());

        panel.cruiseBox->setCurrentIndex(1);
        panel.OpenDialog();
        QCOMPARE(panel.cruiseDlg->NumberBox()->currentIndex(), 1);
        QCOMPARE(panel.Rows(), QStringList({"1  Gate/10"}));
        QCOMPARE(panel.Operations(0).size(), 1);
        QTest::mouseClick(panel.Operations(0).at(0), Qt::LeftButton);
        QCOMPARE(panel.Rows(), QStringList({"1  Gate/10", "1  Gate/10"}));
        panel.SetPreset(1, 2);
        panel.SetStay(1, "6");
        QTest::keyClicks(panel.cruiseDlg->NameField(), "Tour");
        QCOMPARE(panel.Rows(), QStringList({"1  Gate/10", "2  Door/6"}));
        QVERIFY(CruiseCalls(rig).isEmpty());

        panel.Ok();
        QCOMPARE(CruiseCalls(rig), QStringList({"SetCruise 2 Tour 1/10 2/6"}));
        QVERIFY(!panel.cruiseDlg->isVisible());
        const auto held = Domes()->Cruises(PtzRig::kDomeSerial, 0);
        QCOMPARE(held.at(2).name, std::string("Tour"));
        QCOMPARE(held.at(2).points.size(), size_t(2));
        QCOMPARE(panel.cruiseBox->itemText(1), QStringLiteral("2  Tour"));
        QCOMPARE(panel.cruiseBox->currentIndex(), 1);
        QVERIFY(panel.start->isEnabled());

        rig.ptz->Clear();
        QTest::mouseClick(panel.start, Qt::LeftButton);
        QCOMPARE(CruiseCalls(rig), QStringList({"ControlCruise 1 2"}));
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 2);
        QTRY_VERIFY(Domes()->CruiseVisits(PtzRig::kDomeSerial, 0).size() >= 3);
        const std::vector<int> visits = Domes()->CruiseVisits(PtzRig::kDomeSerial, 0);
        QCOMPARE(std::vector<int>(visits.begin(), visits.begin() + 3), std::vector<int>({1, 2, 1}));
        const Sim::PtzPosition now = PtzRig::Position();
        QVERIFY(SamePlace(now, PresetPlace(1)) || SamePlace(now, PresetPlace(2)));
        QVERIFY(Running(panel.start, panel.stop));
        QVERIFY(!panel.cruiseBox->isEnabled() && !panel.functionBox->isEnabled());
        QVERIFY(!panel.locate->isEnabled() && !panel.setCruise->isEnabled());

        // Back on the channel, the panel shows the cruise running again.
        panel.func->SetCurrentChannel(0, "");
        panel.cruiseBox->setCurrentIndex(0);
        panel.start->show();
        panel.stop->hide();
        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        QTRY_VERIFY(Running(panel.start, panel.stop));
        // The box shows the running cruise once the dome has listed its cruises.
        QTRY_COMPARE(panel.cruiseBox->currentIndex(), 1);

        rig.ptz->Clear();
        QTest::mouseClick(panel.stop, Qt::LeftButton);
        QCOMPARE(CruiseCalls(rig), QStringList({"ControlCruise 0 2"}));
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 0);
        QVERIFY(!Running(panel.start, panel.stop));
        QVERIFY(panel.cruiseBox->isEnabled() && panel.functionBox->isEnabled() && panel.setCruise->isEnabled());
        QVERIFY(Boxes(rig).Shown().isEmpty());

        // The live view ends a channel's cruise when no window shows it any more.
        QTest::mouseClick(panel.start, Qt::LeftButton);
        rig.ptz->Clear();
        QCOMPARE(panel.func->StopChannelCruise(PtzRig::Dome().constData()), 0);
        QCOMPARE(CruiseCalls(rig), QStringList({"ControlCruise 0 2"}));
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 0);
        QCOMPARE(panel.func->StopChannelCruise(PtzRig::Dome().constData()), 0);
        QCOMPARE(CruiseCalls(rig).size(), 1);
    }

    // Opening the dialog and looking through cruise numbers stores nothing; a cruise edited before a number
    // switch is stored, and a refused store is reported.
    void openingAndSwitchingSendNothingUnedited()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}, {2, "Door"}, {3, "Lift"}});
        Domes()->SetCruise(PtzRig::kDomeSerial, 0, 3, {"Yard", {{2, 20}, {3, 30}}});
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        QCOMPARE(panel.cruiseBox->itemText(2), QStringLiteral("3  Yard"));
        panel.cruiseBox->setCurrentIndex(2);
        QVERIFY(panel.start->isEnabled());
        QCOMPARE(panel.cruiseDlg->NumberBox()->currentIndex(), 0);

        panel.OpenDialog();
        QCOMPARE(panel.Rows(), QStringList({"2  Door/20", "3  Lift/30"}));
        QCOMPARE(panel.cruiseDlg->NameField()->text(), QStringLiteral("Yard"));
        QCOMPARE(panel.Operations(0).size(), 2);
        panel.cruiseDlg->NumberBox()->setCurrentIndex(3);
        QCOMPARE(panel.Rows(), QStringList({"1  Gate/10"}));
        QCOMPARE(panel.cruiseDlg->NameField()->text(), QString());
        panel.cruiseDlg->NumberBox()->setCurrentIndex(2);
        QCOMPARE(panel.Rows(), QStringList({"2  Door/20", "3  Lift/30"}));
        QVERIFY(CruiseCalls(rig).isEmpty());
        QCOMPARE(Domes()->Cruises(PtzRig::kDomeSerial, 0).size(), size_t(1));

        // An edit goes to the dome when the operator moves on.
        QTest::mouseClick(panel.Operations(0).at(1), Qt::LeftButton);
        QCOMPARE(panel.Rows(), QStringList({"3  Lift/30"}));
        QCOMPARE(panel.Operations(0).size(), 1);
        panel.cruiseDlg->NumberBox()->setCurrentIndex(4);
        QCOMPARE(CruiseCalls(rig), QStringList({"SetCruise 3 Yard 3/30"}));
        QCOMPARE(Domes()->Cruises(PtzRig::kDomeSerial, 0).at(3).points.size(), size_t(1));

        // A refused store says so.
        panel.cruiseDlg->NumberBox()->setCurrentIndex(2);
        QTest::mouseClick(panel.Operations(0).at(0), Qt::LeftButton);
        Domes()->RefuseNext("SetCruise");
        panel.cruiseDlg->NumberBox()->setCurrentIndex(0);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Set cruise failed!"));
        QCOMPARE(Domes()->Cruises(PtzRig::kDomeSerial, 0).at(3).points.size(), size_t(1));

        // Cancel keeps what the switches stored and drops the edit it cancels, also when the closed
        // dialog's number changes with a switch to another window; the next opening shows the camera's cruise.
        panel.cruiseDlg->NumberBox()->setCurrentIndex(2);
        QTest::mouseClick(panel.Operations(0).at(0), Qt::LeftButton);
        QCOMPARE(panel.Rows(), QStringList({"3  Lift/30", "1  Gate/10"}));
        QTest::mouseClick(panel.cruiseDlg->CancelButton(), Qt::LeftButton);
        QVERIFY(!panel.cruiseDlg->isVisible());
        QVERIFY(panel.cruiseDlg->Cache().isEmpty());
        panel.func->SetCurrentChannel(1, PtzRig::Dome().constData());
        QCOMPARE(panel.cruiseDlg->NumberBox()->currentIndex(), 0);
        QCOMPARE(CruiseCalls(rig).size(), 2);
        panel.cruiseBox->setCurrentIndex(2);
        panel.OpenDialog();
        QCOMPARE(panel.Rows(), QStringList({"3  Lift/30"}));
        QCOMPARE(CruiseCalls(rig).size(), 2);
    }

    void stayTimeChecks_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("message");
        QTest::newRow("5 s") << "5" << "5" << false;
        QTest::newRow("12 h") << "43200" << "43200" << false;
        QTest::newRow("4 s") << "4" << "10" << true;
        QTest::newRow("12 h and 1 s") << "43201" << "10" << true;
        QTest::newRow("99999") << "99999" << "10" << true;
        QTest::newRow("sixth digit refused") << "654321" << "10" << true;
        QTest::newRow("leading zero refused") << "060" << "60" << false;
        QTest::newRow("empty") << "" << "10" << false;
    }
    // The stay time lies between 5 s and 12 h: outside, a message and the old value; empty, the old value.
    void stayTimeChecks()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, message);
        PtzRig rig;
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        panel.OpenDialog();
        QCOMPARE(panel.Rows(), QStringList({"1/10"}));
        panel.SetStay(0, typed);
        QCOMPARE(panel.Model()->index(0, 1).data().toString(), shown);
        QCOMPARE(panel.cruiseDlg->WorkingList().at(0).stayTime, shown.toInt());
        if (message) {
            QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Be sure that the stay time is in 5s-12h"));
            QCOMPARE(Boxes(rig).Shown().last().title, QStringLiteral("Prompt"));
            QCOMPARE(Boxes(rig).Shown().last().buttons, 0x4000);
        } else {
            QVERIFY(Boxes(rig).Shown().isEmpty());
        }
    }

    // Points: a new one lands right after the row whose Add was pressed; the last one cannot go; the preset
    // box offers every number with the learned names.
    void addAndDeletePoints()
    {
        PtzRig rig;
        StorePresets({{4, "Dock"}});
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        panel.OpenDialog();
        panel.SetStay(0, "30");
        QTest::mouseClick(panel.Operations(0).at(0), Qt::LeftButton);
        panel.SetPreset(1, 4);
        QCOMPARE(panel.Rows(), QStringList({"1/30", "4  Dock/10"}));
        QTest::mouseClick(panel.Operations(0).at(0), Qt::LeftButton);
        QCOMPARE(panel.Rows(), QStringList({"1/30", "1/10", "4  Dock/10"}));
        for (int row = 0; row < 3; ++row)
            QCOMPARE(panel.Operations(row).size(), 2);
        QCOMPARE(panel.cruiseDlg->WorkingList().size(), size_t(3));
        QCOMPARE(panel.cruiseDlg->WorkingList().at(2).preset, 4);
        QCOMPARE(panel.cruiseDlg->WorkingList().at(2).number, 3);

        auto* box = qobject_cast<QComboBox*>(panel.Edit(2, 0));
        QVERIFY(box);
        QCOMPARE(box->count(), 128);
        QCOMPARE(box->currentText(), QStringLiteral("4  Dock"));
        QCOMPARE(box->itemText(0), QStringLiteral("1"));
        QTest::keyClick(box, Qt::Key_Escape);

        QTest::mouseClick(panel.Operations(1).at(1), Qt::LeftButton);
        QTest::mouseClick(panel.Operations(0).at(1), Qt::LeftButton);
        QCOMPARE(panel.Rows(), QStringList({"4  Dock/10"}));
        QCOMPARE(panel.Operations(0).size(), 1);
        QCOMPARE(panel.cruiseDlg->Cache().value(1).size(), size_t(1));
    }

    // Each refusal of the dome is told with its own message, and the panel shows what the dome does.
    void refusalsAreReported()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}, {2, "Door"}});
        Domes()->SetCruise(PtzRig::kDomeSerial, 0, 1, {"Loop", {{1, 5}, {2, 5}}});
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        QVERIFY(panel.start->isEnabled());

        Domes()->RefuseNext("ControlCruise");
        QTest::mouseClick(panel.start, Qt::LeftButton);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Start cruise failed!"));
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 0);
        QVERIFY(!Running(panel.start, panel.stop));
        QVERIFY(panel.cruiseBox->isEnabled() && panel.functionBox->isEnabled());
        QVERIFY(!PtzChannelStateOf(PtzRig::Dome().toStdString()).cruisesRunning[1]);

        QTest::mouseClick(panel.start, Qt::LeftButton);
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 1);
        Domes()->RefuseNext("ControlCruise");
        QTest::mouseClick(panel.stop, Qt::LeftButton);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Stop cruise failed!"));
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 1);
        QVERIFY(Running(panel.start, panel.stop));
        QTest::mouseClick(panel.stop, Qt::LeftButton);
        QCOMPARE(Domes()->RunningCruise(PtzRig::kDomeSerial, 0), 0);

        panel.OpenDialog();
        QTest::mouseClick(panel.Operations(0).at(1), Qt::LeftButton);
        Domes()->RefuseNext("SetCruise");
        Boxes(rig).Clear();
        panel.Ok();
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Set cruise failed!"));
        QVERIFY(!panel.cruiseDlg->isVisible());
        QCOMPARE(Domes()->Cruises(PtzRig::kDomeSerial, 0).at(1).points.size(), size_t(2));
        // Reopened, the dialog still shows the edit the dome refused.
        panel.OpenDialog();
        QCOMPARE(panel.Rows(), QStringList({"2  Door/5"}));
        QTest::mouseClick(panel.cruiseDlg->CancelButton(), Qt::LeftButton);

        // Without the dome's list the box still offers 1 to 8, and nothing can start.
        Domes()->RefuseNext("GetCruiseList");
        panel.func->SetCurrentChannel(0, "");
        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        QTRY_COMPARE(panel.cruiseBox->itemText(0), QStringLiteral("1"));
        QCOMPARE(panel.cruiseBox->count(), 8);
        QVERIFY(!panel.start->isEnabled());
    }

    // Deleting a preset takes it out of the listed cruises; a refused delete leaves them.
    void deletedPresetLeavesTheCruises()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}, {2, "Door"}});
        Domes()->SetCruise(PtzRig::kDomeSerial, 0, 1, {"Loop", {{1, 5}, {2, 5}, {1, 8}}});
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        QComboBox* presetBox = panel.presetBox;
        QCOMPARE(presetBox->count(), 128);
        auto presetsOf = [&panel] {
            std::vector<CruisePointInfo> points;
            panel.func->GetCruisePoints(1, points);
            QList<int> presets;
            for (const CruisePointInfo& p : points)
                presets << p.preset;
            return presets;
        };
        QCOMPARE(presetsOf(), QList<int>({1, 2, 1}));

        presetBox->setCurrentIndex(0);
        Domes()->RefuseNext("DeletePrePoint");
        panel.dlg->ExecuteCommand(19, 1);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Delete prepoint failed!"));
        QCOMPARE(presetsOf(), QList<int>({1, 2, 1}));
        panel.dlg->ExecuteCommand(19, 1);
        QCOMPARE(presetsOf(), QList<int>({2}));
    }

    // Outside editing stores a cruise once it has two presets; one preset waits in the buffer.
    void outsideEditing()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}, {2, "Door"}});
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        panel.func->AddPresetToCruise(4, 2);
        panel.func->CommitCruise(4);
        QVERIFY(CruiseCalls(rig).isEmpty());
        panel.func->AddPresetToCruise(4, 1);
        panel.func->AddPresetToCruise(8, 1);
        panel.func->CommitCruise(4);
        QCOMPARE(CruiseCalls(rig), QStringList({"SetCruise 5  2/10 1/10"}));
        QCOMPARE(Domes()->Cruises(PtzRig::kDomeSerial, 0).count(5), size_t(1));

        // The stored cruise is the start of the next edit; a refusal keeps the buffer.
        panel.func->RemovePresetFromCruise(4, 2);
        panel.func->AddPresetToCruise(4, 2);
        panel.func->AddPresetToCruise(4, 1);
        Domes()->RefuseNext("SetCruise");
        panel.func->CommitCruise(4);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Set cruise failed!"));
        panel.func->CommitCruise(4);
        QCOMPARE(CruiseCalls(rig).last(), QStringLiteral("SetCruise 5  1/10 2/10 1/10"));
    }

    // Outside commands 30 and 32 carry the cruise index in the value's high half and the preset in its low
    // half; the cruise is stored once it has two presets.
    void outsideCommandsEditACruise()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}, {2, "Door"}});
        CruisePanel panel;
        QTRY_VERIFY(panel.Filled());
        panel.dlg->ExecuteCommand(30, (3 << 16) | 2);
        QVERIFY(CruiseCalls(rig).isEmpty());
        panel.dlg->ExecuteCommand(30, (3 << 16) | 1);
        QCOMPARE(CruiseCalls(rig), QStringList({"SetCruise 4  2/10 1/10"}));
        panel.dlg->ExecuteCommand(30, (3 << 16) | 2);
        panel.dlg->ExecuteCommand(32, (3 << 16) | 1);
        QCOMPARE(CruiseCalls(rig).last(), QStringLiteral("SetCruise 4  2/10 2/10"));
        QCOMPARE(Domes()->Cruises(PtzRig::kDomeSerial, 0).at(4).points.size(), size_t(2));
    }

    // Built outside a PTZ panel the dialogs register nothing and load nothing.
    void dialogsOutsideAPanel()
    {
        KorvaneTestEnv env;
        QCruiseDlg dlg(nullptr);
        QCOMPARE(dlg.size(), QSize(510, 390));
        QCOMPARE(dlg.NumberBox()->count(), 8);
        QCOMPARE(dlg.PointTable()->model()->rowCount(), 0);
        QCOMPARE(dlg.PresetLabel(7), QStringLiteral("7"));
        QCOMPARE(QCruiseDlg::PresetOfLabel("12  Gate  2"), 12);

        QNewCruise* added = dlg.NewCruiseDlg();
        QVERIFY(added && !added->isVisible());
        QTest::keyClicks(added->NumberField(), "0123456789012");
        QCOMPARE(added->NumberField()->text(), QStringLiteral("123456789"));
        added->NameField()->setText(QString(12, QChar(0x95E8)));
        QCOMPARE(added->NameField()->text(), QString(10, QChar(0x95E8)));
    }
};

QTEST_MAIN(TestPtzCruises)
#include "tst_ptzcruises.moc"
