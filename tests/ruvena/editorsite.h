#pragma once

#include <functional>
#include <memory>

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QString>
#include <QtTest>

#include "Device/civsdevicesdk.h"
#include "Dialogs/qruleconfigdialog.h"
#include "Vudeve/qstylesheetreader.h"
#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivsbufferregistry.h"
#include "netsdk/qxnetsdk.h"
#include "ruvena/modalwatch.h"
#include "ruvena/ruvenaforms.h"

// What the scenario editors' tests share: a login on one of the site's analysers, the shipped style sections,
// a channel's three configurations read and written past the editor, and an editor set up as the entry widget
// sets it up.
namespace editorsite {

inline long Login(const char* address)
{
    return long(NetSdk_Login(address, 37777, "admin", "Admin@1234", nullptr));
}

// A style section of the shipped style file, as the entry widget hands it on.
inline QString Style(const char* key)
{
    QStyleSheetReader reader;
    if (!reader.Open(RuvenaFormsDir() + QLatin1Char('/') + RuvenaStyleFileName()))
        return QString();
    // Only a text that names the form directory takes it: arg() on another complains of a missing argument.
    QString text = reader.GetStyle(QLatin1String(key));
    if (text.contains(QLatin1String("%1")))
        text = text.arg(RuvenaFormsDir());
    return text;
}

// The channel's global, module and rule configurations as the device keeps them, with the texts the device
// access layer kept for each read.
struct ChannelRecords
{
    std::unique_ptr<IvsAnalyseGlobal> global = std::make_unique<IvsAnalyseGlobal>();
    std::unique_ptr<IvsAnalyseModule> module = std::make_unique<IvsAnalyseModule>();
    IvsAnalyseRule rules;
    QString globalText;
    // The three texts, one after the other.
    QString texts;

    ChannelRecords() = default;
    ChannelRecords(const ChannelRecords&) = delete;
    ChannelRecords& operator=(const ChannelRecords&) = delete;
    ~ChannelRecords() { IvsBufferRegistry::Free(rules.buffer); }

    bool Read(long login, int channel)
    {
        CIvsDeviceSdk sdk;
        IvsBufferRegistry::Free(rules.buffer);
        rules = IvsAnalyseRule();
        rules.buffer = IvsBufferRegistry::Allocate(kIvsRuleBufferSmall);
        rules.nBufferLength = int32_t(kIvsRuleBufferSmall);
        texts.clear();
        if (sdk.GetConfig(login, "VideoAnalyseGlobal", channel, global.get(), int(sizeof *global), nullptr, 3000) != 1)
            return false;
        globalText = sdk.GetLastReplyText();
        texts += globalText;
        if (sdk.GetConfig(login, "VideoAnalyseModule", channel, module.get(), int(sizeof *module), nullptr, 3000) != 1)
            return false;
        texts += sdk.GetLastReplyText();
        if (sdk.GetConfig(login, "VideoAnalyseRule", channel, &rules, int(sizeof rules), nullptr, 3000) != 1)
            return false;
        texts += sdk.GetLastReplyText();
        return true;
    }

    bool WriteGlobal(long login, int channel)
    {
        CIvsDeviceSdk sdk;
        return sdk.SetConfig(login, "VideoAnalyseGlobal", channel, global.get(), int(sizeof *global), nullptr, 7000) == 1;
    }

    bool Write(long login, int channel)
    {
        CIvsDeviceSdk sdk;
        return WriteGlobal(login, channel)
               && sdk.SetConfig(login, "VideoAnalyseModule", channel, module.get(), int(sizeof *module), nullptr, 7000) == 1
               && sdk.SetConfig(login, "VideoAnalyseRule", channel, &rules, int(sizeof rules), nullptr, 7000) == 1;
    }
};

// A scenario editor as the entry widget sets it up: its shared dialog styled with dialogStyle, the form with
// the editor's style section, then the device and channel to load. beforeShow sizes what the case needs.
template <class Widget, class Dialog>
class EditorWindow
{
public:
    EditorWindow(long login, int channel, const char* dialogStyle, const char* editorStyle, int channels,
                 const std::function<void(Widget&)>& beforeShow = {})
    {
        dialog.SetViewStyle(RuvenaFormsDir(), Style(dialogStyle));
        AttachDialog(widget, dialog);
        widget.InitView(RuvenaFormsDir(), Style(editorStyle));
        if (beforeShow)
            beforeShow(widget);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.SetDeviceInfo(login, channel, nullptr, 0);
        int count = channels;
        widget.SetDeviceCaps(&count);
    }
    ~EditorWindow() { widget.ClosePlayRegion(); }

    // Loads the channel; true once the load task ended and the form is usable (and loaded, when given, holds).
    bool Load(const std::function<bool()>& loaded = {})
    {
        widget.ReloadChannel();
        auto* apply = Child<QPushButton>("m_btnApply");
        return apply && QTest::qWaitFor([this, apply, loaded] {
            return !widget.IsLoading() && apply->isEnabled() && (!loaded || loaded());
        }, KorvaneTest::WaitMs(10000));
    }

    template <typename T>
    T* Child(const char* name)
    {
        return widget.template findChild<T*>(QLatin1String(name));
    }

    Dialog dialog;
    Widget widget;
    ModalWatch watch;

private:
    template <class W, class D>
    static auto AttachDialog(W& w, D& d) -> decltype(w.SetRuleConfigDialog(&d), void())
    {
        w.SetRuleConfigDialog(&d);
    }
    template <class W, class D>
    static auto AttachDialog(W& w, D& d) -> decltype(w.SetConfigDialog(&d), void())
    {
        w.SetConfigDialog(&d);
    }
};

// A new editor window for the login (channel and set-up its own) and its load: the messages the load brought
// up, or "not loaded" when the form did not become usable.
template <class Window>
QStringList OpenWindow(std::unique_ptr<Window>& window, long login)
{
    window = std::make_unique<Window>(login);
    window->watch.ClearMessages();
    if (!window->Load())
        return {QStringLiteral("not loaded")};
    QCoreApplication::processEvents();
    return window->watch.Messages();
}

// A scenario editor of the general form (scene combo over a stack of pages) with the shared rule dialog.
template <class Widget>
class SceneEditorWindow : public EditorWindow<Widget, QRuleConfigDialog>
{
public:
    using Base = EditorWindow<Widget, QRuleConfigDialog>;
    SceneEditorWindow(long login, int channel, const std::function<void(Widget&)>& beforeShow = {})
        : Base(login, channel, "RuleConfig", "IvsConfig", 4, [beforeShow](Widget& widget) {
            widget.resize(1400, 900);
            if (beforeShow)
                beforeShow(widget);
        })
    {
    }

    QComboBox* Scenes() { return this->template Child<QComboBox>("m_cmbSceneType"); }
    QWidget* CurrentPage() { return this->template Child<QStackedWidget>("m_stackedConfigWidget")->currentWidget(); }
    void ChooseScene(const char* key)
    {
        const int index = Scenes()->findData(QLatin1String(key));
        QVERIFY2(index >= 0, key);
        Scenes()->setCurrentIndex(index);
    }
    QStringList SceneKeys()
    {
        QStringList keys;
        for (int i = 0; i < Scenes()->count(); ++i)
            keys << Scenes()->itemData(i).toString();
        return keys;
    }
};

} // namespace editorsite
