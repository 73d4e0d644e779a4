/*
 * Drives the colour dialog beside a playing port and checks that its sliders, the render's colour
 * values and the calls sent to the render stay in step. A click passes a pointer to a SelectedWnd,
 * which the dialog gives to ReadSelected to learn the result, state and port; from these it takes
 * up the port or lets go of it. Slider changes then go to the render, where Sent reads the
 * recorded calls and RenderValues the values now in force. Tests clear the recorded calls just
 * before the step they measure, because earlier steps leave entries there.
 */
#include <QtTest>

#include <QLabel>
#include <QPushButton>

#include "RealPlayCtrl/cvideocoloradjustctrl.h"
#include "RealPlayCtrl/playingportfixture.h"
#include "lxgui/lxslider.h"

namespace {

// Stands for the live-play control that sent a click: what its selected window holds.
struct SelectedWnd
{
    // Result 0 with state 1 is what a playing window reports, so a default SelectedWnd only needs
    // its port filled in.
    int result = 0;
    int state = 1;
    int port = -1;
};

// The pointer must really be a SelectedWnd, since the cast cannot check it. State and port are
// written even when the result is -1, so the dialog has to go by the result before it uses them.
int ReadSelected(void* control, int& state, int& port)
{
    const auto* wnd = static_cast<SelectedWnd*>(control);
    state = wnd->state;
    port = wnd->port;
    return wnd->result;
}

using Values = std::array<int, 4>;

// Samples every fourth pixel in both directions: a 320 by 180 image gives 80 * 45 = 3600 samples.
// An empty image gives none, and the result is then 0 instead of a division by zero.
int MeanGrey(const QImage& image)
{
    qint64 sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4, ++count)
            sum += qGray(image.pixel(x, y));
    }
    return count ? int(sum / count) : 0;
}

} // namespace

class TestCVideoColorAdjustCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsDisabledAtTheDefault();
    void followsAPlayingWindow();
    void defaultSendsTheDefaultValues();
    void windowWithoutVideoIsNotAdjusted_data();
    void windowWithoutVideoIsNotAdjusted();
    void quitHidesAndKeysAreReported();

private:
    LXGUI::LXSlider* Slider(const char* name) const
    {
        // findChild returns null for an unknown name and the callers use the result directly, so
        // these names must match the dialog's object names.
        return m_dlg->findChild<LXGUI::LXSlider*>(QLatin1String(name));
    }
    Values SliderValues() const
    {
        // Brightness, contrast, saturation, hue: every Values in these tests keeps this order.
        return {Slider("m_sldBrightness")->value(), Slider("m_sldContrast")->value(),
                Slider("m_sldSaturation")->value(), Slider("m_sldHue")->value()};
    }
    Values RenderValues() const
    {
        // Starts as four zeros, which no test expects, so a GetColor that wrote nothing would show
        // as a mismatch.
        Values values{};
        m_play->render->GetColor(m_play->port, &values[0], &values[1], &values[2], &values[3]);
        return values;
    }
    std::vector<Values> Sent() const
    {
        std::vector<Values> sent;
        for (const RecordingRender::ColourCall& call : m_play->render->colours)
            sent.push_back({call.values[0], call.values[1], call.values[2], call.values[3]});
        return sent;
    }
    bool SlidersEnabled() const
    {
        // True only when all four are enabled; false says that at least one is disabled.
        for (const char* name : {"m_sldBrightness", "m_sldContrast", "m_sldSaturation", "m_sldHue"}) {
            if (!Slider(name)->isEnabled())
                return false;
        }
        return true;
    }

    std::unique_ptr<PlayingPortFixture> m_play;
    std::unique_ptr<CVideoColorAdjustCtrl> m_dlg;
    SelectedWnd m_selected;
};

void TestCVideoColorAdjustCtrl::init()
{
    m_play.reset(new PlayingPortFixture(QSize(640, 360), QSize(320, 180)));
    QVERIFY(m_play->WaitPlaying());
    m_dlg.reset(new CVideoColorAdjustCtrl);
    m_dlg->SetRenderComponent(m_play->render.get());
    m_dlg->SetSelectedWndReader(&ReadSelected);
    // The member outlives a single test, so it is put back to a playing window before the new port
    // is filled in.
    m_selected = SelectedWnd();
    m_selected.port = m_play->port;
    m_dlg->show();
    // The simulated clicks and keys need a dialog that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_dlg.get()));
}

