#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QStandardItemModel>
#include <QTreeView>

#include "RealPlayCtrl/Ptz/qpresetdlg.h"
#include "RealPlayCtrl/Ptz/qpresetwidget.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxmessagebox.h"
#include "support/korvanetestenv.h"
#include "ptzrig.h"

namespace {
const QByteArray kRecorderChannel = QByteArray::number(LivePlayFixture::kRecorderId) + "$1$0$3";

Sim::PtzDomes* Domes()
{
    return Sim::PtzDomes::Instance();
}

// The PTZ panel with its preset dialog, and the function panel's preset row: the preset box, the name
// being edited, Locate, Delete, Save, Set Preset and Back. The slots other panels fill get plain widgets,
// so that the panel's commands run.
struct PresetPanel
{
    QWidget host;
    QPTZDlg* dlg = nullptr;
    QPtzFunc* func = nullptr;
    QPresetWidget* compact = nullptr;
    QPresetDlg* presetDlg = nullptr;
    QComboBox* box = nullptr;
    QLineEdit* editName = nullptr;
    QComboBox* functionBox = nullptr;
    PixmapButtonEx* locate = nullptr;
    PixmapButtonEx* remove = nullptr;
    PixmapButtonEx* save = nullptr;
    PixmapButtonEx* setPreset = nullptr;
    PixmapButtonEx* back = nullptr;

    explicit PresetPanel(const QByteArray& channel = PtzRig::Dome())
    {
        host.resize(400, 600);
        dlg = new QPTZDlg(&host);
        dlg->setGeometry(0, 0, 197, 275);
        func = dlg->PtzFunc();
        compact = dlg->findChild<QPresetWidget*>();
        presetDlg = compact ? compact->PresetDlg() : nullptr;

        auto* row = new QWidget(&host);
        row->setGeometry(0, 300, 400, 100);
        box = new QComboBox(row);
        box->setGeometry(0, 0, 184, 24);
        editName = new QLineEdit(row);
        editName->setGeometry(70, 0, 110, 24);
        functionBox = new QComboBox(row);
        functionBox->addItems({"Preset", "Cruise", "AutoRotate", "Scan", "Pattern", "Assist", "Wiper", "Laser"});
        functionBox->setGeometry(0, 70, 100, 24);
        auto button = [row](int x) {
            auto* b = new PixmapButtonEx(row);
            b->setGeometry(x, 30, 40, 24);
            return b;
        };
        locate = button(0);
        remove = button(50);
        save = button(100);
        setPreset = button(150);
        back = button(200);
        func->SetComboBox(0, box);
        func->SetComboBox(QPtzFunc::kFunctionBox, functionBox);
        func->SetLineEdit(6, editName);
        func->SetButton(17, locate);
        func->SetButton(19, remove);
        func->SetButton(20, save);
        func->SetButton(21, setPreset);
        func->SetButton(22, back);
        for (int type = 0; type < QPtzFunc::kButtonCount; ++type)
            if (!func->Button(type))
                func->SetButton(type, new PixmapButtonEx(row));
        for (int field : {2, 3, 4, 5, 7})
            func->SetLineEdit(field, new QLineEdit(row));
        for (int list = 1; list < QPtzFunc::kListCount; ++list)
            func->SetTableView(list, new QTreeView(row));
        for (int other : {1, 2, 3, 5})
            func->SetComboBox(other, new QComboBox(row));
        func->ConnectWidgets();

        host.show();
        func->SetCurrentChannel(0, channel.constData());
        func->SetPanelEnabled(true);
        dlg->SetControlsEnabled(true);
    }

    // The box filled by the camera's answer.
    bool Filled() const { return box->count() == 128; }
    void SetFromDialog(const QString& number, const QString& name)
    {
        presetDlg->NumberField()->setText(number);
        presetDlg->NameField()->setText(name);
        QTest::mouseClick(presetDlg->SetButton(), Qt::LeftButton);
    }
    QStringList Rows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = presetDlg->PresetList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row, 0).data().toString() + "=" + model->index(row, 1).data().toString();
        return rows;
    }
};

QStringList PresetCalls(const PtzRig& rig)
{
    return rig.ptz->Calls().filter(QRegularExpression("PrePoint"));
}

bool SamePlace(const Sim::PtzPosition& a, const Sim::PtzPosition& b)
{
    return qAbs(a.pan - b.pan) < 0.01 && qAbs(a.tilt - b.tilt) < 0.01 && qAbs(a.zoom - b.zoom) < 0.01;
}

