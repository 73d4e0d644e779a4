// The wall PTZ panel's events carried out on the site's speed dome: the command layer's mapping checked on
// what the dome does, presets with their names, and the PTZ right.
#include <functional>
#include <memory>

#include <QFile>
#include <QtTest>

#include "VideoWall/presetnamefile.h"
#include "VideoWall/ptzbtntype.h"
#include "VideoWall/ptzcontrol.h"
#include "VideoWall/ptzpanelcommands.h"
#include "VideoWall/walldomefixture.h"
#include "qtalclientapp.h"
#include "support/simsitefixture.h"

using namespace VideoWall;

namespace {

using namespace WallDome;

// Returns a copy of the dome's function state as it is at the call, so each check must call it
// again after its command instead of keeping an earlier result.
Sim::PtzDomes::Functions Functions()
{
    return Domes()->FunctionsOf(kDomeSerial, 0);
}

} // namespace

class TestWallPtzCommands : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void continuousCodesMoveTheDomeTheirWay();
    void singleCodesWorkTheDomeFunctions();
    void positioningTurnsAndZooms();
    void codesWithoutCommandSendNothing();
    void presetSetLocateAndDeleteKeepTheNameFile();
    void refusedPresetKeepsNoName();
    void withoutPtzRightNothingReachesTheDome();

private:
    // Stands outside the slots section on purpose: Qt Test runs private slots as tests, and this
    // helper is called by each test with the rights it needs.
    void LogInWithRights(quint32 rights);

    // m_commands works through raw pointers to m_control and m_names, so both must outlive it. The
    // declaration order also gives this when the members are destroyed in reverse.
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<PtzControl> m_control;
    std::unique_ptr<PresetNameFile> m_names;
    std::unique_ptr<PtzPanelCommands> m_commands;
};

// Runs before each test and builds the chain from login and site up to the panel commands. Nobody
// is logged in yet afterwards; a test has to call LogInWithRights before it sends a command.
void TestWallPtzCommands::init()
{
    m_login.reset(new LoginFixture);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    Domes()->Reset();
    AddDomeToSdk(*m_login, kDomeId);
    m_control.reset(new PtzControl);
    m_names.reset(new PresetNameFile(PresetNameFile::DialogFilePath()));
    m_commands.reset(new PtzPanelCommands(m_control.get(), m_names.get()));
    // Start, Stop and the preset calls take no channel, so it is set once here for all of them.
    m_commands->SetChannel(kChannel);
}

void TestWallPtzCommands::cleanup()
{
    // Taken down against the order of init: the commands go first, because they hold pointers to
    // the two objects reset after them.
    m_commands.reset();
    m_names.reset();
    m_control.reset();
    // This pointer belongs to the application object, which no reset here destroys. It is cleared
    // by hand so that it does not carry over into the next test.
    TalClientApp().m_pSdkEntity = nullptr;
    Domes()->Reset();
    m_site.reset();
    m_login.reset();
}

// Rights is a bit mask, in which 4 stands for PTZ and 16 for live view. The grant is made before
// the login, so the session starts with the rights already in place.
void TestWallPtzCommands::LogInWithRights(quint32 rights)
{
    AddOperator(*m_login);
    GrantOperator(*m_login, kChannel, rights);
    m_login->LogInAtComponent("op");
}