void TestCVideoColorAdjustCtrl::cleanup()
{
    // The dialog goes first because it was given a plain pointer to the render that m_play holds.
    m_dlg.reset();
    m_play.reset();
}

void TestCVideoColorAdjustCtrl::startsDisabledAtTheDefault()
{
    QCOMPARE(m_dlg->GetTitle(), QStringLiteral("Menu Adjust"));
    QCOMPARE(m_dlg->GetButton(LXGUI::LXCustomDialog::Ok)->text(), QStringLiteral("Default"));
    QCOMPARE(m_dlg->GetButton(LXGUI::LXCustomDialog::Cancel)->text(), QStringLiteral("Quit"));
    QStringList labels;
    for (const char* name : {"label", "label_2", "label_3", "label_4"}) {
        const QLabel* label = m_dlg->findChild<QLabel*>(QLatin1String(name));
        QVERIFY(label);
        QCOMPARE(label->width(), 120);
        labels << label->text();
    }
    QCOMPARE(labels, (QStringList{"Brightness", "Contrast", "Saturation", "Hue"}));
    QCOMPARE(SliderValues(), (Values{64, 64, 64, 64}));
    QCOMPARE(Slider("m_sldHue")->maximum(), 128);
    QCOMPARE(Slider("m_sldHue")->size(), QSize(200, 50));
    QVERIFY(!SlidersEnabled());
    QCOMPARE(m_dlg->GetPort(), -1);
    // Opening the dialog must not touch any picture: nothing is sent before a window is clicked.
    QVERIFY(Sent().empty());
}

void TestCVideoColorAdjustCtrl::followsAPlayingWindow()
{
    // The window's port was brightened earlier: a click brings its values into the sliders and sends once.
    QCOMPARE(m_play->render->SetColor(m_play->port, 100, 64, 64, 64), 0);
    m_play->render->colours.clear();
    QCOMPARE(m_dlg->OnClick(2, 10, 10, &m_selected), 0);
    QVERIFY(SlidersEnabled());
    QCOMPARE(m_dlg->GetPort(), m_play->port);
    QCOMPARE(SliderValues(), (Values{100, 64, 64, 64}));
    // Brightness is the only slider that leaves 64, so loading the four values makes a single
    // call.
    QCOMPARE(Sent(), (std::vector<Values>{{100, 64, 64, 64}}));

    // Clicking it again, or right-clicking it, finds the sliders already there: nothing is sent.
    QCOMPARE(m_dlg->OnClick(2, 10, 10, &m_selected), 0);
    QCOMPARE(m_dlg->OnRClick(2, 10, 10, &m_selected), 0);
    QCOMPARE(Sent().size(), size_t(1));

    // Every step of a slider goes to the render at once, with all four values.
    LXGUI::LXSlider* contrast = Slider("m_sldContrast");
    contrast->setFocus();
    QTest::keyClick(contrast, Qt::Key_Right);
    QTest::keyClick(contrast, Qt::Key_PageUp);
    // The first entry is still the one from the click. Right takes contrast from 64 to 65 and
    // PageUp from 65 to 66, so a page step is also one.
    QCOMPARE(Sent(), (std::vector<Values>{{100, 64, 64, 64}, {100, 65, 64, 64}, {100, 66, 64, 64}}));
    QCOMPARE(RenderValues(), (Values{100, 66, 64, 64}));
    // Brightness down to the default: the window's picture loses the brightening.
    QTRY_VERIFY(MeanGrey(m_play->window->grab().toImage()) > 100);
    const int bright = MeanGrey(m_play->window->grab().toImage());
    Slider("m_sldBrightness")->setValue(64);
    QCOMPARE(RenderValues(), (Values{64, 66, 64, 64}));
    // The picture changes some time after the values do, so it is polled. The drop must exceed 30:
    // from a mean of 140, for example, it has to fall below 110.
    QTRY_VERIFY(MeanGrey(m_play->window->grab().toImage()) < bright - 30);
}