MessageBoxAnswerer& Boxes(PtzRig& rig)
{
    return rig.live->login.env.Boxes();
}

// The dome's own presets, as a test puts them there: each at a place of its own.
void StorePresets(const std::map<int, std::string>& presets)
{
    for (const auto& preset : presets) {
        Domes()->Turn(PtzRig::kDomeSerial, 0, 10.0, 1.0, 1.0);
        Domes()->SetPreset(PtzRig::kDomeSerial, 0, preset.first, preset.second);
    }
}
} // namespace

class TestPtzPresets : public QObject
{
    Q_OBJECT

private slots:
    void init() { PtzChannelStates().clear(); }

    // The dialog's Set stores the dome's position under the number and name, and lists it once per number;
    // Locate drives the dome back there; the camera's names fill the box at the next switch. One refused
    // set and one refused go-to, each with its message.
    void setAndGoToOnTheDome()
    {
        PtzRig rig;
        PresetPanel panel;
        QVERIFY(panel.presetDlg);
        QTRY_VERIFY(panel.Filled());
        QCOMPARE(panel.box->itemText(0), QStringLiteral("1"));

        Domes()->Turn(PtzRig::kDomeSerial, 0, 40.0, 20.0, 3.0);
        const Sim::PtzPosition stored = PtzRig::Position();
        rig.ptz->Clear();
        panel.SetFromDialog("5", "Gate");
        QCOMPARE(PresetCalls(rig), QStringList({"SetPrePoint 5 Gate"}));
        Sim::PtzPosition atPreset;
        QVERIFY(Domes()->PresetPosition(PtzRig::kDomeSerial, 0, 5, &atPreset));
        QVERIFY(SamePlace(atPreset, stored));
        panel.SetFromDialog("5", "Main gate");
        panel.SetFromDialog("255", "Far");
        QCOMPARE(panel.Rows(), QStringList({"5=Main gate", "255=Far"}));
        QCOMPARE(Domes()->Presets(PtzRig::kDomeSerial, 0).at(5), std::string("Main gate"));

        Domes()->RefuseNext("SetPrePoint");
        panel.SetFromDialog("7", "Yard");
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Set prepoint failed!"));
        QCOMPARE(Boxes(rig).Shown().last().title, QStringLiteral("Prompt"));
        QCOMPARE(panel.Rows().size(), 2);
        QVERIFY(!Domes()->Presets(PtzRig::kDomeSerial, 0).count(7));

        // Away, then back with Locate.
        Domes()->Turn(PtzRig::kDomeSerial, 0, -90.0, 30.0, 0.5);
        QVERIFY(!SamePlace(PtzRig::Position(), stored));
        rig.ptz->Clear();
        panel.box->setCurrentIndex(4); // choosing alone does not move it
        QVERIFY(PresetCalls(rig).isEmpty());
        QTest::mouseClick(panel.locate, Qt::LeftButton);
        QCOMPARE(PresetCalls(rig), QStringList({"GotoPrePoint 5 "}));
        QVERIFY(SamePlace(PtzRig::Position(), stored));

        Domes()->Turn(PtzRig::kDomeSerial, 0, 15.0, 0.0, 1.0);
        const Sim::PtzPosition away = PtzRig::Position();
        Domes()->RefuseNext("GotoPrePoint");
        Boxes(rig).Clear();
        QTest::mouseClick(panel.locate, Qt::LeftButton);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Goto prepoint failed!"));
        QVERIFY(SamePlace(PtzRig::Position(), away));

        // An outside go-to: the fifth entry, both dialog fields named by the number, and the dome there.
        panel.dlg->ExecuteCommand(17, 5);
        QCOMPARE(panel.box->currentIndex(), 4);
        QCOMPARE(panel.presetDlg->NumberField()->text(), QStringLiteral("5"));
        QCOMPARE(panel.presetDlg->NameField()->text(), QStringLiteral("5"));
        QVERIFY(SamePlace(PtzRig::Position(), stored));

        // The camera's names come with the next list.
        panel.func->SetCurrentChannel(0, "");
        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        QTRY_COMPARE(panel.box->itemText(4), QStringLiteral("5  Main gate"));
        QCOMPARE(panel.box->count(), 128); // 255 is a preset of the camera, beyond the box
    }

