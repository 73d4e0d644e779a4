// The lane parameter page as the configuration dialog runs it: the travel direction names a lane keeps are
// those its 16-byte record fields can hold, and OK writes every field whichever groups the scene shows.
#include <cstring>
#include <memory>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

#include "Dialogs/qconfigdialog.h"
#include "Drawing/qshapelane.h"
#include "Records/ivslanenames.h"
#include "Traffic/qlaneparamconfigwidget.h"
#include "Vudeve/qcheckcombobox.h"
#include "messagecatcher.h"
#include "netsdk/ivsanalysecaps.h"
#include "ruvenaforms.h"

namespace {

// The shipped dialog on page 1, bound to two lanes (numbers 0 and 3), editing the second.
class LanePage
{
public:
    explicit LanePage(const QList<QByteArray>& subScenes)
    {
        dialog.SetViewStyle(RuvenaFormsDir(), QString());
        lanes[0].nLaneNo = 0;
        lanes[1].nLaneNo = 3;
        for (int i = 0; i < 2; ++i) {
            lanes[i].pShape = &shapes[i];
            lanes[i].directions = QStringList{QStringLiteral("Straight")};
        }
        for (int i = 0; i < subScenes.size(); ++i)
            qstrncpy(scene->szSubSceneTypes[i], subScenes[i].constData(), sizeof(scene->szSubSceneTypes[i]));
        scene->nSubSceneTypeCount = subScenes.size();
        page = static_cast<QLaneParamConfigWidget*>(dialog.GetPage(1));
        page->SetCaps(nullptr, scene.get());
        page->UpdateSceneMode();
        page->SetLaneList({&lanes[0], &lanes[1]});
        page->SetLaneInfo(&lanes[1]);
        dialog.SetMode(1);
    }

    template <typename T>
    T* Child(const char* name) const
    {
        return page->findChild<T*>(QLatin1String(name));
    }

    // Shows the page, runs the dialog and presses OK once it is up; true when it was accepted.
    bool ShowAndOk(const std::function<void()>& edit)
    {
        dialog.ShowPage();
        if (edit)
            edit();
        QTimer::singleShot(0, &dialog, [this] {
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("m_btnOK")), Qt::LeftButton);
            QTimer::singleShot(200, &dialog, [this] { if (dialog.isVisible()) dialog.reject(); });
        });
        return dialog.exec() == QDialog::Accepted;
    }

    QConfigDialog dialog;
    QLaneParamConfigWidget* page = nullptr;
    std::unique_ptr<IvsSceneCaps> scene = std::make_unique<IvsSceneCaps>();
    QShapeLane shapes[2];
    TrafficLaneItem lanes[2];
};

// Types the text key by key, as a keyboard with those letters would (QTest's key helpers take ASCII only).
void Type(QWidget* edit, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(edit, &release);
    }
}

QByteArray FieldBytes(const QString& name)
{
    char field[kIvsLaneNameBytes];
    WriteLaneName(name, field);
    return QByteArray(field, kIvsLaneNameBytes);
}

} // namespace

class TestLaneParam : public QObject
{
    Q_OBJECT

private slots:
    void NamesKeepWhatTheRecordHolds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("latin") << QStringLiteral("North") << QStringLiteral("North");
        QTest::newRow("seven letters, 7 bytes") << QStringLiteral("Eastbnd") << QStringLiteral("Eastbnd");
        QTest::newRow("two-byte letters, 14 bytes") << QStringLiteral("ééééééé") << QStringLiteral("ééééééé");
        // 21 bytes: the sixth character would end at byte 18.
        QTest::newRow("seven CJK, 21 bytes") << QStringLiteral("京沪津渝冀晋辽") << QStringLiteral("京沪津渝冀");
        // 19 bytes: the cut falls at byte 16 exactly, which the field holds without a terminator.
        QTest::newRow("fills all 16 bytes") << QStringLiteral("a京沪津渝冀晋") << QStringLiteral("a京沪津渝冀");
    }

    void NamesKeepWhatTheRecordHolds()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        MessageCatcher messages;
        LanePage fixture({"Junction"});
        QVERIFY(fixture.ShowAndOk([&] {
            for (const char* name : {"m_edtUpGoing", "m_edtDownGoing"}) {
                auto* edit = fixture.Child<QLineEdit>(name);
                edit->clear();
                Type(edit, typed);
                QCOMPARE(edit->text(), typed);   // the edit takes all seven word characters
            }
        }));
        QCOMPARE(fixture.lanes[1].strUpGoing, kept);
        QCOMPARE(fixture.lanes[1].strDownGoing, kept);
        QVERIFY(kept.toUtf8().size() <= kIvsLaneNameBytes);

        // Written again and shown again, the name stays the same.
        QCOMPARE(ReadLaneName(FieldBytes(kept).constData()), kept);
        fixture.dialog.ShowPage();
        QCOMPARE(fixture.Child<QLineEdit>("m_edtUpGoing")->text(), kept);
    }

    void HiddenGroupsAreStillWritten()
    {
        // "Junction" among other sub-scenes is no junction scene: the line types and directions are hidden,
        // and OK still writes what their controls show.
        MessageCatcher messages;
        LanePage fixture({"Gate", "Junction"});
        TrafficLaneItem& lane = fixture.lanes[1];
        lane.nLeftLineType = 3;
        lane.nRightLineType = 2;
        lane.directions = QStringList{QStringLiteral("TurnLeft"), QStringLiteral("Unknown")};
        QVERIFY(fixture.ShowAndOk([&] {
            QVERIFY(!fixture.Child<QWidget>("m_widDirection")->isVisibleTo(fixture.page));
            QVERIFY(!fixture.Child<QWidget>("m_widLaneLineType")->isVisibleTo(fixture.page));
            QVERIFY(fixture.Child<QWidget>("m_widLaneNumber")->isVisibleTo(fixture.page));
            fixture.Child<QSpinBox>("m_spLaneNumber")->setValue(6);
            fixture.Child<QComboBox>("m_cmbDriveDirection")->setCurrentIndex(1);
        }));
        QVERIFY(messages.Texts().isEmpty());
        QCOMPARE(lane.nLaneNo, 5);
        QCOMPARE(fixture.shapes[1].GetName(), QStringLiteral("Lane6"));
        QCOMPARE(lane.nLeftLineType, 3);
        QCOMPARE(lane.nRightLineType, 2);
        QCOMPARE(lane.directions, QStringList{QStringLiteral("TurnLeft")});
        QCOMPARE(lane.nDriveDirection, 1);
        QCOMPARE(fixture.lanes[0].nLaneNo, 0);   // the other lane is untouched
    }
};

QTEST_MAIN(TestLaneParam)
#include "tst_laneparam.moc"