void TestWallPtzCommands::continuousCodesMoveTheDomeTheirWay()
{
    LogInWithRights(4 | 16);
    struct Case
    {
        int code;
        int pan;  // expected sign of the change
        int tilt; // tilt grows downwards
        // Pointer to the one lens value the code should change, which lets a single loop check
        // zoom, focus and iris. It is null for the direction codes.
        double Sim::PtzPosition::*lens;
        int lensSign;
    };
    // A 0 for pan or tilt is a real expectation: a plain direction must leave the other axis
    // still, and a lens code must leave both still. Direction rows do not check the lens values.
    const Case cases[] = {
        {PTZ_BTN_UP, 0, -1, nullptr, 0},          {PTZ_BTN_DOWN, 0, 1, nullptr, 0},
        {PTZ_BTN_LEFT, -1, 0, nullptr, 0},        {PTZ_BTN_RIGHT, 1, 0, nullptr, 0},
        {PTZ_BTN_LEFT_UP, -1, -1, nullptr, 0},    {PTZ_BTN_LEFT_DOWN, -1, 1, nullptr, 0},
        {PTZ_BTN_RIGHT_UP, 1, -1, nullptr, 0},    {PTZ_BTN_RIGHT_DOWN, 1, 1, nullptr, 0},
        {PTZ_BTN_ZOOM_INC, 0, 0, &Sim::PtzPosition::zoom, 1},
        {PTZ_BTN_ZOOM_DEC, 0, 0, &Sim::PtzPosition::zoom, -1},
        {PTZ_BTN_FOCUS_INC, 0, 0, &Sim::PtzPosition::focus, 1},
        {PTZ_BTN_FOCUS_DEC, 0, 0, &Sim::PtzPosition::focus, -1},
        {PTZ_BTN_APERTURE_INC, 0, 0, &Sim::PtzPosition::iris, 1},
        {PTZ_BTN_APERTURE_DEC, 0, 0, &Sim::PtzPosition::iris, -1},
    };
    // Changes within 0.01 count as standing still, so rounding noise does not look like movement:
    // 0.004 gives 0, while -0.6 gives -1.
    auto sign = [](double d) { return d > 0.01 ? 1 : d < -0.01 ? -1 : 0; };
    for (const Case& c : cases) {
        // Mid-way, away from every limit and from the wrap of the pan.
        Domes()->Reset();
        // Turn acts on the simulated dome directly and not through m_commands, so the starting
        // position does not depend on the codes being tested.
        Domes()->Turn(kDomeSerial, 0, 180.0, 45.0, 4.0);
        const Sim::PtzPosition before = Now();
        QVERIFY2(m_commands->Start(c.code, 8), qPrintable(QString::number(c.code)));
        QVERIFY(Domes()->IsMoving(kDomeSerial, 0));
        // The dome moves over time, so this polls until the changes of all five values add up to
        // more than 0.5. The sum ignores direction, so a move the wrong way ends the wait too and
        // is caught by the sign checks below.
        QTRY_VERIFY2(std::abs(Now().pan - before.pan) + std::abs(Now().tilt - before.tilt) +
                             std::abs(Now().zoom - before.zoom) + std::abs(Now().focus - before.focus) +
                             std::abs(Now().iris - before.iris) > 0.5,
                     qPrintable(QString::number(c.code)));
        // The dome has to be at rest as soon as Stop returns. Only then is the position read next
        // final and fit to compare with the one before.
        QVERIFY(m_commands->Stop(c.code));
        QVERIFY(!Domes()->IsMoving(kDomeSerial, 0));
        const Sim::PtzPosition after = Now();
        QCOMPARE(sign(after.pan - before.pan), c.pan);
        QCOMPARE(sign(after.tilt - before.tilt), c.tilt);
        if (c.lens != nullptr)
            QCOMPARE(sign(after.*c.lens - before.*c.lens), c.lensSign);
    }
}

// The rows form one session on one dome, without a reset between them, so their order matters: a
// stop row needs the start row before it, and a pattern can run only once it is recorded.
void TestWallPtzCommands::singleCodesWorkTheDomeFunctions()
{
    LogInWithRights(4);
    using F = Sim::PtzDomes::Functions;
    struct Case
    {
        int code;
        int value;
        std::function<bool(const F&)> holds;
    };
    // The menu rows trace one path: opening puts the cursor on row 0, down twice gives 1 and 2, up
    // gives 1. Enter must therefore confirm exactly row 1. Inserting or moving a menu row changes
    // what the later ones expect.
    const Case cases[] = {
        {PTZ_BTN_MENU_OPEN, 0, [](const F& f) { return f.menuOpen && f.menuRow == 0; }},
        {PTZ_BTN_MENU_DOWN, 0, [](const F& f) { return f.menuRow == 1; }},
        {PTZ_BTN_MENU_DOWN, 0, [](const F& f) { return f.menuRow == 2; }},
        {PTZ_BTN_MENU_UP, 0, [](const F& f) { return f.menuRow == 1; }},
        {PTZ_BTN_MENU_RIGHT, 0, [](const F& f) { return f.menuColumn == 1; }},
        {PTZ_BTN_MENU_LEFT, 0, [](const F& f) { return f.menuColumn == 0; }},
        {PTZ_BTN_MENU_ENTER, 0, [](const F& f) { return f.menuConfirmedRows == std::vector<int>{1}; }},
        {PTZ_BTN_MENU_CLOSE, 0, [](const F& f) { return !f.menuOpen; }},
        {PTZ_BTN_AUTOROTATE_START, 0, [](const F& f) { return f.autoRotating; }},
        {PTZ_BTN_AUTOROTATE_STOP, 0, [](const F& f) { return !f.autoRotating; }},
        {PTZ_BTN_SCAN_SET_LEFT, 0, [](const F& f) { return f.hasLeftLimit && !f.hasRightLimit; }},
        {PTZ_BTN_SCAN_SET_RIGHT, 0, [](const F& f) { return f.hasRightLimit; }},
        {PTZ_BTN_SCAN_START, 9, [](const F& f) { return f.scanning; }},
        {PTZ_BTN_SCAN_STOP, 0, [](const F& f) { return !f.scanning; }},
        {PTZ_BTN_PATTERN_SET_START, 3, [](const F& f) { return f.recordingPattern == 3; }},
        {PTZ_BTN_PATTERN_SET_STOP, 3, [](const F& f) { return f.recordingPattern == 0 && f.recordedPatterns.count(3); }},
        {PTZ_BTN_PATTERN_START, 3, [](const F& f) { return f.runningPattern == 3; }},
        {PTZ_BTN_PATTERN_STOP, 3, [](const F& f) { return f.runningPattern == 0; }},
        {PTZ_BTN_ASSTST_START, 7, [](const F& f) { return f.auxOn == std::set<int>{7}; }},
        {PTZ_BTN_ASSTST_STOP, 7, [](const F& f) { return f.auxOn.empty(); }},
    };
    // Names the failing row in the messages, as the code alone is ambiguous: PTZ_BTN_MENU_DOWN
    // occurs twice with different expectations.
    int step = 0;
    for (const Case& c : cases) {
        QVERIFY2(m_commands->Start(c.code, c.value), qPrintable(QString("step %1 code %2").arg(step).arg(c.code)));
        QVERIFY2(c.holds(Functions()), qPrintable(QString("step %1 code %2").arg(step).arg(c.code)));
        ++step;
    }
    // A pattern never recorded is refused by the dome, and the refusal comes back as false.
    QVERIFY(!m_commands->Start(PTZ_BTN_PATTERN_START, 5));
}