    void presetNumberChecks_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty number") << "" << "Gate" << "Preset No. cannot be empty.";
        QTest::newRow("0") << "0" << "Gate" << "Preset No. must be between 1 and 255!";
        QTest::newRow("256") << "256" << "Gate" << "Preset No. must be between 1 and 255!";
        QTest::newRow("300 passes the field") << "300" << "Gate" << "Preset No. must be between 1 and 255!";
        QTest::newRow("no number") << "abc" << "Gate" << "Preset No. must be between 1 and 255!";
        QTest::newRow("empty name") << "12" << "" << "Preset name cannot be empty!";
        QTest::newRow("1") << "1" << "Gate" << "";
        QTest::newRow("255") << "255" << "Far" << "";
    }
    void presetNumberChecks()
    {
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, message);
        PtzRig rig;
        PresetPanel panel;
        QTRY_VERIFY(panel.Filled());
        rig.ptz->Clear();
        panel.SetFromDialog(number, name);
        if (message.isEmpty()) {
            QCOMPARE(PresetCalls(rig), QStringList({"SetPrePoint " + number + " " + name}));
            QVERIFY(Boxes(rig).Shown().isEmpty());
        } else {
            QVERIFY(PresetCalls(rig).isEmpty());
            QCOMPARE(Boxes(rig).LastText(), message);
            QVERIFY(panel.Rows().isEmpty());
        }
    }

    // Set Preset opens the edit row on the chosen entry; choosing there drives the dome; Save names the
    // preset at the dome's position; a refused store keeps the old name and the edit row.
    void renameOnTheDome()
    {
        PtzRig rig;
        StorePresets({{2, "Door"}, {3, "Lift"}});
        PresetPanel panel;
        QTRY_COMPARE(panel.box->itemText(2), QStringLiteral("3  Lift"));
        QVERIFY(panel.setPreset->isVisible() && panel.locate->isVisible());
        QVERIFY(!panel.save->isVisible() && !panel.editName->isVisible());

        panel.box->setCurrentIndex(1);
        rig.ptz->Clear();
        QTest::mouseClick(panel.setPreset, Qt::LeftButton);
        QVERIFY(PresetCalls(rig).isEmpty());
        QCOMPARE(panel.box->width(), 60);
        QCOMPARE(panel.box->itemText(2), QStringLiteral("3"));
        QCOMPARE(panel.box->currentIndex(), 1);
        QCOMPARE(panel.editName->text(), QStringLiteral("Door"));
        QVERIFY(panel.save->isVisible() && panel.back->isVisible() && panel.remove->isVisible());
        QVERIFY(!panel.setPreset->isVisible() && !panel.locate->isVisible());

        // In the edit row, choosing an entry calls the preset.
        Sim::PtzPosition lift;
        QVERIFY(Domes()->PresetPosition(PtzRig::kDomeSerial, 0, 3, &lift));
        panel.box->setCurrentIndex(2);
        QCOMPARE(PresetCalls(rig), QStringList({"GotoPrePoint 3 "}));
        QVERIFY(SamePlace(PtzRig::Position(), lift));
        QCOMPARE(panel.editName->text(), QStringLiteral("Lift"));

        Domes()->Turn(PtzRig::kDomeSerial, 0, 5.0, 5.0, 1.0);
        const Sim::PtzPosition moved = PtzRig::Position();
        QTest::keyClicks(panel.editName, " 2");
        Domes()->RefuseNext("SetPrePoint");
        QTest::mouseClick(panel.save, Qt::LeftButton);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Set prepoint failed!"));
        QCOMPARE(Domes()->Presets(PtzRig::kDomeSerial, 0).at(3), std::string("Lift"));
        QVERIFY(panel.save->isVisible());
        QCOMPARE(panel.box->itemText(2), QStringLiteral("3"));

        rig.ptz->Clear();
        QTest::mouseClick(panel.save, Qt::LeftButton);
        QCOMPARE(PresetCalls(rig), QStringList({"SetPrePoint 3 Lift 2"}));
        QCOMPARE(Domes()->Presets(PtzRig::kDomeSerial, 0).at(3), std::string("Lift 2"));
        Sim::PtzPosition renamed;
        QVERIFY(Domes()->PresetPosition(PtzRig::kDomeSerial, 0, 3, &renamed));
        QVERIFY(SamePlace(renamed, moved));
        QCOMPARE(panel.box->itemText(2), QStringLiteral("3  Lift 2"));
        QCOMPARE(panel.box->currentIndex(), 2);
        QCOMPARE(panel.box->width(), 184);
        QVERIFY(panel.setPreset->isVisible() && !panel.save->isVisible() && !panel.editName->isVisible());
        // Out of the edit row, choosing does not move the dome.
        rig.ptz->Clear();
        panel.box->setCurrentIndex(1);
        QVERIFY(PresetCalls(rig).isEmpty());
    }

    // Delete asks first (the preset dialog's question); a confirmed delete removes the preset from the dome
    // and its name from the box without moving the dome; a cancel and a refusal keep it.
    void deleteOnTheDome()
    {
        PtzRig rig;
        StorePresets({{1, "Home"}, {2, "Door"}, {3, "Lift"}});
        PresetPanel panel;
        QTRY_COMPARE(panel.box->itemText(1), QStringLiteral("2  Door"));
        QWidget* questionParent = nullptr;
        Boxes(rig).SetPolicy([&questionParent](const LXGUI::MessageBoxRequest& box) {
            if (box.text == QLatin1String("Are you sure to delete it?"))
                questionParent = box.parent;
            return int(LXGUI::LXMessageBox::Cancel);
        });
        panel.box->setCurrentIndex(1);
        QTest::mouseClick(panel.setPreset, Qt::LeftButton);
        rig.ptz->Clear();
        QTest::mouseClick(panel.remove, Qt::LeftButton);
        QCOMPARE(questionParent, static_cast<QWidget*>(panel.presetDlg));
        QCOMPARE(Boxes(rig).Shown().last().buttons, 0x2400);
        QVERIFY(PresetCalls(rig).isEmpty());
        QCOMPARE(panel.box->itemText(1), QStringLiteral("2  Door"));
        QVERIFY(panel.setPreset->isVisible() && !panel.remove->isVisible());

        // Refused: the preset stays on the dome, in the box and in the edit row.
        Boxes(rig).SetPolicy([](const LXGUI::MessageBoxRequest&) { return int(LXGUI::LXMessageBox::Ok); });
        panel.box->setCurrentIndex(1);
        QTest::mouseClick(panel.setPreset, Qt::LeftButton);
        Domes()->RefuseNext("DeletePrePoint");
        QTest::mouseClick(panel.remove, Qt::LeftButton);
        QCOMPARE(Boxes(rig).LastText(), QStringLiteral("Delete prepoint failed!"));
        QVERIFY(Domes()->Presets(PtzRig::kDomeSerial, 0).count(2));
        QVERIFY(panel.remove->isVisible());
        QTest::mouseClick(panel.back, Qt::LeftButton);
        QCOMPARE(panel.box->itemText(1), QStringLiteral("2  Door"));

        // Confirmed: gone from the dome and from the box; the dome stays where it is.
        panel.box->setCurrentIndex(1);
        QTest::mouseClick(panel.setPreset, Qt::LeftButton);
        Domes()->Turn(PtzRig::kDomeSerial, 0, 33.0, 3.0, 1.0);
        const Sim::PtzPosition here = PtzRig::Position();
        rig.ptz->Clear();
        QTest::mouseClick(panel.remove, Qt::LeftButton);
        QCOMPARE(PresetCalls(rig), QStringList({"DeletePrePoint 2 2"}));
        QVERIFY(!Domes()->Presets(PtzRig::kDomeSerial, 0).count(2));
        QCOMPARE(panel.box->itemText(0), QStringLiteral("1  Home"));
        QCOMPARE(panel.box->itemText(1), QStringLiteral("2"));
        QCOMPARE(panel.box->itemText(2), QStringLiteral("3  Lift"));
        QVERIFY(panel.setPreset->isVisible() && !panel.remove->isVisible() && !panel.editName->isVisible());
        QVERIFY(SamePlace(PtzRig::Position(), here));
        // Out of the edit row: choosing calls nothing.
        panel.box->setCurrentIndex(2);
        QCOMPARE(PresetCalls(rig), QStringList({"DeletePrePoint 2 2"}));

        // Outside delete: no question.
        Boxes(rig).Clear();
        panel.dlg->ExecuteCommand(19, 3);
        QVERIFY(Boxes(rig).Shown().isEmpty());
        QVERIFY(!Domes()->Presets(PtzRig::kDomeSerial, 0).count(3));
    }

    // A list that answers the query of the channel shown before a quick switch is not the new channel's.
    void staleListAfterAQuickSwitch()
    {
        PtzRig rig;
        StorePresets({{1, "Gate"}});
        PresetPanel panel{kRecorderChannel};
        QTRY_VERIFY(panel.Filled());
        QVERIFY(!panel.func->IsPresetListAwaited());
        int answers = 0;
        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        panel.func->SetCurrentChannel(0, kRecorderChannel.constData());
        // After the panel's own notify, which was connected by the switches.
        connect(panel.func, &QPtzFunc::sgnQueryPrePoint, panel.func, [&answers, &panel] {
            // The first answer is the dome's: the recorder's list is still awaited.
            if (++answers == 1)
                QVERIFY(panel.func->IsPresetListAwaited());
        });
        QTRY_COMPARE(answers, 2);
        QVERIFY(!panel.func->IsPresetListAwaited());
        QCOMPARE(panel.box->count(), 128);
        QCOMPARE(panel.box->itemText(0), QStringLiteral("1"));

        // Back on the dome its own list is taken.
        panel.func->SetCurrentChannel(0, PtzRig::Dome().constData());
        QTRY_COMPARE(panel.box->itemText(0), QStringLiteral("1  Gate"));
    }

    // The dialog and the compact panel fill their slots of the panel's registry; built elsewhere they
    // register nothing.
    void dialogRegistersItsSlots()
    {
        PtzRig rig;
        PresetPanel panel;
        QVERIFY(panel.compact->isHidden());
        QVERIFY(!panel.presetDlg->isVisible());
        QCOMPARE(panel.func->Button(16), static_cast<QObject*>(panel.compact->SetButton()));
        QCOMPARE(panel.func->Button(18), static_cast<QObject*>(panel.presetDlg->SetButton()));
        QCOMPARE(panel.presetDlg->size(), QSize(510, 300));

        QWidget elsewhere;
        QPresetWidget loose(&elsewhere);
        QCOMPARE(panel.func->Button(16), static_cast<QObject*>(panel.compact->SetButton()));
        QCOMPARE(panel.func->Button(18), static_cast<QObject*>(panel.presetDlg->SetButton()));
        QTest::mouseClick(loose.SetButton(), Qt::LeftButton);
        QVERIFY(!loose.PresetDlg()->isVisible());
    }

    void numberFieldValidator_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("1") << "1" << "1";
        QTest::newRow("999") << "999" << "999";
        QTest::newRow("300") << "300" << "300";
        QTest::newRow("leading zero") << "012" << "12";
        QTest::newRow("fourth digit") << "1234" << "123";
        QTest::newRow("letters") << "a5" << "5";
    }
    void numberFieldValidator()
    {
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        KorvaneTestEnv env;
        QPresetDlg dlg(nullptr);
        QTest::keyClicks(dlg.NumberField(), typed);
        QCOMPARE(dlg.NumberField()->text(), shown);
    }

    // Names are cut to 31 bytes of UTF-8, never inside a character; a list row fills both fields.
    void nameLengthAndListRows()
    {
        KorvaneTestEnv env;
        QPresetDlg dlg(nullptr);
        const QString wide = QString(11, QChar(0x95E8)); // three bytes each in UTF-8
        dlg.NameField()->setText(wide);
        QCOMPARE(dlg.NameField()->text(), QString(10, QChar(0x95E8)));
        dlg.NameField()->clear();
        QTest::keyClicks(dlg.NameField(), QString(31, 'a'));
        QTest::keyClick(dlg.NameField(), Qt::Key_Home);
        QTest::keyClicks(dlg.NameField(), "b");
        QCOMPARE(dlg.NameField()->text(), "b" + QString(30, 'a'));
        QCOMPARE(dlg.NameField()->cursorPosition(), 1);

        auto* model = qobject_cast<QStandardItemModel*>(dlg.PresetList()->model());
        QVERIFY(model);
        model->appendRow({new QStandardItem("4"), new QStandardItem("Dock")});
        model->appendRow({new QStandardItem("9"), new QStandardItem("Roof")});
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QRect second = dlg.PresetList()->visualRect(model->index(1, 1));
        QTest::mouseClick(dlg.PresetList()->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(dlg.NumberField()->text(), QStringLiteral("9"));
        QCOMPARE(dlg.NameField()->text(), QStringLiteral("Roof"));
    }
};

QTEST_MAIN(TestPtzPresets)
#include "tst_ptzpresets.moc"