void TestCVideoColorAdjustCtrl::defaultSendsTheDefaultValues()
{
    // Saturation stays at 64 while the other three differ, so the number of calls later tells
    // moved sliders from unmoved ones.
    QCOMPARE(m_play->render->SetColor(m_play->port, 90, 30, 64, 100), 0);
    QCOMPARE(m_dlg->OnClick(0, 0, 0, &m_selected), 0);
    QCOMPARE(SliderValues(), (Values{90, 30, 64, 100}));
    m_play->render->colours.clear();

    // The sliders are reset one after another, and each call carries all four values of that
    // moment. From 90, 30, 64, 100 the first call therefore still holds the old contrast and hue,
    // and saturation adds none.
    QTest::mouseClick(m_dlg->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
    QCOMPARE(SliderValues(), (Values{64, 64, 64, 64}));
    // One call per slider that moved, then the four defaults once more.
    QCOMPARE(Sent(),
             (std::vector<Values>{{64, 30, 64, 100}, {64, 64, 64, 100}, {64, 64, 64, 64}, {64, 64, 64, 64}}));
    QCOMPARE(RenderValues(), (Values{64, 64, 64, 64}));
}

void TestCVideoColorAdjustCtrl::windowWithoutVideoIsNotAdjusted_data()
{
    // Column names and types must match the QFETCH lines of the test. Four rows vary the state
    // with result 0; the last has the playing state 1, so only its result of -1 can refuse it.
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("state");
    QTest::newRow("nothing in the window") << 0 << 0;
    QTest::newRow("open failed") << 0 << 2;
    QTest::newRow("requesting") << 0 << 3;
    QTest::newRow("e-map") << 0 << 4;
    QTest::newRow("no selected window") << -1 << 1;
}

void TestCVideoColorAdjustCtrl::windowWithoutVideoIsNotAdjusted()
{
    QFETCH(int, result);
    QFETCH(int, state);
    // Takes up the playing window first, so that the disabled sliders below are a change and not
    // just the starting condition.
    QCOMPARE(m_dlg->OnClick(0, 0, 0, &m_selected), 0);
    QVERIFY(SlidersEnabled());

    SelectedWnd other;
    other.result = result;
    other.state = state;
    // The port is valid in every row, so the refusal has to come from the result or the state and
    // not from a missing port.
    other.port = m_play->port;
    m_play->render->colours.clear();
    QCOMPARE(m_dlg->OnRClick(1, 5, 5, &other), 0);
    QVERIFY(!SlidersEnabled());
    QCOMPARE(m_dlg->GetPort(), -1);
    // A disabled slider takes no keys, so the window playing before keeps its values.
    LXGUI::LXSlider* brightness = Slider("m_sldBrightness");
    QTest::keyClick(brightness, Qt::Key_Right);
    QCOMPARE(brightness->value(), 64);
    QVERIFY(Sent().empty());
    QCOMPARE(RenderValues(), (Values{64, 64, 64, 64}));

    // A click without a control is refused and changes nothing.
    QCOMPARE(m_dlg->OnClick(0, 0, 0, nullptr), -1);
    QCOMPARE(m_dlg->GetPort(), -1);
}

void TestCVideoColorAdjustCtrl::quitHidesAndKeysAreReported()
{
    QCOMPARE(m_dlg->OnClick(0, 0, 0, &m_selected), 0);
    QSignalSpy keys(m_dlg.get(), &CVideoColorAdjustCtrl::sgnKeyPressed);
    QTest::keyClick(m_dlg.get(), Qt::Key_F5);
    // keyClick presses and releases the key, yet one signal is expected.
    QCOMPARE(keys.count(), 1);

    // Quit only hides the dialog; shown again it still adjusts the same window.
    QTest::mouseClick(m_dlg->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
    // m_dlg owns the dialog and uses it again below, so quitting must not delete it.
    QTRY_VERIFY(!m_dlg->isVisible());
    m_dlg->show();
    QVERIFY(SlidersEnabled());
    QCOMPARE(m_dlg->GetPort(), m_play->port);

    // Without a render component the sliders move but nothing is sent.
    m_dlg->ResetRenderComponent();
    m_play->render->colours.clear();
    // Going from 64 to 10 is a real change, so an empty call list means that nothing was sent. The
    // render still exists; only the dialog has let go of it.
    Slider("m_sldHue")->setValue(10);
    QVERIFY(Sent().empty());
    QCOMPARE(RenderValues(), (Values{64, 64, 64, 64}));
}

QTEST_MAIN(TestCVideoColorAdjustCtrl)
#include "tst_cvideocoloradjustctrl.moc"