void TestWallPtzCommands::positioningTurnsAndZooms()
{
    LogInWithRights(4);
    // At zoom 1 half the field is 30 degrees, so a start at pan 100 must end at 130. The tilt
    // stays at 40 because y is 0.
    Domes()->Turn(kDomeSerial, 0, 100.0, 40.0, 1.0);
    // The right edge of the picture is half the 60-degree field away; the area ratio 4 doubles the zoom.
    QVERIFY(m_commands->Position3D(8192, 0, 4));
    QVERIFY(std::abs(Now().pan - 130.0) < 0.5);
    QVERIFY(std::abs(Now().tilt - 40.0) < 0.5);
    QVERIFY(std::abs(Now().zoom - 2.0) < 0.01);
    // A negative ratio zooms out by the same rule: the square root of 4 is 2, so zoom 2.0 returns
    // to 1.0. With x and y at 0 the view keeps its centre.
    QVERIFY(m_commands->Position3D(0, 0, -4));
    QVERIFY(std::abs(Now().zoom - 1.0) < 0.01);
}

void TestWallPtzCommands::codesWithoutCommandSendNothing()
{
    LogInWithRights(4);
    // The 3D and preset codes are real buttons, but their work goes through Position3D and the
    // preset methods, which need more than one value. The -1 and 38 belong to no button.
    for (int code : {-1, int(PTZ_BTN_3D_START), int(PTZ_BTN_3D_STOP), int(PTZ_BTN_PRESET_LOCATE),
                     int(PTZ_BTN_PRESET_SET), int(PTZ_BTN_PRESET_DELETE), 38}) {
        QVERIFY2(!m_commands->Start(code, 1), qPrintable(QString::number(code)));
        // Asked of m_control directly as well, so the refusal is shown to hold in both layers and
        // not just in the panel commands.
        QVERIFY(!m_control->ContinuousControl(kChannel, code, 1, false));
        QVERIFY(!m_control->ExtendControl(kChannel, code, 1));
    }
    // Continuous codes are no single commands, and single ones stop nothing.
    QVERIFY(!m_control->ExtendControl(kChannel, PTZ_BTN_ZOOM_DEC, 1));
    QVERIFY(!m_control->ContinuousControl(kChannel, PTZ_BTN_MENU_ENTER, 1, false));
    QVERIFY(!m_commands->Stop(PTZ_BTN_SCAN_START));
    QVERIFY(!Domes()->Position(kDomeSerial, 0, nullptr)); // no command ever reached the dome
}

void TestWallPtzCommands::presetSetLocateAndDeleteKeepTheNameFile()
{
    LogInWithRights(4);
    const QString channel = QString::fromStdString(kChannel);
    Domes()->Turn(kDomeSerial, 0, 90.0, 30.0, 1.0);
    int index = -1;
    QString name;
    // The text is split at the first space into number and name. The dome stores the preset under
    // 12, while the returned index and the name file count from 0 and use 11.
    QVERIFY(m_commands->SetPreset(QStringLiteral("12 Front Gate, north"), &index, &name));
    QCOMPARE(index, 11);
    QCOMPARE(name, QStringLiteral("Front Gate, north"));
    QVERIFY(Domes()->Presets(kDomeSerial, 0).count(12));
    QCOMPARE(Domes()->Presets(kDomeSerial, 0).at(12), std::string()); // the device gets no name
    QVERIFY(m_commands->SetPreset(QStringLiteral("3"), &index, &name));
    QCOMPARE(index, 2);
    QVERIFY(name.isEmpty());

    QFile file(PresetNameFile::DialogFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Each line is channel, index and name, sorted by index, so 2 comes before 11 although it was
    // set later. A preset without a name still gets its line, ending in the comma.
    QCOMPARE(file.readAll(), (channel + ",2,\n" + channel + ",11,Front Gate, north\n").toUtf8());
    file.close();

    // A new reader of the file sees both names, the comma included.
    PresetNameFile reread(PresetNameFile::DialogFilePath());
    reread.Load();
    QCOMPARE(reread.NamesOf(channel), (QMap<int, QString>{{2, QString()}, {11, QStringLiteral("Front Gate, north")}}));

    // Moves the dome away from the stored pan of 90 first; otherwise the check after locating
    // would pass without any movement.
    Domes()->Turn(kDomeSerial, 0, 40.0, 10.0, 2.0);
    QVERIFY(m_commands->LocatePreset(QStringLiteral("12 Front Gate, north")));
    QCOMPARE(Domes()->LastPreset(kDomeSerial, 0), 12);
    QVERIFY(std::abs(Now().pan - 90.0) < 0.5);

    QVERIFY(m_commands->DeletePreset(QStringLiteral("12 Front Gate, north"), &index));
    QCOMPARE(index, 11);
    QVERIFY(!Domes()->Presets(kDomeSerial, 0).count(12));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), (channel + ",2,\n").toUtf8());

    // Preset numbers beyond the dome's 128 and texts without a number reach nothing.
    QVERIFY(!m_commands->SetPreset(QStringLiteral("129 Far"), &index, &name));
    QVERIFY(!m_commands->LocatePreset(QStringLiteral("Gate")));
    QVERIFY(!m_control->SetPreset(kChannel, 129));
    QVERIFY(!Domes()->Presets(kDomeSerial, 0).count(129));
}

void TestWallPtzCommands::refusedPresetKeepsNoName()
{
    LogInWithRights(4);
    int index = -1;
    QString name;
    QVERIFY(m_commands->SetPreset(QStringLiteral("5 Door"), &index, &name));
    QFile file(PresetNameFile::DialogFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes after the one accepted preset are the baseline that both refused calls must leave
    // unchanged.
    const QByteArray stored = file.readAll();
    file.close();

    // A refusal covers one call only, so it is armed again before the delete. Reusing number 5
    // with another name would show a name written before the dome had answered.
    Domes()->RefuseNext("PtzPrePointOperation");
    QVERIFY(!m_commands->SetPreset(QStringLiteral("5 Renamed"), &index, &name));
    Domes()->RefuseNext("PtzPrePointOperation");
    QVERIFY(!m_commands->DeletePreset(QStringLiteral("5 Door"), &index));

    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), stored);
    // Checks the names held in memory besides the file. Preset 5 is found under index 4.
    QCOMPARE(m_names->NamesOf(QString::fromStdString(kChannel)).value(4), QStringLiteral("Door"));
    QVERIFY(Domes()->Presets(kDomeSerial, 0).count(5));
}

void TestWallPtzCommands::withoutPtzRightNothingReachesTheDome()
{
    LogInWithRights(16); // live view only
    QVERIFY(!m_commands->HasPtzRight());
    int index = -1;
    QString name;
    QVERIFY(!m_commands->Start(PTZ_BTN_RIGHT, 4));
    QVERIFY(!m_commands->Start(PTZ_BTN_AUTOROTATE_START, 0));
    QVERIFY(!m_commands->Position3D(8192, 0, 4));
    QVERIFY(!m_commands->SetPreset(QStringLiteral("1 Gate"), &index, &name));
    QVERIFY(!Domes()->IsMoving(kDomeSerial, 0));
    // The dome is deliberately not turned beforehand in this test, because having a position at
    // all is the sign that something reached it.
    QVERIFY(!Domes()->Position(kDomeSerial, 0, nullptr)); // no command ever reached it
    QVERIFY(!Functions().autoRotating);
    QVERIFY(Domes()->Presets(kDomeSerial, 0).empty());
    // Constructing PresetNameFile in init does not create the file, so its absence shows that the
    // refused SetPreset wrote nothing.
    QVERIFY(!QFile::exists(PresetNameFile::DialogFilePath()));
}

// Supplies main for this test program. The moc output is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestWallPtzCommands)
#include "tst_wallptzcommands.moc"
